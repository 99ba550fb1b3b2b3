// libFuzzer target: the input, less two leading control bytes, is "1.wav"
// for one viewer's main routine on the headless backend.
//   byte 0: which viewer, its position in viewers/viewer_list.def (inputs
//           naming no viewer are skipped)
//   byte 1: Escape from present 2 + (byte % 14) on, so a run stays short
// The test builds compile this file under a plain driver (replay_inputs.cpp)
// and replay the seeds and the found inputs through it.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/support/wav_fixture.h"
#include "viewers/common/viewer_frame.h"
#include "viewers/viewer_list.h"

namespace {

[[noreturn]] void cannot(const std::string& what) {
  std::fprintf(stderr, "viewer_fuzz: cannot %s: %s\n", what.c_str(), std::strerror(errno));
  std::abort();
}

// The viewers read 1.wav from the working directory: one scratch folder
// per fuzzing process, removed when it exits.
void enter_scratch_directory() {
  static const scratch_directory folder;
  static const bool entered = chdir(folder.path.c_str()) == 0;
  if (!entered) cannot("enter " + folder.path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  enter_scratch_directory();
  // Byte 0 is a position in the viewer list, which only grows: a kept input
  // keeps its viewer. Other values run nothing.
  if (data[0] >= viewer_list.size()) return 0;
  const viewer_entry& viewer = viewer_list[data[0]];

  std::FILE* file = std::fopen(sound_file_name, "wb");
  if (file == nullptr) cannot(std::string("write ") + sound_file_name);
  const bool written = size == 2 || std::fwrite(data + 2, 1, size - 2, file) == size - 2;
  if (std::fclose(file) != 0 || !written) cannot(std::string("write ") + sound_file_name);

  headless_reset();
  const headless_key_span escape{key_escape, 2 + data[1] % 14, -1};
  headless_set_key_spans(&escape, 1);
  const int exit_code = viewer.main_routine();
  if (exit_code != 0 && exit_code != 1) std::abort();  // -1 is only for a platform that fails
  return 0;
}

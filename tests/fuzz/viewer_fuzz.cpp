// libFuzzer target: the input, less two leading control bytes, is "1.wav"
// for one viewer's main routine on the headless backend.
//   byte 0: which viewer, its position in viewers/viewer_list.def (inputs
//           naming no viewer are skipped)
//   byte 1: Escape from present 2 + (byte % 14) on, so a run stays short
// The test builds compile this file under a plain driver (replay_inputs.cpp)
// and replay the seeds and the found inputs through it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "platform/headless.h"
#include "platform/platform.h"
#include "viewers/common/viewer_frame.h"
#include "viewers/viewer_list.h"

namespace {

std::string scratch_path;

void remove_scratch_directory() {
  unlink((scratch_path + "/" + sound_file_name).c_str());
  rmdir(scratch_path.c_str());
}

// The viewers read 1.wav from the working directory: one scratch directory
// per fuzzing process, removed when it exits.
void enter_scratch_directory() {
  if (!scratch_path.empty()) return;
  std::string pattern = "/tmp/viewer_fuzz.XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  scratch_path = pattern;
  if (chdir(scratch_path.c_str()) != 0) std::abort();
  std::atexit(remove_scratch_directory);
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
  if (file == nullptr) std::abort();
  if (size > 2 && std::fwrite(data + 2, 1, size - 2, file) != size - 2) std::abort();
  std::fclose(file);

  headless_reset();
  const headless_key_span escape{key_escape, 2 + data[1] % 14, -1};
  headless_set_key_spans(&escape, 1);
  const int exit_code = viewer.main_routine();
  if (exit_code != 0 && exit_code != 1) std::abort();  // -1 is only for a platform that fails
  return 0;
}

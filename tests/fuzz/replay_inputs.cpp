// replay_inputs PATH...: every input file under the PATHs (files or
// folders) through the fuzz target's own entry point, as libFuzzer would
// replay a kept input, so that the plain and the sanitizer builds run the
// very code the fuzzer runs. The target aborts on a wrong exit code and the
// sanitizers on a fault; this driver fails when a PATH cannot be read, when
// no input ran, or when a viewer of the list met no input at all.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "viewers/viewer_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

bool read_bytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  // Absolute: the target moves into a scratch folder of its own.
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    std::error_code error;
    const fs::file_status status = fs::status(argv[i], error);
    if (fs::is_directory(status)) {
      for (const fs::directory_entry& entry : fs::directory_iterator(argv[i], error)) {
        if (entry.is_regular_file()) inputs.push_back(fs::absolute(entry.path()));
      }
    } else if (fs::is_regular_file(status)) {
      inputs.push_back(fs::absolute(argv[i]));
    } else {
      error = std::make_error_code(std::errc::no_such_file_or_directory);
    }
    if (error) {
      std::fprintf(stderr, "replay_inputs: cannot read %s: %s\n", argv[i], error.message().c_str());
      return 1;
    }
  }

  std::vector<int> runs_of_viewer(viewer_list.size(), 0);
  for (const fs::path& input : inputs) {
    std::vector<std::uint8_t> bytes;
    if (!read_bytes(input, bytes)) {
      std::fprintf(stderr, "replay_inputs: cannot read %s\n", input.c_str());
      return 1;
    }
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    // Byte 0 picks the viewer; the target skips the other inputs.
    if (bytes.size() >= 2 && bytes[0] < viewer_list.size()) ++runs_of_viewer[bytes[0]];
  }

  int failures = 0;
  for (std::size_t v = 0; v < viewer_list.size(); ++v) {
    std::printf("%s: %d inputs\n", viewer_list[v].name, runs_of_viewer[v]);
    if (runs_of_viewer[v] == 0) {
      std::fprintf(stderr, "replay_inputs: no input ran %s\n", viewer_list[v].name);
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}

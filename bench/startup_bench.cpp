// startup_bench FILE.wav: for each viewer, in a child process of its own,
// the time from the start of its main routine to its first column on the
// screen, and the child's peak memory, against the size of the file's
// samples. Writes a one-hour stereo 48 kHz file first when FILE is missing.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/program_name.h"
#include "tools/snapshot.h"
#include "viewers/common/viewer_frame.h"
#include "viewers/viewer_list.h"

namespace {

constexpr int one_hour_rate = 48000;
constexpr std::int64_t one_hour_frames = 3600LL * one_hour_rate;

// The one-hour file is streamed to disk a second at a time, by a writer of
// its own: the tests' WAVE writer builds a file whole in memory, which
// would be all 691 MB of it.
void put(std::FILE* f, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xFF), f);
}

bool write_one_hour(const char* path) {
  std::FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return false;
  const std::uint32_t data_bytes = static_cast<std::uint32_t>(one_hour_frames * 4);
  std::fputs("RIFF", f);
  put(f, 36 + data_bytes, 4);
  std::fputs("WAVEfmt ", f);
  put(f, 16, 4);
  put(f, 1, 2);
  put(f, 2, 2);
  put(f, one_hour_rate, 4);
  put(f, one_hour_rate * 4, 4);
  put(f, 4, 2);
  put(f, 16, 2);
  std::fputs("data", f);
  put(f, data_bytes, 4);
  std::vector<std::int16_t> block(2 * one_hour_rate);
  std::uint32_t noise = 7;
  for (std::int64_t second = 0; second < 3600; ++second) {
    for (std::int16_t& s : block) {
      noise = noise * 1664525u + 1013904223u;
      s = static_cast<std::int16_t>((noise >> 16) & 0x3FFF) - 0x2000;
    }
    if (std::fwrite(block.data(), sizeof block[0], block.size(), f) != block.size()) return false;
  }
  return std::fclose(f) == 0;
}

std::chrono::steady_clock::time_point started;
double first_column_seconds = -1;

// Asked after every present: the second present shows the first column.
int escape_after_first_column(int scan_code, int presents, long, void*) {
  if (presents >= 2 && first_column_seconds < 0) {
    first_column_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  }
  return scan_code == key_escape && presents >= 2;
}

const char* current_file = nullptr;
viewer_main_routine current_main = nullptr;

int timed_main() {
  headless_set_key_source(escape_after_first_column, nullptr);
  started = std::chrono::steady_clock::now();
  return current_main();
}

}  // namespace

int main(int argc, char** argv) {
  set_program_name("startup_bench");
  if (argc != 2) {
    std::fprintf(stderr, "usage: startup_bench FILE.wav\n");
    return 2;
  }
  struct stat status {};
  if (stat(argv[1], &status) != 0) {
    std::fprintf(stderr, "startup_bench: writing a one-hour stereo 48 kHz file to %s\n", argv[1]);
    if (!write_one_hour(argv[1]) || stat(argv[1], &status) != 0) {
      std::fprintf(stderr, "startup_bench: cannot write %s\n", argv[1]);
      return 1;
    }
  }
  const double sample_mb = (static_cast<double>(status.st_size) - 44) / 1e6;
  current_file = argv[1];
  std::printf("%-26s %14s %14s %12s\n", "viewer", "first column", "peak memory", "of samples");
  for (const viewer_entry& viewer : viewer_list) {
    int pipe_fd[2];
    if (pipe(pipe_fd) != 0) return 1;
    const pid_t child = fork();
    if (child == 0) {
      close(pipe_fd[0]);
      current_main = viewer.main_routine;
      run_snapshot(timed_main, current_file, {});
      if (write(pipe_fd[1], &first_column_seconds, sizeof first_column_seconds) < 0) _exit(1);
      _exit(0);
    }
    close(pipe_fd[1]);
    double seconds = -1;
    if (read(pipe_fd[0], &seconds, sizeof seconds) != sizeof seconds) seconds = -1;
    close(pipe_fd[0]);
    int child_status = 0;
    struct rusage usage {};
    wait4(child, &child_status, 0, &usage);
    const double peak_mb = usage.ru_maxrss * 1024.0 / 1e6;  // ru_maxrss counts KiB
    std::printf("%-26s %12.3f s %11.1f MB %11.2fx\n", viewer.name, seconds, peak_mb,
                peak_mb / sample_mb);
  }
  std::printf("samples: %.1f MB\n", sample_mb);
  return 0;
}

/*
 * Runs one viewer's main routine in-process on the headless backend, inside a fresh scratch
 * directory that holds a symbolic link to the input under the name sound_file_name. It installs
 * the key input, runs the routine and records the exit code and the backend's stats. It then
 * restores the working directory and removes the link and the directory, on success and on failure
 * alike.
 */
#include "tools/snapshot.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/platform.h"
#include "viewers/common/viewer_frame.h"

namespace {

std::string absolute_path(const char* path) {
  // A symlink's relative target resolves against the link's own directory, so a relative input is
  // made absolute. If the working directory cannot be found, the path is kept as given.
  if (path[0] == '/') return path;
  char cwd[PATH_MAX];
  if (getcwd(cwd, sizeof cwd) == nullptr) return path;
  return std::string(cwd) + "/" + path;
}

}  // namespace

snapshot_result run_snapshot(viewer_main_routine main_routine, const char* input_wav,
                             const snapshot_options& options) {
  snapshot_result result{};
  std::vector<headless_key_span> spans(options.key_spans,
                                       options.key_spans + options.key_span_count);
  // Appends an Escape span starting at the chosen present; -1 leaves the caller's spans as they
  // are.
  if (options.escape_after >= 0) spans.push_back({key_escape, options.escape_after, -1});

  std::string scratch = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                        "/viewer_snapshot.XXXXXX";
  // mkdtemp replaces the XXXXXX in place. Any set-up failure returns exit code 2 with
  // value-initialised stats.
  if (mkdtemp(scratch.data()) == nullptr) {
    std::perror("viewer_snapshot: cannot make a scratch directory");
    result.exit_code = 2;
    return result;
  }
  const std::string sound = scratch + "/" + sound_file_name;
  const std::string input = absolute_path(input_wav);
  char previous_dir[PATH_MAX];
  const bool have_previous = getcwd(previous_dir, sizeof previous_dir) != nullptr;

  if (symlink(input.c_str(), sound.c_str()) != 0 || chdir(scratch.c_str()) != 0) {
    std::perror("viewer_snapshot: cannot prepare the scratch directory");
    result.exit_code = 2;
  } else {
    headless_reset();
    headless_set_key_spans(spans.data(), static_cast<int>(spans.size()));
    headless_set_key_taps(options.key_taps, options.key_tap_count);
    result.exit_code = main_routine();
    result.stats = headless_get_stats();
  }
  if (have_previous && chdir(previous_dir) != 0) std::perror("viewer_snapshot: chdir");
  unlink(sound.c_str());
  rmdir(scratch.c_str());
  return result;
}

// viewer_snapshot VIEWER INPUT.wav OUTPUT.png [--escape-after N]
// viewer_snapshot --list
// Runs one viewer headless on INPUT.wav and writes the final picture as PNG;
// --list prints the viewers' names, one a line.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/headless.h"
#include "platform/program_name.h"
#include "tools/png_image.h"
#include "tools/snapshot.h"
#include "viewers/viewer_list.h"

namespace {

// Exit code for bad arguments and for a PNG that cannot be written.
constexpr int usage_error = 2;

int usage() {
  std::fprintf(stderr,
               "usage: viewer_snapshot VIEWER INPUT.wav OUTPUT.png [--escape-after N]\n"
               "       viewer_snapshot --list\n"
               "VIEWER:");
  for (const viewer_entry& viewer : viewer_list) std::fprintf(stderr, " %s", viewer.name);
  std::fprintf(stderr, "\n");
  return usage_error;
}

// Accepts only a whole decimal string from 0 to 1000000, so the int cast cannot overflow; "",
// "12x" and "-3" are all rejected.
bool parse_count(const char* text, int* value) {
  char* end = nullptr;
  const long parsed = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || parsed < 0 || parsed > 1000000) return false;
  *value = static_cast<int>(parsed);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  set_program_name("viewer_snapshot");
  if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
    for (const viewer_entry& viewer : viewer_list) std::printf("%s\n", viewer.name);
    return 0;
  }
  // Four arguments, or six with the escape option as the fourth and fifth.
  if (argc != 4 && argc != 6) return usage();
  snapshot_options options;
  if (argc == 6) {
    if (std::strcmp(argv[4], "--escape-after") != 0 ||
        !parse_count(argv[5], &options.escape_after)) {
      return usage();
    }
  }
  const viewer_entry* viewer = find_viewer(argv[1]);
  if (viewer == nullptr) {
    std::fprintf(stderr, "viewer_snapshot: unknown viewer %s\n", argv[1]);
    return usage();
  }

  // The PNG is written whatever exit code the viewer returned, and that code becomes the tool's
  // own unless writing fails.
  const snapshot_result result = run_snapshot(viewer->main_routine, argv[2], options);
  int width = 0;
  int height = 0;
  // The picture is taken from the headless backend after the run; a null or empty one makes
  // write_png fail, and the tool returns usage_error.
  const std::uint32_t* pixels = headless_pixels(&width, &height);
  if (!write_png(argv[3], pixels, width, height)) return usage_error;
  std::printf("presents=%d waits_ms=%lld exit=%d\n", result.stats.presents, result.stats.waited_ms,
              result.exit_code);
  return result.exit_code;
}

/*
 * Expands viewer_list.def twice: first to declare each viewer's main routine and constants, then
 * to build the name table that find_viewer scans in order.
 */
#include "viewers/viewer_list.h"

#include <cstring>

#define VIEWER(name, folder) \
  int name##_main();         \
  extern const viewer_constants name##_constants;
#include "viewers/viewer_list.def"
#undef VIEWER

namespace {

constexpr viewer_entry entries[] = {
#define VIEWER(name, folder) {#name, name##_main, &name##_constants},
#include "viewers/viewer_list.def"
#undef VIEWER
};

}  // namespace

constinit const std::span<const viewer_entry> viewer_list(entries);

const viewer_entry* find_viewer(const char* name) {
  for (const viewer_entry& entry : viewer_list) {
    // Exact, case-sensitive match; with duplicate names the earliest entry in the list wins.
    if (std::strcmp(entry.name, name) == 0) return &entry;
  }
  return nullptr;
}

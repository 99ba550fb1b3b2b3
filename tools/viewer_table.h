// The six viewer programs by name, for the tools and tests that run them
// in-process.
#pragma once
#include "tools/snapshot.h"

struct viewer_entry {
  const char* name;
  viewer_main_routine main_routine;  // null while the viewer is not built
};

constexpr int viewer_table_size = 6;
extern const viewer_entry viewer_table[viewer_table_size];

// Null when the name is none of the six.
const viewer_entry* find_viewer(const char* name);

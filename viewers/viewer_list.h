// Every viewer program by name and main routine, in the order of
// viewer_list.def, for the tools and tests that run viewers in-process.
#pragma once
#include <span>

struct viewer_entry {
  const char* name;
  int (*main_routine)();
};

extern const std::span<const viewer_entry> viewer_list;

// Null when no viewer has this name.
const viewer_entry* find_viewer(const char* name);

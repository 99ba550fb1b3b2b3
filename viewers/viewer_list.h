// Every viewer program by name, main routine and constants, in the order of
// viewer_list.def, for the tools and tests that run viewers in-process.
#pragma once
#include <span>

struct viewer_constants;

struct viewer_entry {
  const char* name;
  int (*main_routine)();
  const viewer_constants* constants;
};

extern const std::span<const viewer_entry> viewer_list;

// Null when no viewer has this name.
const viewer_entry* find_viewer(const char* name);

/*
 * Keeps a copy of the name, cut at 63 bytes; null or empty gives "viewer".
 */
#include "platform/program_name.h"

#include <cstdio>

namespace {

char name_set[64] = "";

}  // namespace

void set_program_name(const char* name) {
  std::snprintf(name_set, sizeof name_set, "%s", name != nullptr ? name : "");
}

const char* program_name() { return name_set[0] != '\0' ? name_set : "viewer"; }

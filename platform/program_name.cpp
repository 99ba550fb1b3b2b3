#include "platform/program_name.h"

#include <errno.h>  // program_invocation_short_name (glibc)

const char* program_name() {
  const char* name = program_invocation_short_name;
  return name != nullptr && name[0] != '\0' ? name : "viewer";
}

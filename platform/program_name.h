// The running program's short name, for window titles and messages.
#pragma once

// Called by the program at entry; the name is copied (at most 63 bytes).
void set_program_name(const char* name);
// "viewer" until a name is set.
const char* program_name();

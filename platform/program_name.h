// The running program's short name, for window titles and messages.
#pragma once

const char* program_name();

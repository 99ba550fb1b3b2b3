// Runs a program as a child process and keeps what it printed.
#pragma once
#include <string>
#include <vector>

struct program_result {
  int exit_code = -1;  // 128 + the signal when a signal ended it; -1 when it did not start
                       // or its end could not be waited for (err says why)
  std::string out;
  std::string err;
};

// arguments[0] is the program's path. An empty working_directory keeps ours.
program_result run_program(const std::vector<std::string>& arguments,
                           const std::string& working_directory = "");

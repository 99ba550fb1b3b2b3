// Captures what the code under test writes to stderr (file descriptor 2).
#pragma once
#include <string>

struct captured_stderr {
  captured_stderr();
  ~captured_stderr();
  captured_stderr(const captured_stderr&) = delete;
  captured_stderr& operator=(const captured_stderr&) = delete;
  // Stops capturing and returns the text.
  std::string finish();

 private:
  int saved_fd = -1;
  int capture_fd = -1;
  std::string text;
};

#include "tests/support/captured_stderr.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

// The text goes to a file in memory: a test writes nothing outside its
// scratch folder, and a capture that cannot start ends the run rather than
// reading as a program that printed nothing.
captured_stderr::captured_stderr() {
  std::fflush(stderr);
  capture_fd = memfd_create("captured_stderr", MFD_CLOEXEC);
  saved_fd = capture_fd < 0 ? -1 : dup(2);
  if (saved_fd < 0 || dup2(capture_fd, 2) < 0) {
    std::fprintf(stderr, "cannot capture stderr: %s\n", std::strerror(errno));
    std::exit(1);
  }
}

std::string captured_stderr::finish() {
  if (saved_fd < 0) return text;
  std::fflush(stderr);
  dup2(saved_fd, 2);
  close(saved_fd);
  saved_fd = -1;
  lseek(capture_fd, 0, SEEK_SET);
  char buffer[4096];
  ssize_t got;
  while ((got = read(capture_fd, buffer, sizeof buffer)) > 0) text.append(buffer, got);
  close(capture_fd);
  capture_fd = -1;
  return text;
}

captured_stderr::~captured_stderr() { finish(); }

#include "tests/support/captured_stderr.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

captured_stderr::captured_stderr() {
  std::fflush(stderr);
  char name[] = "/tmp/captured_stderr.XXXXXX";
  capture_fd = mkstemp(name);
  if (capture_fd < 0) return;
  unlink(name);
  saved_fd = dup(2);
  dup2(capture_fd, 2);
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

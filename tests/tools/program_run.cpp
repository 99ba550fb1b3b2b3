/*
 * Starts a program with posix_spawn, with its stdout and stderr sent into two anonymous temporary
 * files, waits for it, and only then reads both files back. A normal exit gives its status, a
 * signal gives 128 plus the signal number, and a failed start or wait leaves exit_code at -1 with
 * err saying why.
 */
#include "tests/tools/program_run.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

extern char** environ;

namespace {

std::string read_all(std::FILE* file) {
  std::string text;
  // The child wrote through a duplicate of this descriptor, which shares its file offset, so the
  // offset is left at the end; without the rewind fread would find nothing.
  std::rewind(file);
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  return text;
}

}  // namespace

program_result run_program(const std::vector<std::string>& arguments,
                           const std::string& working_directory) {
  program_result result;
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  if (out == nullptr || err == nullptr) {
    if (out != nullptr) std::fclose(out);
    if (err != nullptr) std::fclose(err);
    result.err = "cannot make files for the program's output";
    return result;
  }
  std::vector<char*> argv;
  // The pointers point into arguments, which outlive the spawn call.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fileno(out), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fileno(err), STDERR_FILENO);
  if (!working_directory.empty()) {
    // A non-standard extension; it makes the child change directory before it starts, so relative
    // paths resolve against working_directory.
    posix_spawn_file_actions_addchdir_np(&actions, working_directory.c_str());
  }
  pid_t child = -1;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned == 0) {
    int status = 0;
    pid_t waited;
    // Retries only when a signal interrupted the wait.
    while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    if (waited != child) {
      // exit_code stays -1: a run whose end nobody saw has not passed.
      result.err = "cannot wait for " + arguments[0] + ": " + std::strerror(errno);
    } else {
      if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
      if (WIFSIGNALED(status)) result.exit_code = 128 + WTERMSIG(status);
      // Read only after the child has ended, so both files hold all it printed.
      result.out = read_all(out);
      result.err = read_all(err);
    }
  } else {
    result.err = "cannot start " + arguments[0];
  }
  std::fclose(out);
  std::fclose(err);
  return result;
}

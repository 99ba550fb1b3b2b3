// The runner the tool tests start programs with: a run whose end it could
// not wait for must never read as exit 0.
#include <gtest/gtest.h>

#include <csignal>

#include "tests/tools/program_run.h"

namespace {

TEST(ProgramRun, ARunItCannotWaitForIsNoSuccess) {
  // With SIGCHLD ignored the kernel reaps the child itself, and waitpid
  // fails with ECHILD.
  const auto previous = std::signal(SIGCHLD, SIG_IGN);
  const program_result run = run_program({"/bin/true"});
  std::signal(SIGCHLD, previous);
  EXPECT_EQ(run.exit_code, -1);
  EXPECT_NE(run.err.find("cannot wait for /bin/true"), std::string::npos) << run.err;

  const program_result waited = run_program({"/bin/true"});
  EXPECT_EQ(waited.exit_code, 0) << waited.err;
}

}  // namespace

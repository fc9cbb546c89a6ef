// The process runner the other suites start their helpers with: what a child
// sees of its environment, and that every failure says what it was.

#include "tests/support/process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace k52::test {
namespace {

// The PATH lets a shell find commands such as sleep; the program itself is looked up on the
// runner's PATH.
const Environment kBare{{"PATH", "/usr/bin:/bin"}};

TEST(ProcessTest, AChildSeesOnlyTheEnvironmentItIsGiven) {
  // Set here, so that a leak of this process's environment would show.
  setenv("K52_RUNNER_ONLY", "leaked", 1);
  // Removing PATH leaves LC_ALL as the child's one variable; env is still found, because the
  // lookup uses this process's PATH.
  const RunResult run = test::Run({"env"}, With(kBare, {{"LC_ALL", "C.UTF-8"}, {"PATH", std::nullopt}}));
  unsetenv("K52_RUNNER_ONLY");
  EXPECT_EQ(run.failure, "");
  EXPECT_EQ(run.output, "LC_ALL=C.UTF-8\n");
}

TEST(ProcessTest, WithSetsReplacesAndRemoves) {
  const Environment env = With({{"A", "1"}, {"B", "2"}}, {{"A", "3"}, {"B", std::nullopt}, {"C", "4"}});
  EXPECT_EQ(env, (Environment{{"A", "3"}, {"C", "4"}}));
}

TEST(ProcessTest, EachWayARunCanGoWrongIsNamedWithItsCause) {
  struct Case {
    std::vector<std::string> argv;
    milliseconds timeout;
    std::optional<int> status;
    std::string failure;  // the start of RunResult::failure
  };
  // The expected texts match the outcomes Run tells apart: a start failure, a timeout, a signal
  // and a nonzero exit. A status below 0 is a signal, so SIGTERM reads as -15.
  const std::vector<Case> cases = {
      {{"sh", "-c", "echo fine"}, milliseconds(30000), 0, ""},
      {{"sh", "-c", "echo why; exit 3"}, milliseconds(30000), 3, "sh exited with 3: why"},
      {{"sh", "-c", "kill -TERM $$"}, milliseconds(30000), -SIGTERM, "sh was ended by signal 15"},
      {{"k52-no-such-program"},
       milliseconds(30000),
       std::nullopt,
       "could not start k52-no-such-program: posix_spawnp: No such file or directory"},
      // A child that outlives its time is killed.
      {{"sh", "-c", "sleep 60 & wait"}, milliseconds(200), std::nullopt, "sh did not end within 200 ms"},
      {{}, milliseconds(30000), std::nullopt, "no program to start"},
  };
  for (const Case& c : cases) {
    const RunResult run = test::Run(c.argv, kBare, c.timeout);
    const std::string what = c.argv.empty() ? "(none)" : c.argv.back();
    EXPECT_EQ(run.status, c.status) << what;
    // Compared as a prefix, because Run appends the output, here "why" with its line break. An
    // empty prefix would match any failure, so the good case gets a full comparison below.
    EXPECT_EQ(run.failure.substr(0, c.failure.size()), c.failure) << what << ": " << run.failure;
    if (c.failure.empty()) {
      EXPECT_EQ(run.failure, "") << what;
    }
  }
}

TEST(ProcessTest, AMissingWorkingFolderIsTheStartsFailure) {
  Process process({"true"}, kBare, {.folder = "/nonexistent/k52-folder"});
  EXPECT_EQ(process.Failure(), "could not start true: posix_spawnp: No such file or directory");
  EXPECT_EQ(process.Pid(), -1);
  EXPECT_FALSE(process.Running());
  EXPECT_EQ(process.WaitExit(milliseconds(0)), std::nullopt);
}

// An ignored signal stays ignored across exec, so without the reset in ResetSignals sleep would
// live through SIGTERM and WaitExit would return nullopt after 30 s.
TEST(ProcessTest, AChildStartsWithTheSignalsThisProcessIgnoresAtTheirDefault) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before {};
  sigaction(SIGTERM, &ignore, &before);
  Process child({"sleep", "60"}, kBare);
  // Put back before the first assertion, which may leave the test early.
  sigaction(SIGTERM, &before, nullptr);
  ASSERT_EQ(child.Failure(), "");
  child.Signal(SIGTERM);
  EXPECT_EQ(child.WaitExit(milliseconds(30000)), -SIGTERM);
}

TEST(ProcessTest, ReadLineGetsWhatTheChildWritesToItsReportDescriptor) {
  // The shell's 3 is the report descriptor asked for; both lines may arrive in one read, and the
  // second must then come out of the buffer.
  Process writer({"sh", "-c", "printf '17\\n18\\n' >&3"}, kBare, {.reportFd = 3});
  EXPECT_EQ(writer.ReadLine(milliseconds(30000)), "17");
  EXPECT_EQ(writer.ReadLine(milliseconds(30000)), "18");
  // The shell closes the pipe when it ends, so this returns on that and does not wait out the 30
  // s.
  EXPECT_EQ(writer.ReadLine(milliseconds(30000)), std::nullopt);
  EXPECT_EQ(writer.Failure(), "sh closed its report descriptor without a line");
  EXPECT_EQ(writer.WaitExit(milliseconds(30000)), 0);
}

TEST(ProcessTest, ReadLineGivesUpAtItsTimeLimitAndSaysSo) {
  Process silent({"sleep", "60"}, kBare, {.reportFd = 3});
  EXPECT_EQ(silent.ReadLine(milliseconds(50)), std::nullopt);
  EXPECT_EQ(silent.Failure(), "sleep wrote no line within 50 ms");
  // Its failure to write does not stop it being ended.
  EXPECT_TRUE(silent.Running());
}

TEST(ProcessTest, OutputGoesToTheFileInTheFolderGiven) {
  TempFolder folder;
  {
    // stdout and stderr share one open file, so their texts follow one another and do not
    // overwrite each other.
    Process process({"sh", "-c", "pwd; echo oops >&2"}, kBare, {.folder = folder.Path(), .output = folder / "out"});
    EXPECT_EQ(process.WaitExit(milliseconds(30000)), 0);
  }
  EXPECT_EQ(ReadBytes(folder / "out"), folder.Path().string() + "\noops\n");
}

TEST(ProcessTest, AForkedBodyEndsWithWhatItReturnsAndItsOutputInTheFile) {
  TempFolder folder;
  struct Case {
    const char* what;
    std::function<int()> body;
    std::optional<int> status;
    std::string output;
  };
  const std::vector<Case> cases = {
      {"returns",
       [] {
         // Sent to a file, this stays in the child's stdio buffer until the fflush after the body
         // writes it out.
         std::fputs("from the child\n", stdout);
         return 4;
       },
       4, "from the child\n"},
      {"throws", []() -> int { throw std::runtime_error("thrown"); }, 125, ""},
      {"is killed",
       [] {
         std::raise(SIGKILL);
         return 0;
       },
       -SIGKILL, ""},
  };
  for (const Case& c : cases) {
    // The cases share one file, which is emptied at each start, so the text of the first does not
    // reach the two that expect none.
    Process child(c.body, {.output = folder / "out"});
    EXPECT_EQ(child.Failure(), "") << c.what;
    EXPECT_EQ(child.WaitExit(milliseconds(30000)), c.status) << c.what;
    EXPECT_EQ(ReadBytes(folder / "out"), c.output) << c.what;
  }
}

TEST(ProcessTest, AForkedBodyThatHangsIsEndedWithItsObject) {
  pid_t pid = -1;
  {
    Process child([] {
      ::pause();
      return 0;
    });
    EXPECT_EQ(child.WaitExit(milliseconds(50)), std::nullopt);
    EXPECT_TRUE(child.Running());
    pid = child.Pid();
  }
  // Signal 0 sends nothing and just asks whether the pid exists. A killed child not yet waited for
  // would still exist, so this shows that the destructor did both.
  EXPECT_NE(::kill(pid, 0), 0) << "killed and waited for";
}

TEST(ProcessTest, AForkedBodysOutputThatCannotBeMadeIsTheStartsFailure) {
  // The parent opens the output before it forks, so no child is made and the cause is the plain
  // error of open.
  Process child([] { return 0; }, {.output = "/nonexistent/k52-folder/out"});
  EXPECT_EQ(child.Failure(), "could not start a forked child: /nonexistent/k52-folder/out: No such file or directory");
  EXPECT_EQ(child.Pid(), -1);
}

TEST(ProcessTest, AToolGetsThePathAndHomeAndNothingElse) {
  ::setenv("K52_RUNNER_ONLY", "leaked", 1);
  const Environment env = ToolEnvironment();
  ::unsetenv("K52_RUNNER_ONLY");
  // Built with the same test for unset variables, so a runner without HOME passes too.
  Environment expected;
  for (const char* name : {"PATH", "HOME"})
    if (const char* value = std::getenv(name)) expected[name] = value;
  EXPECT_EQ(env, expected);
}

}  // namespace
}  // namespace k52::test

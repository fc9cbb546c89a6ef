#pragma once
// Starting programs from a test and waiting on them with a deadline: nothing
// here waits longer than it is told to. A child gets exactly the environment
// it is given and inherits none of the test runner's, so that its locale,
// display and home are the test's choice.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace k52::test {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A child's whole environment, name to value.
using Environment = std::map<std::string, std::string>;
// Changes to an environment: a value sets the variable, nullopt removes it.
using EnvChanges = std::map<std::string, std::optional<std::string>>;

Environment With(Environment env, const EnvChanges& changes);
// This process's PATH and HOME and nothing else: for a command-line tool,
// whose output then does not hang on the runner's locale or settings.
Environment ToolEnvironment();

struct ProcessOptions {
  std::filesystem::path folder = {};  // the child's working folder; empty: this process's
  std::filesystem::path output = {};  // receives stdout and stderr; empty: discarded
  // When set, the child gets the writing end of a pipe as this descriptor,
  // and ReadLine reads what it writes there.
  std::optional<int> reportFd = {};
};

class Process {
 public:
  // Starts `argv` (looked up on this process's PATH) in a process group of
  // its own; the group is killed if it still runs when this object goes.
  Process(const std::vector<std::string>& argv, const Environment& env, const ProcessOptions& options = {});
  // Runs `body` in a forked copy of this process, in a group of its own, for
  // a step that changes what only a whole process can (its user, its
  // mounts). Its exit status is what `body` returns, 125 when it throws.
  // The options apply as to a program; the environment is this process's.
  Process(const std::function<int()>& body, const ProcessOptions& options = {});
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Empty while all is well; else why it could not be started, waited for
  // or read from, with the system's reason.
  const std::string& Failure() const { return m_failure; }
  pid_t Pid() const { return m_pid; }
  // The exit status once it has ended within `timeout` (-signal when a
  // signal ended it); nullopt while it runs or when it never started.
  std::optional<int> WaitExit(milliseconds timeout);
  bool Running();
  void Signal(int signal);
  // One line the child wrote to its report descriptor, without the line
  // break, within `timeout`; nullopt when none came (the reason in Failure()).
  std::optional<std::string> ReadLine(milliseconds timeout);

 private:
  // Starts the child; why it could not, or empty. Leaves the report pipe's
  // ends in `pipeEnds` for the caller to keep or close.
  std::string Spawn(const std::vector<std::string>& argv, const Environment& env, const ProcessOptions& options,
                    int (&pipeEnds)[2]);
  std::string Fork(const std::function<int()>& body, const ProcessOptions& options, int (&pipeEnds)[2]);
  // Keeps the reading end of the report pipe, or records why the start failed.
  void Started(const std::string& failed, int (&pipeEnds)[2]);

  std::string m_name;
  pid_t m_pid = -1;
  int m_report = -1;
  std::string m_reported;
  std::optional<int> m_status;
  bool m_lost = false;  // waitpid failed: it can be neither waited for nor signalled
  std::string m_failure;
};

struct RunResult {
  std::optional<int> status;  // nullopt: it did not end within the time allowed
  std::string output;         // stdout and stderr together
  std::string failure;        // empty when it ran and exited with 0; else what went wrong
};

// Runs a short command to its end, capturing its output; it is killed once
// `timeout` has passed.
RunResult Run(const std::vector<std::string>& argv, const Environment& env, milliseconds timeout = milliseconds(30000));

}  // namespace k52::test

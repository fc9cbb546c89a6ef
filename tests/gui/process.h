#pragma once
// Starting programs for the real-window test and waiting on them with a
// deadline: nothing here waits longer than it is told to.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace k52::test {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Environment changes for a child: a value sets the variable, nullopt unsets it.
using EnvChanges = std::map<std::string, std::optional<std::string>>;

class Process {
 public:
  // Starts `argv` in `folder` (empty: here); its output goes to `outputFile`
  // (empty: discarded). The process is killed when this object goes.
  Process(const std::vector<std::string>& argv, const EnvChanges& env,
          const std::string& folder = "", const std::string& outputFile = "");
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t Pid() const { return m_pid; }
  bool Started() const { return m_pid > 0; }
  // The exit status once it has ended within `timeout`; nullopt otherwise,
  // or when it was ended by a signal (then -signal).
  std::optional<int> WaitExit(milliseconds timeout);
  bool Running();
  void Signal(int signal);

 private:
  pid_t m_pid = -1;
  std::optional<int> m_status;
};

struct RunResult {
  int status = -1;
  std::string output;
};

// Runs a short command to its end (killed after `timeout`), capturing stdout.
RunResult Run(const std::vector<std::string>& argv, const EnvChanges& env,
              milliseconds timeout = milliseconds(5000));

}  // namespace k52::test

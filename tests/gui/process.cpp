/*
 * Starts child programs with posix_spawnp and waits for them by polling, so that each wait has a
 * deadline. WaitExit is the one place that reaps a child, and it stores the status; Running,
 * Signal and the destructor go through it, which keeps them from signalling a pid already reaped.
 * Run builds on Process and collects the output through a temporary file.
 */
#include "tests/gui/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace k52::test {

namespace {

// Drops each changed name from the inherited variables before adding the new values, so a changed
// name appears once. A nullopt change is only dropped, which unsets it.
std::vector<std::string> ChildEnvironment(const EnvChanges& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    if (!changes.contains(name)) env.push_back(entry);
  }
  for (const auto& [name, value] : changes)
    if (value) env.push_back(name + "=" + *value);
  return env;
}

// The pointers borrow the strings' buffers, so the strings must outlive them unchanged. The
// closing null ends the list for exec.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

pid_t Spawn(const std::vector<std::string>& argv, const EnvChanges& env, const std::string& folder,
            const std::string& outputFile) {
  std::vector<std::string> args = argv;
  std::vector<std::string> vars = ChildEnvironment(env);
  std::vector<char*> argp = Pointers(args);
  std::vector<char*> envp = Pointers(vars);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string out = outputFile.empty() ? "/dev/null" : outputFile;
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // File actions run in the order added: standard error joins the output file only after
  // descriptor 1 is open on it.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // Coming after the opens, this leaves a relative output path resolved against the caller's
  // folder, not the child's.
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = -1;
  if (posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

}  // namespace

Process::Process(const std::vector<std::string>& argv, const EnvChanges& env, const std::string& folder,
                 const std::string& outputFile)
    : m_pid(Spawn(argv, env, folder, outputFile)) {}

// After the kill, the wait reaps the child so that no zombie stays behind.
Process::~Process() {
  if (Running()) {
    kill(m_pid, SIGKILL);
    WaitExit(milliseconds(2000));
  }
}

// Checks at least once, even with a zero timeout. An exit code is returned as it is, an end by
// signal as its negative: SIGKILL gives -9. Later calls return the stored status, since a child
// can be reaped only once.
std::optional<int> Process::WaitExit(milliseconds timeout) {
  if (m_status || m_pid <= 0) return m_status;
  const auto deadline = Clock::now() + timeout;
  do {
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
      m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
      return m_status;
    }
    std::this_thread::sleep_for(milliseconds(10));
  } while (Clock::now() < deadline);
  return std::nullopt;
}

bool Process::Running() { return m_pid > 0 && !WaitExit(milliseconds(0)); }

// A child that ends just after the check is still unreaped, so its pid cannot yet belong to
// another process.
void Process::Signal(int signal) {
  if (Running()) kill(m_pid, signal);
}

RunResult Run(const std::vector<std::string>& argv, const EnvChanges& env, milliseconds timeout) {
  char name[] = "/tmp/k52-run-XXXXXX";
  const int fd = mkstemp(name);
  if (fd >= 0) close(fd);
  RunResult result;
  {
    // The inner scope destroys the process, killing it if it timed out, before its output is read.
    // A status of -1 covers a failed start and a timeout.
    Process process(argv, env, "", name);
    result.status = process.WaitExit(timeout).value_or(-1);
  }
  std::ifstream in(name);
  std::stringstream text;
  text << in.rdbuf();
  result.output = text.str();
  std::filesystem::remove(name);
  return result;
}

}  // namespace k52::test

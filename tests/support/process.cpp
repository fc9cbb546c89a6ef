/*
 * Starts child processes by posix_spawn or by fork, waits on them against a deadline, and reads
 * lines they send over a pipe. Both constructors pass their result to Started, which settles who
 * keeps the pipe's ends and records a failure in m_failure instead of throwing. WaitExit is the
 * one place that collects the exit status; Running, Signal and the destructor go through it, so
 * that a pid already collected is not signalled. Run wraps a Process around a temporary file and
 * turns the outcome into one message.
 */
#include "tests/support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace k52::test {

namespace {

std::string Reason(int error) { return std::strerror(error); }

// The result points into `strings`, which must outlive it unchanged; the null at the end marks
// where argv and envp stop.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// posix_spawn's file actions and attributes, released however the start ends.
class SpawnSetup {
 public:
  // Each init is noted by itself, so that the destructor destroys just what was set up.
  SpawnSetup() {
    m_actionsReady = posix_spawn_file_actions_init(&actions) == 0;
    m_attributesReady = posix_spawnattr_init(&attributes) == 0;
  }
  ~SpawnSetup() {
    if (m_actionsReady) posix_spawn_file_actions_destroy(&actions);
    if (m_attributesReady) posix_spawnattr_destroy(&attributes);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
  bool Ready() const { return m_actionsReady && m_attributesReady; }

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;

 private:
  bool m_actionsReady = false;
  bool m_attributesReady = false;
};

// The child starts with every signal at its default and none blocked,
// whatever the test runner ignores or blocks, in a group of its own.
int ResetSignals(posix_spawnattr_t& attributes) {
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  if (int e = posix_spawnattr_setsigdefault(&attributes, &all)) return e;
  if (int e = posix_spawnattr_setsigmask(&attributes, &none)) return e;
  if (int e = posix_spawnattr_setpgroup(&attributes, 0)) return e;
  // The setters only store values; without these flags posix_spawn ignores them. Group 0 above
  // means a new group numbered as the child's pid.
  return posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
}

// A report pipe whose writing end sits clear of the low descriptors, so that
// the child's dup2 never meets the same number and leaves close-on-exec set.
std::string OpenReportPipe(int (&pipeEnds)[2]) {
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return "pipe: " + Reason(errno);
  const int writeEnd = fcntl(pipeEnds[1], F_DUPFD_CLOEXEC, 64);
  // Saved because close may overwrite it. On failure the reading end stays open here, for Started
  // to close.
  const int dupError = errno;
  close(pipeEnds[1]);
  pipeEnds[1] = writeEnd;
  if (writeEnd < 0) return "pipe: " + Reason(dupError);
  return "";
}

}  // namespace

Environment ToolEnvironment() {
  Environment env;
  for (const char* name : {"PATH", "HOME"})
    if (const char* value = std::getenv(name)) env[name] = value;
  return env;
}

Environment With(Environment env, const EnvChanges& changes) {
  for (const auto& [name, value] : changes) {
    if (value) {
      env[name] = *value;
    } else {
      env.erase(name);
    }
  }
  return env;
}

Process::Process(const std::vector<std::string>& argv, const Environment& env, const ProcessOptions& options)
    : m_name(argv.empty() ? std::string("(nothing)") : argv.front()) {
  if (argv.empty()) {
    m_failure = "no program to start";
    return;
  }
  // -1 marks an end that was not made; Started relies on it, and m_report stays -1 when no report
  // descriptor was asked for.
  int pipeEnds[2] = {-1, -1};
  Started(Spawn(argv, env, options, pipeEnds), pipeEnds);
}

Process::Process(const std::function<int()>& body, const ProcessOptions& options) : m_name("a forked child") {
  int pipeEnds[2] = {-1, -1};
  Started(Fork(body, options, pipeEnds), pipeEnds);
}

void Process::Started(const std::string& failed, int (&pipeEnds)[2]) {
  if (!failed.empty()) m_failure = "could not start " + m_name + ": " + failed;
  // The writing end is the child's alone, so that its end reads as the end of the pipe.
  if (pipeEnds[1] >= 0) close(pipeEnds[1]);
  if (!failed.empty() && pipeEnds[0] >= 0) close(pipeEnds[0]);
  if (failed.empty()) m_report = pipeEnds[0];
}

std::string Process::Spawn(const std::vector<std::string>& argv, const Environment& env, const ProcessOptions& options,
                           int (&pipeEnds)[2]) {
  SpawnSetup setup;
  if (!setup.Ready()) return "posix_spawn's setup failed";
  if (options.reportFd) {
    if (std::string failed = OpenReportPipe(pipeEnds); !failed.empty()) return failed;
  }
  const std::string output = options.output.empty() ? std::string("/dev/null") : options.output.string();
  // The child carries these out in the order added: 2 copies what 1 already is, and the folder
  // changes last, so that a relative output path counts from this process's folder.
  int e = posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0);
  if (!e) e = posix_spawn_file_actions_addopen(&setup.actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!e) e = posix_spawn_file_actions_adddup2(&setup.actions, 1, 2);
  if (!e && options.reportFd) e = posix_spawn_file_actions_adddup2(&setup.actions, pipeEnds[1], *options.reportFd);
  if (!e && !options.folder.empty()) e = posix_spawn_file_actions_addchdir_np(&setup.actions, options.folder.c_str());
  if (!e) e = ResetSignals(setup.attributes);
  if (e) return "setting up its descriptors and signals: " + Reason(e);
  std::vector<std::string> args = argv;
  std::vector<std::string> vars;
  for (const auto& [name, value] : env) vars.push_back(name + "=" + value);
  std::vector<char*> argp = Pointers(args);
  std::vector<char*> envp = Pointers(vars);
  // glibc reports a failed exec (a missing program, a folder that is not
  // there, an output file that cannot be made) as the error of posix_spawnp.
  e = posix_spawnp(&m_pid, argp[0], &setup.actions, &setup.attributes, argp.data(), envp.data());
  if (e) {
    // A failed call may leave any value here; -1 keeps WaitExit, Running and the destructor off a
    // stray pid.
    m_pid = -1;
    return "posix_spawnp: " + Reason(e);
  }
  return "";
}

std::string Process::Fork(const std::function<int()>& body, const ProcessOptions& options, int (&pipeEnds)[2]) {
  if (options.reportFd) {
    if (std::string failed = OpenReportPipe(pipeEnds); !failed.empty()) return failed;
  }
  // Opened before the fork, so that a failure is the parent's to report.
  const std::string output = options.output.empty() ? std::string("/dev/null") : options.output.string();
  const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (in < 0) return "/dev/null: " + Reason(errno);
  const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) {
    const std::string failed = output + ": " + Reason(errno);
    close(in);
    return failed;
  }
  // What this process has buffered is written once, not once more by the child.
  std::fflush(nullptr);
  m_pid = fork();
  if (m_pid == 0) {
    setpgid(0, 0);
    // The steps stop at the first that fails; then the body does not run and the child ends with
    // 127.
    const bool ready = dup2(in, 0) == 0 && dup2(out, 1) == 1 && dup2(out, 2) == 2 &&
                       (!options.reportFd || dup2(pipeEnds[1], *options.reportFd) == *options.reportFd) &&
                       (options.folder.empty() || chdir(options.folder.c_str()) == 0);
    int status = 127;
    if (ready) {
      try {
        status = body();
      } catch (...) {
        status = 125;
      }
    }
    std::fflush(nullptr);
    // _exit skips the exit handlers and static destructors copied from the parent, and with them
    // the flushing of stdio, hence the fflush before it.
    _exit(status);
  }
  const int forkError = errno;
  close(in);
  close(out);
  if (m_pid < 0) return "fork: " + Reason(forkError);
  // Also here, so that the group exists before any kill of it.
  setpgid(m_pid, m_pid);
  return "";
}

Process::~Process() {
  if (Running()) {
    // The negative pid reaches the whole group, so helpers the child started, such as a sleep
    // behind a shell, end with it. The wait then collects the child, which would otherwise stay as
    // a zombie.
    kill(-m_pid, SIGKILL);
    if (!WaitExit(milliseconds(5000))) kill(m_pid, SIGKILL);
  }
  if (m_report >= 0) close(m_report);
}

std::optional<int> Process::WaitExit(milliseconds timeout) {
  // waitpid hands out a status once, so it is kept and later calls return it at once.
  if (m_status || m_pid <= 0 || m_lost) return m_status;
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    int status = 0;
    // WNOHANG returns 0 while the child runs. The deadline is checked after this, so a timeout of
    // 0 still looks once, which Running relies on.
    const pid_t ended = waitpid(m_pid, &status, WNOHANG);
    if (ended == m_pid) {
      // An exit with 3 gives 3, an end by SIGTERM gives -15, so the sign tells the two apart.
      m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
      return m_status;
    }
    if (ended < 0 && errno != EINTR) {
      m_failure = "waiting for " + m_name + ": " + Reason(errno);
      m_lost = true;
      return std::nullopt;
    }
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(milliseconds(5));
  }
}

// WaitExit comes before m_lost is read, because that very call may set it.
bool Process::Running() { return m_pid > 0 && !WaitExit(milliseconds(0)) && !m_lost; }

void Process::Signal(int signal) {
  if (Running()) kill(m_pid, signal);
}

std::optional<std::string> Process::ReadLine(milliseconds timeout) {
  if (m_report < 0) {
    if (m_failure.empty()) m_failure = m_name + " has no report descriptor";
    return std::nullopt;
  }
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    // Looked for before the time is checked, so a buffered line needs no wait: if one read brings
    // "17\n18\n", the first call returns 17 and the next finds 18 here.
    if (const auto end = m_reported.find('\n'); end != std::string::npos) {
      std::string line = m_reported.substr(0, end);
      m_reported.erase(0, end + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      m_failure = m_name + " wrote no line within " + std::to_string(timeout.count()) + " ms";
      return std::nullopt;
    }
    pollfd watch{m_report, POLLIN, 0};
    const int ready = poll(&watch, 1, static_cast<int>(left));
    if (ready < 0 && errno != EINTR) {
      m_failure = "waiting for " + m_name + " to write: " + Reason(errno);
      return std::nullopt;
    }
    if (ready <= 0) continue;
    char buffer[256];
    const ssize_t got = read(m_report, buffer, sizeof buffer);
    // No writer is left. A last piece without a line break stays in m_reported and is not
    // returned.
    if (got == 0) {
      m_failure = m_name + " closed its report descriptor without a line";
      return std::nullopt;
    }
    if (got < 0 && errno != EINTR && errno != EAGAIN) {
      m_failure = "reading from " + m_name + ": " + Reason(errno);
      return std::nullopt;
    }
    if (got > 0) m_reported.append(buffer, static_cast<std::size_t>(got));
  }
}

RunResult Run(const std::vector<std::string>& argv, const Environment& env, milliseconds timeout) {
  RunResult result;
  const std::string command = argv.empty() ? std::string() : argv.front();
  std::string name = (std::filesystem::temp_directory_path() / "k52-run-XXXXXX").string();
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    result.failure = "mkstemp for the output of " + command + ": " + Reason(errno);
    return result;
  }
  // mkstemp has made the file under a unique name; the child opens it again by that name.
  close(fd);
  {
    // The block ends the process before the file is read: a child that ran out of time is killed
    // by the destructor, and what it wrote until then is still gathered.
    Process process(argv, env, {.output = name});
    result.status = process.WaitExit(timeout);
    // A start or wait failure comes first, since it also leaves the status empty and would
    // otherwise read as a timeout.
    if (!process.Failure().empty()) {
      result.failure = process.Failure();
    } else if (!result.status) {
      result.failure = command + " did not end within " + std::to_string(timeout.count()) + " ms";
    } else if (*result.status < 0) {
      result.failure = command + " was ended by signal " + std::to_string(-*result.status);
    } else if (*result.status > 0) {
      result.failure = command + " exited with " + std::to_string(*result.status);
    }
  }
  std::ifstream in(name);
  std::stringstream text;
  text << in.rdbuf();
  result.output = text.str();
  std::filesystem::remove(name);
  if (!result.failure.empty() && !result.output.empty()) result.failure += ": " + result.output;
  return result;
}

}  // namespace k52::test

#include "child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>

namespace k52::settings::testing {
namespace {

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Fields travel as "<length>:<bytes>".
std::string Encode(const std::vector<std::string>& fields) {
  std::string out;
  for (const std::string& field : fields) out += std::to_string(field.size()) + ":" + field;
  return out;
}

bool Decode(const std::string& in, std::vector<std::string>& fields) {
  std::size_t pos = 0;
  while (pos < in.size()) {
    const std::size_t colon = in.find(':', pos);
    if (colon == std::string::npos) return false;
    const std::size_t length = std::stoul(in.substr(pos, colon - pos));
    if (colon + 1 + length > in.size()) return false;
    fields.push_back(in.substr(colon + 1, length));
    pos = colon + 1 + length;
  }
  return true;
}

std::string Failed(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool WriteProcFile(const char* path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  return static_cast<bool>(out.flush());
}

}  // namespace

ChildReport RunInChild(const std::function<std::vector<std::string>()>& body) {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {};
  const pid_t pid = ::fork();
  if (pid < 0) return {};
  if (pid == 0) {
    ::close(pipeFds[0]);
    const bool sent = WriteAll(pipeFds[1], Encode(body()));
    ::_exit(sent ? 0 : 1);
  }
  ::close(pipeFds[1]);
  std::string received;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    received.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipeFds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  ChildReport report;
  report.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && Decode(received, report.fields);
  return report;
}

bool KilledInChild(const std::function<void()>& body) {
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    body();
    ::_exit(0);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

std::string BecomeUnprivileged(const std::string& folder) {
  if (::geteuid() == 0) {
    if (::setgroups(0, nullptr) != 0) return Failed("setgroups");
    if (::setresgid(kUnprivilegedId, kUnprivilegedId, kUnprivilegedId) != 0) return Failed("setresgid");
    if (::setresuid(kUnprivilegedId, kUnprivilegedId, kUnprivilegedId) != 0) return Failed("setresuid");
  }
  if (::access(folder.c_str(), X_OK) != 0) {
    return Failed(("the unprivileged user cannot reach " + folder + " (set TMPDIR to a folder all may search)").c_str());
  }
  return {};
}

std::string EnterPrivateMounts() {
  if (::unshare(CLONE_NEWNS) != 0) {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (errno != EPERM || ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
      return Failed("no private mount namespace (unshare)");
    }
    if (!WriteProcFile("/proc/self/setgroups", "deny") ||
        !WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
      return Failed("user namespace id maps");
    }
  }
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return Failed("mount private /");
  return {};
}

std::string MountTmpfs(const std::string& folder, const std::string& options) {
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) return Failed("mount tmpfs");
  return {};
}

std::string RemountReadOnly(const std::string& folder) {
  if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) return Failed("bind mount");
  if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
    return Failed("read-only remount");
  }
  return {};
}

}  // namespace k52::settings::testing

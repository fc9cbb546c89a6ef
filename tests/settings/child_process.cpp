/*
 * Runs a test body in a child process and brings its strings back: the child writes them encoded
 * to its standard output, which goes to a file in a temporary folder, and the parent decodes that
 * file once the child has ended. The remaining helpers change the calling process itself, its user
 * or its mounts, and so belong inside such a body. They report an empty string on success and
 * otherwise the step that failed with the text of errno.
 */
#include "tests/settings/child_process.h"

#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <optional>

#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/temp_folder.h"

namespace k52::settings::testing {
namespace {

// Long enough for any child step on a loaded machine; only a hung child meets it.
constexpr std::chrono::milliseconds kChildTime(120000);

// Carries on after a short write and retries one interrupted by a signal. A write of 0 bytes
// counts as failure, since repeating it might never end.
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
  // The length lets a field hold colons itself: {"skip", "a:b"} becomes "4:skip3:a:b", and an
  // empty field is "0:".
  std::string out;
  for (const std::string& field : fields) out += std::to_string(field.size()) + ":" + field;
  return out;
}

// False when the text ends inside a field: in "4:skip3:a" the second field needs 11 bytes in all
// and there are 9. Fields read before the cut stay in `fields`, and empty input is a valid report
// of no fields.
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
  // The flush makes the kernel's answer to the write show in the stream's state before it is
  // tested.
  return static_cast<bool>(out.flush());
}

}  // namespace

ChildReport RunInChild(const std::function<std::vector<std::string>()>& body) {
  test::TempFolder folder("k52-child");
  const std::filesystem::path output = folder / "report";
  ChildReport report;
  test::Process child([&] { return WriteAll(STDOUT_FILENO, Encode(body())) ? 0 : 1; }, {.output = output});
  const std::optional<int> status = child.WaitExit(kChildTime);
  if (!child.Failure().empty()) {
    report.failure = child.Failure();
  } else if (!status) {
    report.failure = "the child did not end within " + std::to_string(kChildTime.count()) + " ms";
  } else if (*status != 0) {
    report.failure = "the child ended with status " + std::to_string(*status);
  } else if (!Decode(test::ReadBytes(output), report.fields)) {
    report.failure = "the child's report is cut short";
  }
  report.ok = report.failure.empty();
  return report;
}

bool KilledInChild(const std::function<void()>& body) {
  test::Process child([&] {
    body();
    return 0;
  });
  // A death by signal is compared as the negative signal number; a wait that yields no status
  // compares unequal, so it gives false.
  return child.WaitExit(kChildTime) == -SIGKILL;
}

std::string BecomeUnprivileged(const std::string& folder) {
  if (::geteuid() == 0) {
    // The order matters: groups first, then the group id, and the user id last, because giving up
    // root also gives up the right to change the other two. Setting the real, effective and saved
    // ids together leaves no way back.
    if (::setgroups(0, nullptr) != 0) return Failed("setgroups");
    if (::setresgid(kUnprivilegedId, kUnprivilegedId, kUnprivilegedId) != 0) return Failed("setresgid");
    if (::setresuid(kUnprivilegedId, kUnprivilegedId, kUnprivilegedId) != 0) return Failed("setresuid");
  }
  if (::access(folder.c_str(), X_OK) != 0) {
    return Failed(
        ("the unprivileged user cannot reach " + folder + " (set TMPDIR to a folder all may search)").c_str());
  }
  return {};
}

std::string EnterPrivateMounts() {
  if (::unshare(CLONE_NEWNS) != 0) {
    // Read before the second unshare, since inside a new user namespace without maps these calls
    // no longer return the outer ids.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (errno != EPERM || ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
      return Failed("no private mount namespace (unshare)");
    }
    // The kernel lets an unprivileged process write gid_map only after setgroups is denied. Each
    // map covers one id: "0 1000 1" makes outer user 1000 root inside.
    if (!WriteProcFile("/proc/self/setgroups", "deny") ||
        !WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
      return Failed("user namespace id maps");
    }
  }
  // A new namespace inherits shared propagation, so without this later mounts could spread to the
  // parent's namespace.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return Failed("mount private /");
  return {};
}

std::string MountTmpfs(const std::string& folder, const std::string& options) {
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) return Failed("mount tmpfs");
  return {};
}

std::string RemountReadOnly(const std::string& folder) {
  // The folder must be a mount point before it can be remounted; MS_BIND in the second call then
  // limits read-only to this mount and leaves the filesystem beneath writable elsewhere.
  if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) return Failed("bind mount");
  if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
    return Failed("read-only remount");
  }
  return {};
}

}  // namespace k52::settings::testing

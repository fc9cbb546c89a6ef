#pragma once
// Running a piece of a test in a forked child, where it may give up root or
// enter a private mount namespace without touching the test process.

#include <functional>
#include <string>
#include <vector>

namespace k52::settings::testing {

// What the child's body returned; `ok` is false when the child crashed,
// hung or exited without reporting, and `failure` says which.
struct ChildReport {
  bool ok = false;
  std::vector<std::string> fields;
  std::string failure;
};

ChildReport RunInChild(const std::function<std::vector<std::string>()>& body);

// Runs `body` in a forked child; true when the child ended by SIGKILL.
bool KilledInChild(const std::function<void()>& body);

// The unprivileged user whose file permissions bind (nobody).
inline constexpr unsigned kUnprivilegedId = 65534;

// In a child: as root, become `kUnprivilegedId`; otherwise stay, being
// unprivileged already. Empty on success, else why not (one reason being
// that the user cannot reach `folder`, where the test's files are).
std::string BecomeUnprivileged(const std::string& folder);

// In a child: a private mount namespace, so that mounts made next vanish
// with the child. Unprivileged callers get a user namespace in which they
// are root. Empty on success, else why not.
std::string EnterPrivateMounts();

// After EnterPrivateMounts: `folder` covered by a fresh tmpfs of the given
// options ("size=16k"), or bind-mounted onto itself read-only.
std::string MountTmpfs(const std::string& folder, const std::string& options);
std::string RemountReadOnly(const std::string& folder);

// How a child body reports a skip: fields {kSkip, reason}.
inline constexpr char kSkip[] = "skip";

}  // namespace k52::settings::testing

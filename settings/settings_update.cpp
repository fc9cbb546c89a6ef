#include "settings/settings_update.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "settings/atomic_write.h"
#include "settings/file_read.h"
#include "settings/protected_links.h"
#include "settings/temporary_files.h"
#include "settings/unique_fd.h"

namespace k52::settings {
namespace {

// Without read permission on the folder it can still be used as a path to
// create and rename in, only not locked.
UniqueFd OpenFolder(const std::filesystem::path& folder) {
  UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.Valid() && errno == EACCES) fd.Reset(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  return fd;
}

// The settings file's owner, or the running user where there is no file.
uid_t FileOwner(int dirFd, const std::string& name) {
  struct stat st {};
  return ::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 ? st.st_uid : ::geteuid();
}

}  // namespace

bool UpdateSettingsFile(const std::filesystem::path& path, const SettingsEdit& edit, LockPatience& patience) {
  if (path.empty() || !path.has_filename()) return false;
  const std::optional<std::filesystem::path> target = FollowProtectedLinks(path);
  if (!target || !target->has_filename()) return false;
  const std::filesystem::path folder = target->parent_path();
  const std::string name = target->filename().string();

  const UniqueFd dir = OpenFolder(folder);
  if (!dir.Valid()) return false;
  if (patience.Lock(dir.Get())) RemoveLeftoverTemporaries(dir.Get(), name, FileOwner(dir.Get(), name));

  const FileContents current = ReadSettingsFile(dir.Get(), name.c_str());
  if (current.state == FileState::kUnusable) return false;
  const bool exists = current.state == FileState::kRead;
  const std::optional<std::string> next = edit(exists ? &current.bytes : nullptr);
  if (!next) return false;
  if (!exists) return ReplaceFileContents(dir.Get(), name, *next, nullptr);
  if (*next == current.bytes) return true;

  // Opening for writing is the check that the file may be written at all:
  // the rename below needs only the folder's permission.
  const UniqueFd writable(::openat(dir.Get(), name.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
  ExistingFile existing{writable.Get(), {}, current.bytes};
  if (!writable.Valid() || ::fstat(writable.Get(), &existing.status) != 0 ||
      !S_ISREG(existing.status.st_mode)) {
    return false;
  }
  return ReplaceFileContents(dir.Get(), name, *next, &existing);
}

}  // namespace k52::settings

#include "settings/settings_update.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "settings/atomic_write.h"
#include "settings/file_read.h"
#include "settings/folder_lock.h"
#include "settings/unique_fd.h"

namespace k52::settings {
namespace {

std::filesystem::path ResolvedTarget(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::canonical(path, error);
  return error ? path : resolved;
}

// Without read permission on the folder it can still be used as a path to
// create and rename in, only not locked.
UniqueFd OpenFolder(const std::filesystem::path& folder) {
  UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.Valid() && errno == EACCES) fd.Reset(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  return fd;
}

}  // namespace

bool UpdateSettingsFile(const std::filesystem::path& path, const SettingsEdit& edit) {
  if (path.empty() || !path.has_filename()) return false;
  const std::filesystem::path target = ResolvedTarget(path);
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  const std::string name = target.filename().string();

  const UniqueFd dir = OpenFolder(folder);
  if (!dir.Valid()) return false;
  LockFolder(dir.Get());

  const FileContents current = ReadSettingsFile(dir.Get(), name.c_str());
  if (current.state == FileState::kUnusable) return false;
  const bool exists = current.state == FileState::kRead;
  const std::optional<std::string> next = edit(exists ? &current.bytes : nullptr);
  if (!next) return false;
  if (!exists) return ReplaceFileContents(dir.Get(), name, *next, nullptr);
  if (*next == current.bytes) return true;

  // Opening for writing is the check that the file may be written at all:
  // the rename below needs only the folder's permission.
  const UniqueFd writable(::openat(dir.Get(), name.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK));
  ExistingFile existing{writable.Get(), {}, current.bytes};
  if (!writable.Valid() || ::fstat(writable.Get(), &existing.status) != 0 ||
      !S_ISREG(existing.status.st_mode)) {
    return false;
  }
  return ReplaceFileContents(dir.Get(), name, *next, &existing);
}

}  // namespace k52::settings

#include "settings/settings_update.h"

#include <memory>

#include "settings/atomic_write.h"
#include "settings/file_ops.h"

namespace k52::settings {

bool UpdateSettingsFile(const std::filesystem::path& path, const SettingsEdit& edit, LockPatience& patience) {
  if (path.empty() || !path.has_filename()) return false;
  const std::unique_ptr<SettingsFolder> folder = OpenSettingsFolder(path);
  if (!folder) return false;
  const bool locked = folder->Lock(patience.Deadline());
  patience.Record(locked);
  // Without the lock another writer may be at work, and what looks left
  // over may be its new file.
  if (locked) folder->RemoveLeftovers();

  const FileContents current = folder->Read();
  if (current.state == FileState::kUnusable) return false;
  const bool exists = current.state == FileState::kRead;
  const std::optional<std::string> next = edit(exists ? &current.bytes : nullptr);
  if (!next) return false;
  if (!exists) return ReplaceFileContents(*folder, *next, nullptr, {});
  if (*next == current.bytes) return true;

  // Opening for writing is the check that the file may be written at all:
  // replacing it needs only the folder's permission.
  const std::unique_ptr<OpenFile> writable = folder->OpenExisting();
  if (!writable) return false;
  return ReplaceFileContents(*folder, *next, writable.get(), current.bytes);
}

}  // namespace k52::settings

#pragma once
// One update of the settings file: lock, clear away leftovers, read, edit,
// store (a new file moved into place, or the file rewritten in place). The
// same steps on every system, over the file calls of file_ops.h.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "settings/folder_lock.h"

namespace k52::settings {

// The new contents for the current ones (null when the file is missing), or
// nullopt to give up without changing anything.
using SettingsEdit = std::function<std::optional<std::string>(const std::string* current)>;

// Applies `edit` to the file at `path` under the file's lock (the folder's
// on POSIX, a named mutex on Windows), waited for as `patience` allows,
// after clearing away what killed writes left behind. A symbolic link is
// followed and its target updated: on POSIX where the kernel's rule for
// links in folders open to all allows (protected_links.h). Contents
// equal to the current ones leave the file untouched. False, with nothing
// created or changed, where the folder is missing, a link may not be
// followed, the file is unusable or not writable, or the new contents cannot
// be stored.
bool UpdateSettingsFile(const std::filesystem::path& path, const SettingsEdit& edit, LockPatience& patience);

}  // namespace k52::settings

#pragma once
// One update of the settings file: read, edit, store.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace k52::settings {

// The new contents for the current ones (null when the file is missing), or
// nullopt to give up without changing anything.
using SettingsEdit = std::function<std::optional<std::string>(const std::string* current)>;

// Applies `edit` to the file at `path` under the folder's lock. A symbolic
// link is followed and its target updated. Contents equal to the current
// ones leave the file untouched. False, with nothing created or changed,
// where the folder is missing, the file is unusable or not writable, or the
// new contents cannot be stored.
bool UpdateSettingsFile(const std::filesystem::path& path, const SettingsEdit& edit);

}  // namespace k52::settings

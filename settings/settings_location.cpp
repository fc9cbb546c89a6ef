#include "settings/settings_location.h"

#include <cstdlib>
#include <optional>

#include "settings/profile.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "settings/file_read.h"
#include "settings/protected_links.h"
#endif

namespace k52::settings {
#ifndef _WIN32
namespace {

std::filesystem::path AbsoluteOrEmpty(const char* value) {
  if (value == nullptr) return {};
  std::filesystem::path path(value);
  return path.is_absolute() ? path : std::filesystem::path();
}

// Asked with the effective ids, as the saving will be done.
bool MayAccess(const std::filesystem::path& path, int mode) {
  return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

bool MaySaveBeside(const std::filesystem::path& file) {
  std::error_code error;
  const bool exists = std::filesystem::exists(file, error);
  if (exists && MayAccess(file, W_OK)) return true;
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  return MayAccess(folder, W_OK | X_OK);
}

// The file at `path`, reached only through links that may be followed.
FileContents ReadThroughLinks(const std::filesystem::path& path) {
  if (path.empty()) return {FileState::kMissing, {}};
  const std::optional<std::filesystem::path> target = FollowProtectedLinks(path);
  if (!target) return {FileState::kUnusable, {}};
  return ReadSettingsFile(AT_FDCWD, target->c_str());
}

}  // namespace

FileContents ReadSettingsAt(const SettingsLocation& location) {
  FileContents file = ReadThroughLinks(location.file);
  if (file.state == FileState::kMissing && !location.startingValues.empty()) {
    file = ReadThroughLinks(location.startingValues);
  }
  return file;
}

std::string StartingContents(const SettingsLocation& location) {
  if (location.startingValues.empty()) return {};
  FileContents file = ReadThroughLinks(location.startingValues);
  return file.state == FileState::kRead ? std::move(file.bytes) : std::string();
}

bool MakeSettingsFolder(const SettingsLocation& location) {
  if (!location.createFolder || !location.file.has_parent_path()) return true;
  // Private, as the user's configuration folders are; only what is missing.
  std::filesystem::path partial;
  for (const std::filesystem::path& part : location.file.parent_path()) {
    partial /= part;
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

std::filesystem::path UserSettingsFolder(const char* xdgConfigHome, const char* home) {
  std::filesystem::path base = AbsoluteOrEmpty(xdgConfigHome);
  if (base.empty()) {
    const std::filesystem::path homeFolder = AbsoluteOrEmpty(home);
    if (homeFolder.empty()) return {};
    base = homeFolder / ".config";
  }
  return base / "k52shuttlenavigate";
}

SettingsLocation ChooseSettingsLocation(const std::filesystem::path& besideExecutable,
                                        const std::filesystem::path& userFolder) {
  if (besideExecutable.empty() || userFolder.empty() || MaySaveBeside(besideExecutable)) {
    return {besideExecutable, {}, false};
  }
  SettingsLocation location{userFolder / kSettingsFileName, {}, true};
  if (MayAccess(besideExecutable, R_OK)) location.startingValues = besideExecutable;
  return location;
}

SettingsLocation SettingsLocationForRunningExecutable() {
  return ChooseSettingsLocation(SettingsPathForRunningExecutable(),
                                UserSettingsFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
}
#else
SettingsLocation SettingsLocationForRunningExecutable() { return {SettingsPathForRunningExecutable(), {}, false}; }
#endif

}  // namespace k52::settings

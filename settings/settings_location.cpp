#include "settings/settings_location.h"

#include <cstdlib>

#include "settings/profile.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace k52::settings {
namespace {

std::filesystem::path AbsoluteOrEmpty(const char* value) {
  if (value == nullptr) return {};
  std::filesystem::path path(value);
  return path.is_absolute() ? path : std::filesystem::path();
}

FileContents ReadIfNamed(const std::filesystem::path& path) {
  return path.empty() ? FileContents{FileState::kMissing, {}} : ReadSettingsFile(path);
}

#ifndef _WIN32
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
#endif

}  // namespace

FileContents ReadSettingsAt(const SettingsLocation& location) {
  FileContents file = ReadIfNamed(location.file);
  if (file.state == FileState::kMissing && !location.startingValues.empty()) {
    file = ReadIfNamed(location.startingValues);
  }
  return file;
}

std::string StartingContents(const SettingsLocation& location) {
  if (location.startingValues.empty()) return {};
  FileContents file = ReadIfNamed(location.startingValues);
  return file.state == FileState::kRead ? std::move(file.bytes) : std::string();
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

#ifndef _WIN32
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
// Windows keeps the file beside the executable, as it always has.
bool MakeSettingsFolder(const SettingsLocation& location) { return !location.createFolder; }

SettingsLocation SettingsLocationForRunningExecutable() { return {SettingsPathForRunningExecutable(), {}, false}; }
#endif

}  // namespace k52::settings

/*
 * Picks the settings file for a run, reads it and prepares its folder. ChooseSettingsLocation
 * probes the file beside the executable and its folder with the effective user's rights, and hands
 * over to InUserFolder where the policy or those rights rule that place out. The SettingsLocation
 * it returns then steers the rest: ReadSettingsAt and StartingContents take the starting values
 * from it, and MakeSettingsFolder creates folders only where it asks for them.
 */
#include "settings/settings_location.h"

#include <cstdlib>

#include "settings/profile.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "settings/home_folder.h"
#endif

namespace k52::settings {
namespace {

// An empty string ends up as the empty path too, since an empty path is not absolute.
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

bool MayCreateIn(const std::filesystem::path& file) {
  // Adding a file takes both write and search permission on the folder; a bare file name has no
  // parent path, so the current folder is asked instead.
  return MayAccess(file.has_parent_path() ? file.parent_path() : ".", W_OK | X_OK);
}

// What stands beside the executable under the settings file's name, its
// links followed.
enum class Beside { kNothing, kOwnFile, kOtherFile, kNotAFile };

Beside WhatIsBeside(const std::filesystem::path& file) {
  struct stat st {};
  // stat follows links, so a link to a missing target counts as nothing there. Any other failure,
  // such as a folder that may not be searched, counts as kNotAFile, which the portable choice
  // turns away from when there is a user folder.
  if (::stat(file.c_str(), &st) != 0) return errno == ENOENT ? Beside::kNothing : Beside::kNotAFile;
  if (!S_ISREG(st.st_mode)) return Beside::kNotAFile;
  return st.st_uid == ::geteuid() ? Beside::kOwnFile : Beside::kOtherFile;
}

SettingsLocation InUserFolder(const std::filesystem::path& besideExecutable, Beside beside,
                              const std::filesystem::path& userFolder) {
  // Without a user folder the path must stay empty: appending the name to an empty path would give
  // a file in the current folder.
  SettingsLocation location{userFolder.empty() ? std::filesystem::path() : userFolder / kSettingsFileName, {}, true};
  if (beside != Beside::kNothing && beside != Beside::kNotAFile && MayAccess(besideExecutable, R_OK)) {
    location.startingValues = besideExecutable;
  }
  return location;
}
#endif

}  // namespace

SettingsPolicy BuiltSettingsPolicy() {
#if defined(K52_SETTINGS_IN_USER_FOLDER) && !defined(_WIN32)
  return SettingsPolicy::kUserFolder;
#else
  return SettingsPolicy::kPortable;
#endif
}

FileContents ReadSettingsAt(const SettingsLocation& location) {
  FileContents file = ReadIfNamed(location.file);
  // Only a missing file falls back; an unusable one is returned as it is, so that starting values
  // do not pass for the current settings.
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
    // The walk begins at the first part of the path, so folders that already exist are met on the
    // way and answer with EEXIST.
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

SettingsLocation ChooseSettingsLocation(const std::filesystem::path& besideExecutable,
                                        const std::filesystem::path& userFolder, SettingsPolicy policy) {
  const SettingsLocation here{besideExecutable, {}, false};
  if (besideExecutable.empty()) return here;
  const Beside beside = WhatIsBeside(besideExecutable);
  // Decided before the test for an empty user folder, so this policy never falls back to saving
  // beside the executable.
  if (policy == SettingsPolicy::kUserFolder) return InUserFolder(besideExecutable, beside, userFolder);
  if (userFolder.empty()) return here;
  switch (beside) {
    case Beside::kNothing:
      if (MayCreateIn(besideExecutable)) return here;
      break;
    case Beside::kOwnFile:
      if (MayAccess(besideExecutable, W_OK) || MayCreateIn(besideExecutable)) return here;
      break;
    case Beside::kOtherFile:
    case Beside::kNotAFile:
      break;
  }
  return InUserFolder(besideExecutable, beside, userFolder);
}

std::filesystem::path UserSettingsFolderFromEnvironment() {
  return UserSettingsFolder(std::getenv("XDG_CONFIG_HOME"), HomeFolder(std::getenv("HOME")).c_str());
}

SettingsLocation SettingsLocationForRunningExecutable() {
  return ChooseSettingsLocation(SettingsPathForRunningExecutable(), UserSettingsFolderFromEnvironment(),
                                BuiltSettingsPolicy());
}
#else
// Windows keeps the file beside the executable, as it always has.
bool MakeSettingsFolder(const SettingsLocation& location) { return !location.createFolder; }

SettingsLocation SettingsLocationForRunningExecutable() { return {SettingsPathForRunningExecutable(), {}, false}; }
#endif

}  // namespace k52::settings

#pragma once
// Which "K52Shattle.ini" a run uses. Beside the executable wherever this user
// may save there (the portable case); in the user's own configuration folder
// where the executable's folder is not theirs to write, as in a packaged
// install. No Qt here.

#include <filesystem>
#include <string>

#include "settings/file_read.h"

namespace k52::settings {

struct SettingsLocation {
  // The file that is read and written.
  std::filesystem::path file;
  // A file read for the starting values while `file` does not exist yet, and
  // copied into it by the first save; empty when there is none.
  std::filesystem::path startingValues;
  // Whether the first save creates the missing folders of `file`.
  bool createFolder = false;
};

// The folder that holds the user's own settings file:
// $XDG_CONFIG_HOME/k52shuttlenavigate, or $HOME/.config/k52shuttlenavigate
// where XDG_CONFIG_HOME is unset, empty or relative. Empty without an
// absolute HOME either. The arguments are the variables' values (null: unset).
std::filesystem::path UserSettingsFolder(const char* xdgConfigHome, const char* home);

// The location for the settings file `besideExecutable`: that file itself
// where this process may create it in its folder or may write the existing
// one; else "K52Shattle.ini" in `userFolder`, starting from the file beside
// the executable while that is readable. With no user folder it stays beside
// the executable, where saving then fails as it always has. Not on Windows.
SettingsLocation ChooseSettingsLocation(const std::filesystem::path& besideExecutable,
                                        const std::filesystem::path& userFolder);

// The settings as a run sees them: the file, or the starting values while
// there is no file yet.
FileContents ReadSettingsAt(const SettingsLocation& location);
// What the first save starts from: the starting values' bytes, or nothing.
std::string StartingContents(const SettingsLocation& location);
// Creates the missing folders of the file, each private to the user, where
// the location asks for it. False when one could not be made.
bool MakeSettingsFolder(const SettingsLocation& location);

// The choice for the running executable and this process's environment. On
// Windows the file beside the executable, always.
SettingsLocation SettingsLocationForRunningExecutable();

}  // namespace k52::settings

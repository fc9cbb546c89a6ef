#pragma once
// Which "K52Shattle.ini" a run uses. Beside the executable wherever this user
// may save there (the portable case); in the user's own configuration folder
// where the executable's folder or the file there is not theirs to write, as
// in a packaged install, and always in a build made for a package. No Qt here.

#include <filesystem>
#include <string>

#include "settings/file_read.h"

namespace k52::settings {

struct SettingsLocation {
  // The file that is read and written; empty where there is none to write.
  std::filesystem::path file;
  // A file read for the starting values while `file` does not exist yet, and
  // copied into it by the first save; empty when there is none.
  std::filesystem::path startingValues;
  // Whether the first save creates the missing folders of `file`.
  bool createFolder = false;
};

enum class SettingsPolicy {
  // Beside the executable wherever this user may save there (the portable
  // rule, and Windows' only one).
  kPortable,
  // In the user's configuration folder always, root included: a build that
  // goes into a package, whose folder is the system's. A file beside the
  // executable still gives the starting values, and is never written.
  kUserFolder,
};

// The policy this build was made with: kUserFolder where the CMake option
// K52_SETTINGS_IN_USER_FOLDER is on (never on Windows).
SettingsPolicy BuiltSettingsPolicy();

// The folder that holds the user's own settings file:
// $XDG_CONFIG_HOME/k52shuttlenavigate, or $HOME/.config/k52shuttlenavigate
// where XDG_CONFIG_HOME is unset, empty or relative. Empty without an
// absolute HOME either. The arguments are the variables' values (null: unset).
std::filesystem::path UserSettingsFolder(const char* xdgConfigHome, const char* home);

// The location for the settings file `besideExecutable`. Portable: that file
// itself where this process may create it in its folder, or where it is a
// regular file of this user's that this process may write or whose folder
// it may write in (a file the user made read-only keeps its values unsaved);
// else "K52Shattle.ini" in `userFolder`, starting from the file beside the
// executable where that is a regular file this process may read. So a file
// of another user's, or anything there that is not a regular file, sends the
// saves to the user's folder. With no user folder it stays beside the
// executable, where saving then fails as it always has. kUserFolder: the
// user's folder always (no file to write without one), starting as above.
// Not on Windows.
SettingsLocation ChooseSettingsLocation(const std::filesystem::path& besideExecutable,
                                        const std::filesystem::path& userFolder,
                                        SettingsPolicy policy = SettingsPolicy::kPortable);

// UserSettingsFolder of this process's environment, the home folder taken
// from the password database where HOME is unset or not absolute. Not on
// Windows.
std::filesystem::path UserSettingsFolderFromEnvironment();

// The settings as a run sees them: the file, or the starting values while
// there is no file yet.
FileContents ReadSettingsAt(const SettingsLocation& location);
// What the first save starts from: the starting values' bytes, or nothing.
std::string StartingContents(const SettingsLocation& location);
// Creates the missing folders of the file, each private to the user, where
// the location asks for it. False when one could not be made.
bool MakeSettingsFolder(const SettingsLocation& location);

// The choice for the running executable, this process's environment and the
// built policy. On Windows the file beside the executable, always.
SettingsLocation SettingsLocationForRunningExecutable();

}  // namespace k52::settings

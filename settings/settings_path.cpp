#include "settings/profile.h"
#include "settings/running_executable.h"

namespace k52::settings {

std::filesystem::path SettingsPathBeside(const std::filesystem::path& executable) {
  return executable.parent_path() / kSettingsFileName;
}

std::filesystem::path SettingsPathForRunningExecutable() {
  // Without an executable there is no folder to name, and the empty path
  // makes every read give its default and every write fail.
  const std::filesystem::path executable = RunningExecutable();
  if (executable.empty()) return {};
  return SettingsPathBeside(executable);
}

}  // namespace k52::settings

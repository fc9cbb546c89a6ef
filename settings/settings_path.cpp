#include "base/running_executable.h"
#include "settings/profile.h"

namespace k52::settings {

std::filesystem::path SettingsPathBeside(const std::filesystem::path& executable) {
  return executable.parent_path() / kSettingsFileName;
}

std::filesystem::path SettingsPathForRunningExecutable() {
  // Without an executable there is no folder to name, and the empty path
  // makes every read give its default and every write fail.
  const std::filesystem::path executable = base::RunningExecutable();
  if (executable.empty()) return {};
  return SettingsPathBeside(executable);
}

}  // namespace k52::settings

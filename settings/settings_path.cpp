#include <system_error>

#include "settings/profile.h"

namespace k52::settings {

std::filesystem::path SettingsPathBeside(const std::filesystem::path& executable) {
  return executable.parent_path() / kSettingsFileName;
}

std::filesystem::path SettingsPathForRunningExecutable() {
  // The kernel's link names the executable itself, whatever name or symbolic
  // link it was started by. Without /proc there is no folder to name, and the
  // empty path makes every read give its default and every write fail.
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !executable.is_absolute()) return {};
  return SettingsPathBeside(executable);
}

}  // namespace k52::settings

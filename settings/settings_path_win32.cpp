#include "settings/module_path_win32.h"
#include "settings/profile.h"

namespace k52::settings {

namespace win32 {

std::wstring RunningExecutablePath(std::size_t firstUnits) {
  std::wstring executable(firstUnits, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, executable.data(),
                                         static_cast<DWORD>(executable.size()));
    if (n == 0) return {};
    if (n < executable.size()) {
      executable.resize(n);
      return executable;
    }
    // The longest path Windows knows is 32767 units.
    if (executable.size() > 0x8000) return {};
    executable.resize(executable.size() * 2);
  }
}

}  // namespace win32

std::filesystem::path SettingsPathBeside(const std::filesystem::path& executable) {
  return executable.parent_path() / kSettingsFileName;
}

std::filesystem::path SettingsPathForRunningExecutable() {
  // A failure leaves the empty path, for which every read gives its default
  // and every write fails.
  const std::wstring executable = win32::RunningExecutablePath();
  if (executable.empty()) return {};
  return SettingsPathBeside(executable);
}

}  // namespace k52::settings

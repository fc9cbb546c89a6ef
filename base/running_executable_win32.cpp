/*
 * Asks Windows for the executable's path and doubles the buffer until the answer fits; a result as
 * long as the buffer means the path was cut.
 */
#include "base/module_path_win32.h"
#include "base/running_executable.h"

namespace k52::base {

namespace win32 {

std::wstring RunningExecutablePath(std::size_t firstUnits) {
  std::wstring executable(firstUnits, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, executable.data(), static_cast<DWORD>(executable.size()));
    if (n == 0) return {};
    if (n < executable.size()) {
      executable.resize(n);
      return executable;
    }
    // The longest path Windows knows is 32767 units.
    if (executable.size() > 0x8000) return {};
    // From 260 units, seven doublings reach 33280, the last size tried.
    executable.resize(executable.size() * 2);
  }
}

}  // namespace win32

std::filesystem::path RunningExecutable() { return win32::RunningExecutablePath(); }

}  // namespace k52::base

#include "platform/help.h"

#include <system_error>

#include "platform/win32/win32_api.h"
#include "platform/win32/help_file.h"

namespace k52::platform {

// Windows has no desktop viewer for the old help format of its own; the help
// file goes to WinHelpW, which reads the path as data and runs no command.
bool OpenHelpFile(const std::filesystem::path& helpFile) {
  return HelpFileOpens(helpFile) && ::WinHelpW(nullptr, helpFile.c_str(), HELP_CONTENTS, 0) != FALSE;
}

bool HelpFileOpens(const std::filesystem::path& helpFile) {
  std::error_code error;
  if (!helpFile.is_absolute() || !std::filesystem::is_regular_file(helpFile, error)) return false;
  HANDLE file = ::CreateFileW(helpFile.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(file);
  return true;
}

}  // namespace k52::platform

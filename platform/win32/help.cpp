/*
 * Tests a help file by a trial open for reading, closed again at once.
 */
#include "platform/common/help.h"

#include "platform/win32/win32_api.h"
#include "platform/win32/help_file.h"

namespace k52::platform {

bool HelpFileOpens(const std::filesystem::path& helpFile) {
  if (!HelpFileIsThere(helpFile)) return false;
  // Sharing everything keeps the trial from failing just because another program holds the file
  // open for writing or deletion.
  HANDLE file = ::CreateFileW(helpFile.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(file);
  return true;
}

}  // namespace k52::platform

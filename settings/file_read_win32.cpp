#include "settings/file_win32.h"
#include "settings/file_read.h"

namespace k52::settings {

FileContents ReadSettingsFile(const std::filesystem::path& path) {
  const base::UniqueHandle file = win32::OpenExisting(path, GENERIC_READ);
  if (!file.Valid()) {
    const DWORD error = ::GetLastError();
    // Anything else, a file held open by a program that shares no reading
    // among them, is a file we cannot use.
    return {
        (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) ? FileState::kMissing : FileState::kUnusable,
        {}};
  }
  return win32::ReadOpenFile(file.Get());
}

}  // namespace k52::settings

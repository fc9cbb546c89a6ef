#pragma once
// The Win32 file calls that the settings file needs on Windows, shared by
// its reading and its updating.

#include <windows.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "base/unique_handle_win32.h"
#include "settings/file_read.h"

namespace k52::settings::win32 {

// Opened with every sharing mode, so that this program never stands in the
// way of another that has the file open.
base::UniqueHandle OpenExisting(const std::filesystem::path& path, DWORD access);

// The whole of an open regular file, at most kMaxSettingsFileSize bytes.
FileContents ReadOpenFile(HANDLE file);

// Writes all of `bytes` at `offset`.
bool WriteAllAt(HANDLE file, std::string_view bytes, ULONGLONG offset);

// Makes the file `size` bytes long.
bool SetSize(HANDLE file, ULONGLONG size);

}  // namespace k52::settings::win32

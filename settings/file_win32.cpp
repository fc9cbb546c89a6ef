/*
 * Opens, reads, overwrites and resizes a file through Win32 handles. OpenExisting returns the
 * owning handle; the other calls borrow a raw one and leave closing to its owner. ReadOpenFile
 * reads on from the handle's current position, so it yields the whole file only from a handle
 * still at the start, whereas WriteAllAt names its offset in each call.
 */
#include "settings/file_win32.h"

#include <algorithm>

#include "settings/ini_text.h"

namespace k52::settings::win32 {

base::UniqueHandle OpenExisting(const std::filesystem::path& path, DWORD access) {
  return base::UniqueHandle(::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

FileContents ReadOpenFile(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info{};
  // A nonzero high part means 4 GiB or more, where the low part alone could pass as small: 4 GiB
  // and 10 bytes has a low part of 10.
  if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileInformationByHandle(file, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || info.nFileSizeHigh != 0 ||
      info.nFileSizeLow > kMaxSettingsFileSize) {
    return {FileState::kUnusable, {}};
  }
  // Reads to the end rather than trusting the size, which may change under
  // us; one byte past the limit is enough to know the file is too large.
  std::string bytes;
  bytes.reserve(info.nFileSizeLow);
  char chunk[16 * 1024];
  while (bytes.size() <= kMaxSettingsFileSize) {
    DWORD n = 0;
    if (!::ReadFile(file, chunk, sizeof chunk, &n, nullptr)) return {FileState::kUnusable, {}};
    if (n == 0) break;
    bytes.append(chunk, n);
  }
  if (bytes.size() > kMaxSettingsFileSize) return {FileState::kUnusable, {}};
  return {FileState::kRead, std::move(bytes)};
}

bool WriteAllAt(HANDLE file, std::string_view bytes, ULONGLONG offset) {
  while (!bytes.empty()) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
    DWORD n = 0;
    // A write of zero bytes counts as failure, since the loop would otherwise make no progress and
    // never end.
    if (!::WriteFile(file, bytes.data(), chunk, &n, &at) || n == 0) return false;
    bytes.remove_prefix(n);
    offset += n;
  }
  return true;
}

bool SetSize(HANDLE file, ULONGLONG size) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
  return ::SetFileInformationByHandle(file, FileEndOfFileInfo, &end, sizeof end) != 0;
}

}  // namespace k52::settings::win32

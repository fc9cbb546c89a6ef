#include <windows.h>

#include "settings/atomic_write_win32.h"
#include "settings/file_win32.h"
#include "settings/settings_lock_win32.h"
#include "settings/settings_update.h"

namespace k52::settings {
namespace {

// The file a symbolic link or junction leads to, so that the target is
// updated and the link kept; the path itself where there is no file.
std::filesystem::path ResolvedTarget(const std::filesystem::path& path) {
  const UniqueHandle file = win32::OpenExisting(path, 0);
  if (!file.Valid()) return path;
  std::wstring final(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetFinalPathNameByHandleW(file.Get(), final.data(),
                                                static_cast<DWORD>(final.size()), 0);
    if (n == 0) return path;
    if (n < final.size()) return final.substr(0, n);
    final.resize(n);
  }
}

bool IsFolder(const std::filesystem::path& folder) {
  const DWORD attributes = ::GetFileAttributesW(folder.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

bool UpdateSettingsFile(const std::filesystem::path& path, const SettingsEdit& edit, LockPatience& patience) {
  if (path.empty() || !path.has_filename()) return false;
  const std::filesystem::path target = ResolvedTarget(path);
  if (!IsFolder(target.has_parent_path() ? target.parent_path() : ".")) return false;
  const win32::SettingsLock lock(target, patience.Deadline());
  patience.Record(lock.Held());

  const UniqueHandle reading = win32::OpenExisting(target, GENERIC_READ);
  const DWORD openError = reading.Valid() ? ERROR_SUCCESS : ::GetLastError();
  const bool exists = reading.Valid();
  if (!exists && openError != ERROR_FILE_NOT_FOUND) return false;
  const FileContents current = exists ? win32::ReadOpenFile(reading.Get()) : FileContents{};
  if (current.state == FileState::kUnusable) return false;
  const std::optional<std::string> next = edit(exists ? &current.bytes : nullptr);
  if (!next) return false;
  if (!exists) return win32::ReplaceFileContents(target, *next, nullptr);
  if (*next == current.bytes) return true;

  // A read-only file is not ours to change, whoever we run as (Wine lets
  // root open one for writing).
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return false;
  }
  // Opening for writing is the check that the file may be written at all,
  // and fails while another program holds it without sharing its writing.
  const UniqueHandle writing = win32::OpenExisting(target, GENERIC_WRITE);
  if (!writing.Valid()) return false;
  const win32::ExistingFile existing{writing.Get(), attributes, current.bytes};
  return win32::ReplaceFileContents(target, *next, &existing);
}

}  // namespace k52::settings

#include "settings/atomic_write_win32.h"

#include <cwchar>
#include <random>
#include <string>

#include "settings/file_win32.h"
#include "settings/unique_handle_win32.h"

namespace k52::settings::win32 {
namespace {

// A new file ".<name>.<random>" beside `target`, created exclusively.
// GetLastError tells why when the result is not valid.
UniqueHandle CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temp) {
  std::random_device entropy;
  for (int attempt = 0; attempt < 100; ++attempt) {
    wchar_t suffix[16];
    std::swprintf(suffix, sizeof suffix / sizeof suffix[0], L".%08x",
                  static_cast<unsigned>(entropy()));
    temp = target.parent_path() / (L"." + target.filename().wstring() + suffix);
    UniqueHandle file(::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.Valid() || ::GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return UniqueHandle();
}

enum class TempResult { kDone, kFailed, kUseInPlace };

TempResult ReplaceViaTemporary(const std::filesystem::path& target, std::string_view bytes,
                               const ExistingFile* existing) {
  std::filesystem::path temp;
  UniqueHandle file = CreateTemporary(target, temp);
  if (!file.Valid()) {
    return ::GetLastError() == ERROR_ACCESS_DENIED ? TempResult::kUseInPlace : TempResult::kFailed;
  }
  bool ok = WriteAllAt(file.Get(), bytes, 0) && ::FlushFileBuffers(file.Get());
  ok = file.Close() && ok;
  // Hidden, archive and the like go with the contents; MoveFileExW, unlike
  // ReplaceFileW, carries the new file's own.
  ok = ok && (!existing || ::SetFileAttributesW(temp.c_str(), existing->attributes));
  TempResult failure = TempResult::kFailed;
  if (ok) {
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (existing ? MOVEFILE_REPLACE_EXISTING : 0);
    if (!::MoveFileExW(temp.c_str(), target.c_str(), flags)) {
      ok = false;
      // Held open by a program that lets others write but not delete it.
      const DWORD error = ::GetLastError();
      if (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION) {
        failure = TempResult::kUseInPlace;
      }
    }
  }
  if (!ok) {
    ::SetFileAttributesW(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileW(temp.c_str());
    return failure;
  }
  return TempResult::kDone;
}

bool RewriteInPlace(const ExistingFile& existing, std::string_view bytes) {
  const HANDLE file = existing.hWrite;
  const ULONGLONG oldSize = existing.bytes.size();
  const ULONGLONG newSize = bytes.size();
  if (newSize > oldSize && !SetSize(file, newSize)) {
    SetSize(file, oldSize);
    return false;
  }
  if (WriteAllAt(file, bytes, 0) && SetSize(file, newSize) && ::FlushFileBuffers(file)) return true;
  // Puts the old bytes back; they fit, since the file held them a moment ago.
  WriteAllAt(file, existing.bytes, 0);
  SetSize(file, oldSize);
  ::FlushFileBuffers(file);
  return false;
}

}  // namespace

bool ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes,
                         const ExistingFile* existing) {
  const TempResult result = ReplaceViaTemporary(target, bytes, existing);
  if (result == TempResult::kUseInPlace && existing != nullptr) return RewriteInPlace(*existing, bytes);
  return result == TempResult::kDone;
}

}  // namespace k52::settings::win32

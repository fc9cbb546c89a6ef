// The settings file's calls on Windows: everything by the file's resolved
// path, its lock a named mutex of that path.

#include <windows.h>
#include <aclapi.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "settings/file_win32.h"
#include "settings/settings_lock_win32.h"
#include "settings/file_ops.h"
#include "settings/temporary_files.h"

namespace k52::settings {
namespace {

namespace fs = std::filesystem;

// The writing calls, for the existing file and for a temporary one alike.
template <typename Base>
class Win32Writing : public Base {
 public:
  explicit Win32Writing(base::UniqueHandle file) : m_file(std::move(file)) {}
  bool WriteAt(std::string_view bytes, std::uint64_t offset) override {
    return win32::WriteAllAt(m_file.Get(), bytes, offset);
  }
  bool SetSize(std::uint64_t size) override { return win32::SetSize(m_file.Get(), size); }
  bool Flush() override { return ::FlushFileBuffers(m_file.Get()) != 0; }

 protected:
  base::UniqueHandle m_file;
};

using Win32File = Win32Writing<OpenFile>;

class Win32Temporary : public Win32Writing<TemporaryFile> {
 public:
  // `attributes`: the old file's, which go with the contents; nullopt where
  // there is no old file.
  Win32Temporary(base::UniqueHandle file, fs::path temp, fs::path target, std::optional<DWORD> attributes)
      : Win32Writing(std::move(file)), m_temp(std::move(temp)), m_target(std::move(target)), m_attributes(attributes) {}
  ~Win32Temporary() override {
    if (m_bPlaced) return;
    m_file.reset();
    ::SetFileAttributesW(m_temp.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileW(m_temp.c_str());
  }

  PlaceResult TakePlace() override {
    // Closed first: a file open without shared deletion cannot be moved.
    if (!m_file.Close()) return PlaceResult::kFailed;
    // MoveFileExW, unlike ReplaceFileW, carries the new file's own
    // attributes, so it is given the old one's.
    if (m_attributes && !::SetFileAttributesW(m_temp.c_str(), *m_attributes)) {
      return ::GetLastError() == ERROR_FILE_NOT_FOUND ? PlaceResult::kAgain : PlaceResult::kFailed;
    }
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (m_attributes ? MOVEFILE_REPLACE_EXISTING : 0);
    if (::MoveFileExW(m_temp.c_str(), m_target.c_str(), flags)) {
      m_bPlaced = true;
      return PlaceResult::kDone;
    }
    switch (::GetLastError()) {
      // Held open by a program that lets others write but not delete it.
      case ERROR_ACCESS_DENIED:
      case ERROR_SHARING_VIOLATION:
        return PlaceResult::kUseInPlace;
      case ERROR_FILE_NOT_FOUND:
        return PlaceResult::kAgain;
      default:
        return PlaceResult::kFailed;
    }
  }

 private:
  fs::path m_temp;
  fs::path m_target;
  std::optional<DWORD> m_attributes;
  bool m_bPlaced = false;
};

// The owner of an open file; empty where it cannot be told.
std::vector<BYTE> OwnerOfFile(HANDLE file) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (::GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                        &descriptor) != ERROR_SUCCESS) {
    return {};
  }
  std::vector<BYTE> sid;
  if (owner && ::IsValidSid(owner)) {
    const auto* bytes = static_cast<const BYTE*>(owner);
    sid.assign(bytes, bytes + ::GetLengthSid(owner));
  }
  ::LocalFree(descriptor);
  return sid;
}

// The running process's user; empty where it cannot be told.
std::vector<BYTE> RunningUser() {
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  const base::UniqueHandle held(token);
  DWORD size = 0;
  ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<BYTE> buffer(size);
  if (size == 0 || !::GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) return {};
  const PSID sid = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
  const auto* bytes = static_cast<const BYTE*>(sid);
  return std::vector<BYTE>(bytes, bytes + ::GetLengthSid(sid));
}

// The file a symbolic link or junction leads to, so that the target is
// updated and the link kept; the path itself where there is no file.
fs::path ResolvedTarget(const fs::path& path) {
  const base::UniqueHandle file = win32::OpenExisting(path, 0);
  if (!file.Valid()) return path;
  std::wstring final(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetFinalPathNameByHandleW(file.Get(), final.data(), static_cast<DWORD>(final.size()), 0);
    if (n == 0) return path;
    if (n < final.size()) return final.substr(0, n);
    final.resize(n);
  }
}

bool IsFolder(const fs::path& folder) {
  const DWORD attributes = ::GetFileAttributesW(folder.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string Utf8Of(const fs::path& path) {
  const std::u8string name = path.u8string();
  return std::string(name.begin(), name.end());
}

class Win32Folder : public SettingsFolder {
 public:
  explicit Win32Folder(fs::path target)
      : m_target(std::move(target)),
        m_folder(m_target.has_parent_path() ? m_target.parent_path() : fs::path(L".")),
        m_name(Utf8Of(m_target.filename())) {}

  bool Lock(std::chrono::steady_clock::time_point deadline) override {
    m_lock = std::make_unique<win32::SettingsLock>(m_target, deadline);
    return m_lock->Held();
  }

  void RemoveLeftovers() override {
    const std::vector<BYTE> user = RunningUser();
    std::vector<BYTE> fileOwner;
    if (const base::UniqueHandle file = win32::OpenExisting(m_target, READ_CONTROL); file.Valid()) {
      fileOwner = OwnerOfFile(file.Get());
    }
    for (const fs::path& entry : TemporaryNamesInFolder()) {
      // Without sharing: a writer still at work holds its temporary file
      // open, and Windows closes it when that writer dies.
      const base::UniqueHandle file(::CreateFileW(entry.c_str(), DELETE | READ_CONTROL | FILE_READ_ATTRIBUTES, 0,
                                                  nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
      BY_HANDLE_FILE_INFORMATION info{};
      if (!file.Valid() || ::GetFileType(file.Get()) != FILE_TYPE_DISK ||
          !::GetFileInformationByHandle(file.Get(), &info) ||
          (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
        continue;
      }
      // A volume without owners (FAT, as on many USB sticks) tells none, and
      // there every file is as much the user's as any.
      const std::vector<BYTE> owner = OwnerOfFile(file.Get());
      if (!owner.empty() && owner != user && owner != fileOwner) continue;
      // Removed by the handle that was checked, not by its name again.
      FILE_DISPOSITION_INFO disposition{TRUE};
      ::SetFileInformationByHandle(file.Get(), FileDispositionInfo, &disposition, sizeof disposition);
    }
  }

  FileContents Read() override { return ReadSettingsFile(m_target); }

  std::unique_ptr<OpenFile> OpenExisting() override {
    // A read-only file is not ours to change, whoever we run as (Wine lets
    // root open one for writing).
    const DWORD attributes = ::GetFileAttributesW(m_target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) != 0) return nullptr;
    // Fails while another program holds the file without sharing its writing.
    base::UniqueHandle file = win32::OpenExisting(m_target, GENERIC_WRITE);
    if (!file.Valid()) return nullptr;
    m_existingAttributes = attributes;
    return std::make_unique<Win32File>(std::move(file));
  }

  NewTemporary CreateTemporary(bool likeExisting) override {
    std::random_device entropy;
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string name = TemporaryName(m_name, static_cast<std::uint32_t>(entropy()));
      fs::path temp = m_folder / fs::u8path(name);
      base::UniqueHandle file(
          ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
      if (file.Valid()) {
        const std::optional<DWORD> attributes = likeExisting ? m_existingAttributes : std::nullopt;
        return {std::make_unique<Win32Temporary>(std::move(file), std::move(temp), m_target, attributes),
                PlaceResult::kDone};
      }
      const DWORD error = ::GetLastError();
      if (error == ERROR_ACCESS_DENIED) return {nullptr, PlaceResult::kUseInPlace};
      if (error != ERROR_FILE_EXISTS) break;
    }
    return {nullptr, PlaceResult::kFailed};
  }

 private:
  std::vector<fs::path> TemporaryNamesInFolder() const {
    std::vector<fs::path> found;
    WIN32_FIND_DATAW data{};
    const fs::path pattern = m_folder / fs::u8path("." + m_name + ".*");
    const HANDLE search =
        ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return found;
    do {
      if (IsTemporaryName(Utf8Of(data.cFileName), m_name)) found.push_back(m_folder / data.cFileName);
    } while (::FindNextFileW(search, &data));
    ::FindClose(search);
    return found;
  }

  fs::path m_target;
  fs::path m_folder;
  std::string m_name;
  std::unique_ptr<win32::SettingsLock> m_lock;
  std::optional<DWORD> m_existingAttributes;
};

}  // namespace

std::unique_ptr<SettingsFolder> OpenSettingsFolder(const std::filesystem::path& path) {
  fs::path target = ResolvedTarget(path);
  if (!target.has_filename() || !IsFolder(target.has_parent_path() ? target.parent_path() : fs::path(L"."))) {
    return nullptr;
  }
  return std::make_unique<Win32Folder>(std::move(target));
}

}  // namespace k52::settings

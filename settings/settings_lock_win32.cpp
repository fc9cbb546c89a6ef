#include "settings/settings_lock_win32.h"

#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <string>

namespace k52::settings::win32 {
namespace {

// Windows matches paths without regard to case, so the name does too; a
// mutex name may not hold a backslash, hence a hash of the path.
std::wstring MutexName(const std::filesystem::path& file) {
  std::error_code error;
  std::wstring path = std::filesystem::absolute(file, error).wstring();
  if (error) path = file.wstring();
  ::CharUpperBuffW(path.data(), static_cast<DWORD>(path.size()));
  std::uint64_t hash = 14695981039346656037ull;
  for (const wchar_t c : path) {
    hash = (hash ^ static_cast<std::uint16_t>(c)) * 1099511628211ull;
  }
  wchar_t name[64];
  std::swprintf(name, sizeof name / sizeof name[0], L"Local\\K52Shattle.ini.%016llx",
                static_cast<unsigned long long>(hash));
  return name;
}

}  // namespace

SettingsLock::SettingsLock(const std::filesystem::path& file, std::chrono::steady_clock::time_point deadline)
    : m_hMutex(::CreateMutexW(nullptr, FALSE, MutexName(file).c_str())) {
  if (!m_hMutex.Valid()) return;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  // An abandoned mutex is ours all the same: its holder ended mid-write,
  // which the atomic replace makes harmless.
  const DWORD result = ::WaitForSingleObject(m_hMutex.Get(), left.count() > 0 ? static_cast<DWORD>(left.count()) : 0);
  m_bHeld = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

SettingsLock::~SettingsLock() {
  if (m_bHeld) ::ReleaseMutex(m_hMutex.Get());
}

}  // namespace k52::settings::win32

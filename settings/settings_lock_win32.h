#pragma once
// Serialises the read-modify-write of one settings file between the copies
// of the program running in this session, without any file of its own: a
// named mutex whose name comes from the file's full path.

#include <chrono>
#include <filesystem>

#include "base/unique_handle_win32.h"

namespace k52::settings::win32 {

class SettingsLock {
 public:
  // Waits until `deadline` at most for the lock. Without it (no mutex, a
  // holder that does not let go) the write goes ahead unserialised, as any
  // INI writer's would.
  SettingsLock(const std::filesystem::path& file, std::chrono::steady_clock::time_point deadline);
  bool Held() const { return m_bHeld; }
  ~SettingsLock();
  SettingsLock(const SettingsLock&) = delete;
  SettingsLock& operator=(const SettingsLock&) = delete;

 private:
  base::UniqueHandle m_hMutex;
  bool m_bHeld = false;
};

}  // namespace k52::settings::win32

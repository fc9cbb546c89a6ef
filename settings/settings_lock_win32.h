#pragma once
// Serialises the read-modify-write of one settings file between the copies
// of the program running in this session, without any file of its own: a
// named mutex whose name comes from the file's full path.

#include <filesystem>

#include "settings/unique_handle_win32.h"

namespace k52::settings::win32 {

class SettingsLock {
 public:
  // Waits a bounded time (about two seconds) for the lock. Without it (no
  // mutex, a holder that does not let go) the write goes ahead
  // unserialised, as any INI writer's would.
  explicit SettingsLock(const std::filesystem::path& file);
  ~SettingsLock();
  SettingsLock(const SettingsLock&) = delete;
  SettingsLock& operator=(const SettingsLock&) = delete;

 private:
  UniqueHandle m_hMutex;
  bool m_bHeld = false;
};

}  // namespace k52::settings::win32

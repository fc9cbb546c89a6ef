#pragma once
// Serialises the read-modify-write of the settings file between processes
// without creating any file of its own: on POSIX an advisory lock on the
// folder (LockFolder), on Windows a named mutex (settings_lock_win32.h).

#include <chrono>

namespace k52::settings {

// POSIX: waits until `deadline` at most for the lock on the open folder `dirFd`;
// it is released when `dirFd` is closed. Without the lock (a folder opened
// only as a path, a file system without locks, a holder that does not let
// go) the write goes ahead unserialised, as any INI writer's would. True
// when the lock is held.
bool LockFolder(int dirFd, std::chrono::steady_clock::time_point deadline);

// How long the writes of one profile wait for a lock that someone else
// holds: about two seconds for a whole run of writes that do not get it, so
// that the three writes of a save wait that long together, not each; after
// that each write still waits a tenth of a second, long enough for another
// copy of the program to finish its own write. Once a write gets the lock
// the next may wait the full time again.
class LockPatience {
 public:
  static constexpr std::chrono::milliseconds kWait{2000};
  static constexpr std::chrono::milliseconds kWaitWhenSpent{100};

  // How long the next lock may be waited for, and whether it was got.
  std::chrono::steady_clock::time_point Deadline() const {
    const auto now = std::chrono::steady_clock::now();
    return now + (m_bSpent ? kWaitWhenSpent : kWait);
  }
  void Record(bool locked) { m_bSpent = !locked; }

 private:
  bool m_bSpent = false;
};

}  // namespace k52::settings

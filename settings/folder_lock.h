#pragma once
// Serialises the read-modify-write of the settings file between processes
// without creating any file of its own: an advisory lock on the folder.

#include <chrono>

namespace k52::settings {

// Waits until `deadline` at most for the lock on the open folder `dirFd`;
// it is released when `dirFd` is closed. Without the lock (a folder opened
// only as a path, a file system without locks, a holder that does not let
// go) the write goes ahead unserialised, as any INI writer's would. True
// when the lock is held.
bool LockFolder(int dirFd, std::chrono::steady_clock::time_point deadline);

// How long the writes of one profile wait for a lock that someone else
// holds: about two seconds for a whole run of writes that do not get it, so
// that the three writes of a save wait that long together, not each. Once a
// write gets the lock the next may wait the full time again.
class LockPatience {
 public:
  static constexpr std::chrono::milliseconds kWait{2000};

  // LockFolder with what is left of the wait.
  bool Lock(int dirFd);

 private:
  bool m_bSpent = false;
};

}  // namespace k52::settings

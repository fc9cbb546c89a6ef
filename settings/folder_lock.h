#pragma once
// Serialises the read-modify-write of the settings file between processes
// without creating any file of its own: an advisory lock on the folder.

namespace k52::settings {

// Waits a bounded time (about two seconds) for the lock on the open folder
// `dirFd`; it is released when `dirFd` is closed. Without the lock (a folder
// opened only as a path, a file system without locks, a holder that does not
// let go) the write goes ahead unserialised, as any INI writer's would.
void LockFolder(int dirFd);

}  // namespace k52::settings

#pragma once
// The file calls that one update of the settings file is made of, behind a
// seam with one implementation per system (file_ops_posix.cpp,
// file_ops_win32.cpp). The update's steps, and their order, are the same on
// both and written once (settings_update.cpp, atomic_write.cpp).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "settings/file_read.h"

namespace k52::settings {

// An open file, written by position.
class OpenFile {
 public:
  virtual ~OpenFile() = default;
  // Writes all of `bytes` at `offset`.
  virtual bool WriteAt(std::string_view bytes, std::uint64_t offset) = 0;
  // Makes the file `size` bytes long.
  virtual bool SetSize(std::uint64_t size) = 0;
  // Puts what was written on disk.
  virtual bool Flush() = 0;
};

// What became of an attempt to put a new file in the settings file's place.
enum class PlaceResult {
  kDone,
  kFailed,      // nothing to be done: the write fails
  kUseInPlace,  // the folder, or the file, allows no replacement: rewrite it in place
  kAgain,       // the new file was removed (as a leftover) before it got its name: try again
};

// A new file beside the settings file under a temporary name
// (temporary_files.h). Until it takes the settings file's place it is
// marked as in use, so that the clean-up of another writer leaves it; when
// it goes out of scope without having taken it, it is removed.
class TemporaryFile : public OpenFile {
 public:
  // Gives the file the settings file's name, replacing the existing one,
  // and closes it.
  virtual PlaceResult TakePlace() = 0;
};

// The result of creating a temporary file: the file, or why there is none.
struct NewTemporary {
  std::unique_ptr<TemporaryFile> file;
  PlaceResult failure = PlaceResult::kFailed;
};

// The folder of one settings file, open for one update.
class SettingsFolder {
 public:
  virtual ~SettingsFolder() = default;
  // Serialises the updates of this file between processes, waiting until
  // `deadline` at most. True when the lock is held; it lasts as long as
  // this object.
  virtual bool Lock(std::chrono::steady_clock::time_point deadline) = 0;
  // Removes the temporary files that killed writes left behind: regular
  // files with a temporary name of this file, belonging to the running user
  // or to the settings file's owner, that no writer holds. Only while the
  // lock is held.
  virtual void RemoveLeftovers() = 0;
  // The settings file's contents.
  virtual FileContents Read() = 0;
  // The existing settings file opened for writing, where it is a regular
  // file that this process may write (the proof that it may change at all);
  // null otherwise.
  virtual std::unique_ptr<OpenFile> OpenExisting() = 0;
  // A new temporary file, given the existing file's owner and permissions
  // (POSIX) or attributes (Windows) when `likeExisting`.
  virtual NewTemporary CreateTemporary(bool likeExisting) = 0;
};

// The folder of the settings file at `path`, its links followed under the
// system's rules; null where the path names no file in a folder that exists.
std::unique_ptr<SettingsFolder> OpenSettingsFolder(const std::filesystem::path& path);

}  // namespace k52::settings

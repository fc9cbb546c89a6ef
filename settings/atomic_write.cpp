#include "settings/atomic_write.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <random>
#include <string>

#include "settings/temporary_files.h"
#include "settings/unique_fd.h"

namespace k52::settings {
namespace {

WriteStepHook g_writeStepHook = nullptr;

void Reached(WriteStep step) {
  if (g_writeStepHook) g_writeStepHook(step);
}

bool WriteAllAt(int fd, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    offset += n;
  }
  return true;
}

// A new file with a temporary name, created exclusively; `mode` is subject
// to the umask as for any new file. errno tells why when the result is not
// valid. The file is locked while its descriptor is open, which tells the
// clean-up of another writer that it is in use, not left over.
UniqueFd CreateTemporary(int dirFd, const std::string& name, mode_t mode, std::string& tempName) {
  std::random_device entropy;
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempName = TemporaryName(name, static_cast<std::uint32_t>(entropy()));
    UniqueFd fd(::openat(dirFd, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (fd.Valid()) {
      ::flock(fd.Get(), LOCK_EX | LOCK_NB);
      return fd;
    }
    if (errno != EEXIST) return fd;
  }
  return UniqueFd();
}

// The old file's owner and permission bits on the new one. A caller that
// does not own the old file may fail to give it back its owner.
bool TakeOverAttributes(int fd, const struct stat& old) {
  if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
      ::fchown(fd, old.st_uid, old.st_gid) != 0) {
    return false;
  }
  return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// kAgain: the temporary file went before its rename, removed as a leftover
// by another writer in the moment before it was locked.
enum class TempResult { kDone, kFailed, kUseInPlace, kAgain };

TempResult ReplaceViaTemporary(int dirFd, const std::string& name, std::string_view bytes,
                               const ExistingFile* existing) {
  std::string tempName;
  UniqueFd fd = CreateTemporary(dirFd, name, existing ? 0600 : 0666, tempName);
  if (!fd.Valid()) {
    return (errno == EACCES || errno == EPERM) ? TempResult::kUseInPlace : TempResult::kFailed;
  }
  TempResult failure = TempResult::kFailed;
  bool ok = true;
  if (existing && !TakeOverAttributes(fd.Get(), existing->status)) {
    ok = false;
    failure = TempResult::kUseInPlace;
  }
  ok = ok && WriteAllAt(fd.Get(), bytes, 0) && ::fsync(fd.Get()) == 0;
  if (ok) Reached(WriteStep::kTemporaryWritten);
  // Renamed while still open, so that its lock lasts until it has its name.
  if (ok && ::renameat(dirFd, tempName.c_str(), dirFd, name.c_str()) != 0) {
    ok = false;
    // The name is a mount point (a file bind-mounted into the folder).
    if (errno == EBUSY) failure = TempResult::kUseInPlace;
    if (errno == ENOENT) failure = TempResult::kAgain;
  }
  // The data are on disk already; closing cannot lose them.
  fd.Close();
  if (!ok) {
    ::unlinkat(dirFd, tempName.c_str(), 0);
    return failure;
  }
  // Makes the rename itself durable; a folder opened only as a path cannot
  // be flushed, and the data are safe in the file either way.
  ::fsync(dirFd);
  return TempResult::kDone;
}

// For the way back after a failure, where nothing better can be done.
void TruncateBestEffort(int fd, off_t size) {
  if (::ftruncate(fd, size) != 0) return;
}

// `text` followed by blanks up to `size`. Blanks at the end of the file read
// as nothing: they trail the last line, or make a blank line of their own.
std::string WithBlanksTo(std::string_view text, std::size_t size) {
  std::string out(text);
  if (out.size() < size) out.append(size - out.size(), ' ');
  return out;
}

// The file never holds anything but the old text or the new one, each
// followed by blanks: first grown with blanks (which is also where a full
// disk fails, before anything is overwritten), then overwritten with the new
// text padded to the old length, then cut to the new length.
bool RewriteInPlace(const ExistingFile& existing, std::string_view bytes) {
  const int fd = existing.writeFd;
  const std::size_t oldSize = existing.bytes.size();
  const std::size_t fullSize = std::max(oldSize, bytes.size());
  if (bytes.size() > oldSize) {
    if (!WriteAllAt(fd, std::string(bytes.size() - oldSize, ' '), static_cast<off_t>(oldSize))) {
      TruncateBestEffort(fd, static_cast<off_t>(oldSize));
      return false;
    }
    Reached(WriteStep::kInPlaceGrown);
  }
  if (WriteAllAt(fd, WithBlanksTo(bytes, fullSize), 0)) {
    Reached(WriteStep::kInPlaceWritten);
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0) return true;
  }
  // Puts the old text back; it fits, since the file held it a moment ago.
  WriteAllAt(fd, WithBlanksTo(existing.bytes, fullSize), 0);
  TruncateBestEffort(fd, static_cast<off_t>(oldSize));
  ::fsync(fd);
  return false;
}

}  // namespace

void SetWriteStepHook(WriteStepHook hook) { g_writeStepHook = hook; }

bool ReplaceFileContents(int dirFd, const std::string& name, std::string_view bytes,
                         const ExistingFile* existing) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    switch (ReplaceViaTemporary(dirFd, name, bytes, existing)) {
      case TempResult::kDone:
        return true;
      case TempResult::kUseInPlace:
        return existing != nullptr && RewriteInPlace(*existing, bytes);
      case TempResult::kFailed:
        return false;
      case TempResult::kAgain:
        break;
    }
  }
  return false;
}

}  // namespace k52::settings

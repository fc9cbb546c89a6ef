#include "settings/atomic_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "settings/unique_fd.h"

namespace k52::settings {
namespace {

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

// A new file ".<name>.<random>" created exclusively; `mode` is subject to the
// umask as for any new file. errno tells why when the result is not valid.
UniqueFd CreateTemporary(int dirFd, const std::string& name, mode_t mode, std::string& tempName) {
  std::random_device entropy;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x", static_cast<unsigned>(entropy()));
    tempName = "." + name + suffix;
    UniqueFd fd(::openat(dirFd, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (fd.Valid() || errno != EEXIST) return fd;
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

enum class TempResult { kDone, kFailed, kUseInPlace };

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
  ok = fd.Close() && ok;
  if (ok && ::renameat(dirFd, tempName.c_str(), dirFd, name.c_str()) != 0) {
    ok = false;
    // The name is a mount point (a file bind-mounted into the folder).
    if (errno == EBUSY) failure = TempResult::kUseInPlace;
  }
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

bool RewriteInPlace(const ExistingFile& existing, std::string_view bytes) {
  const int fd = existing.writeFd;
  const auto oldSize = static_cast<off_t>(existing.bytes.size());
  const auto newSize = static_cast<off_t>(bytes.size());
  if (newSize > oldSize) {
    const int error = ::posix_fallocate(fd, 0, newSize);
    if (error == ENOSPC || error == EDQUOT || error == EFBIG || error == EIO) {
      // The fallback emulation may have grown the file before it failed.
      TruncateBestEffort(fd, oldSize);
      return false;
    }
  }
  if (WriteAllAt(fd, bytes, 0) && ::ftruncate(fd, newSize) == 0 && ::fsync(fd) == 0) return true;
  // Puts the old bytes back; they fit, since the file held them a moment ago.
  WriteAllAt(fd, existing.bytes, 0);
  TruncateBestEffort(fd, oldSize);
  ::fsync(fd);
  return false;
}

}  // namespace

bool ReplaceFileContents(int dirFd, const std::string& name, std::string_view bytes,
                         const ExistingFile* existing) {
  switch (ReplaceViaTemporary(dirFd, name, bytes, existing)) {
    case TempResult::kDone:
      return true;
    case TempResult::kUseInPlace:
      return existing != nullptr && RewriteInPlace(*existing, bytes);
    case TempResult::kFailed:
      break;
  }
  return false;
}

}  // namespace k52::settings

// The settings file's calls on POSIX: the folder opened once and everything
// done relative to it, its lock an advisory lock on the folder.

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "base/unique_fd.h"
#include "settings/file_ops.h"
#include "settings/folder_lock.h"
#include "settings/protected_links.h"
#include "settings/temporary_files.h"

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

// The writing calls, for the existing file and for a temporary one alike.
template <typename Base>
class PosixWriting : public Base {
 public:
  explicit PosixWriting(base::UniqueFd fd) : m_fd(std::move(fd)) {}
  bool WriteAt(std::string_view bytes, std::uint64_t offset) override {
    return WriteAllAt(m_fd.Get(), bytes, static_cast<off_t>(offset));
  }
  bool SetSize(std::uint64_t size) override { return ::ftruncate(m_fd.Get(), static_cast<off_t>(size)) == 0; }
  bool Flush() override { return ::fsync(m_fd.Get()) == 0; }

 protected:
  base::UniqueFd m_fd;
};

using PosixFile = PosixWriting<OpenFile>;

class PosixTemporary : public PosixWriting<TemporaryFile> {
 public:
  PosixTemporary(base::UniqueFd fd, int dirFd, std::string name, std::string target)
      : PosixWriting(std::move(fd)), m_dirFd(dirFd), m_name(std::move(name)), m_target(std::move(target)) {}
  ~PosixTemporary() override {
    m_fd.Reset();
    if (!m_bPlaced) ::unlinkat(m_dirFd, m_name.c_str(), 0);
  }

  PlaceResult TakePlace() override {
    // Renamed while still open, so that its lock lasts until it has its name.
    if (::renameat(m_dirFd, m_name.c_str(), m_dirFd, m_target.c_str()) != 0) {
      // EBUSY: the name is a mount point (a file bind-mounted into the folder).
      return errno == EBUSY ? PlaceResult::kUseInPlace : errno == ENOENT ? PlaceResult::kAgain : PlaceResult::kFailed;
    }
    m_bPlaced = true;
    // The data are on disk already; closing cannot lose them.
    m_fd.Reset();
    // Makes the rename itself durable; a folder opened only as a path cannot
    // be flushed, and the data are safe in the file either way.
    ::fsync(m_dirFd);
    return PlaceResult::kDone;
  }

 private:
  int m_dirFd;
  std::string m_name;
  std::string m_target;
  bool m_bPlaced = false;
};

// Without read permission on the folder it can still be used as a path to
// create and rename in, only not locked.
base::UniqueFd OpenFolder(const std::filesystem::path& folder) {
  base::UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.Valid() && errno == EACCES) fd.Reset(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  return fd;
}

// The old file's owner and permission bits on the new one. A caller that
// does not own the old file may fail to give it back its owner.
bool TakeOverAttributes(int fd, const struct stat& old) {
  if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
    return false;
  }
  return ::fchmod(fd, old.st_mode & 07777) == 0;
}

class PosixFolder : public SettingsFolder {
 public:
  PosixFolder(base::UniqueFd dir, std::string name) : m_dir(std::move(dir)), m_name(std::move(name)) {}

  bool Lock(std::chrono::steady_clock::time_point deadline) override { return LockFolder(m_dir.Get(), deadline); }

  void RemoveLeftovers() override {
    const uid_t fileOwner = FileOwner();
    for (const std::string& entry : TemporaryNamesInFolder()) {
      const base::UniqueFd fd(::openat(m_dir.Get(), entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
      struct stat st {};
      if (!fd.Valid() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
      if (st.st_uid != ::geteuid() && st.st_uid != fileOwner) continue;
      // A writer that is still at work holds the lock on its temporary file;
      // the kernel drops it when that writer dies.
      if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) continue;
      ::unlinkat(m_dir.Get(), entry.c_str(), 0);
    }
  }

  FileContents Read() override { return ReadSettingsFile(m_dir.Get(), m_name.c_str()); }

  std::unique_ptr<OpenFile> OpenExisting() override {
    base::UniqueFd fd(::openat(m_dir.Get(), m_name.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
    struct stat st {};
    if (!fd.Valid() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    m_existing = st;
    return std::make_unique<PosixFile>(std::move(fd));
  }

  NewTemporary CreateTemporary(bool likeExisting) override {
    std::string tempName;
    base::UniqueFd fd = CreateExclusive(likeExisting ? 0600 : 0666, tempName);
    if (!fd.Valid()) {
      return {nullptr, (errno == EACCES || errno == EPERM) ? PlaceResult::kUseInPlace : PlaceResult::kFailed};
    }
    const int fdNumber = fd.Get();
    auto temp = std::make_unique<PosixTemporary>(std::move(fd), m_dir.Get(), tempName, m_name);
    if (likeExisting && m_existing && !TakeOverAttributes(fdNumber, *m_existing)) {
      return {nullptr, PlaceResult::kUseInPlace};
    }
    return {std::move(temp), PlaceResult::kDone};
  }

 private:
  // The settings file's owner, or the running user where there is no file.
  uid_t FileOwner() const {
    struct stat st {};
    return ::fstatat(m_dir.Get(), m_name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 ? st.st_uid : ::geteuid();
  }

  std::vector<std::string> TemporaryNamesInFolder() const {
    std::vector<std::string> found;
    // A descriptor of its own for the listing, which the listing closes.
    const int listFd = ::openat(m_dir.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0) return found;
    DIR* dir = ::fdopendir(listFd);
    if (!dir) {
      ::close(listFd);
      return found;
    }
    while (const dirent* entry = ::readdir(dir)) {
      if (IsTemporaryName(entry->d_name, m_name)) found.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    return found;
  }

  // A new file with a temporary name, created exclusively; `mode` is subject
  // to the umask as for any new file. errno tells why when the result is not
  // valid. The file is locked while its descriptor is open, which tells the
  // clean-up of another writer that it is in use, not left over.
  base::UniqueFd CreateExclusive(mode_t mode, std::string& tempName) const {
    std::random_device entropy;
    for (int attempt = 0; attempt < 100; ++attempt) {
      tempName = TemporaryName(m_name, static_cast<std::uint32_t>(entropy()));
      base::UniqueFd fd(::openat(m_dir.Get(), tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
      if (fd.Valid()) {
        ::flock(fd.Get(), LOCK_EX | LOCK_NB);
        return fd;
      }
      if (errno != EEXIST) return fd;
    }
    return base::UniqueFd();
  }

  base::UniqueFd m_dir;
  std::string m_name;
  std::optional<struct stat> m_existing;
};

}  // namespace

std::unique_ptr<SettingsFolder> OpenSettingsFolder(const std::filesystem::path& path) {
  const std::optional<std::filesystem::path> target = FollowProtectedLinks(path);
  if (!target || !target->has_filename()) return nullptr;
  base::UniqueFd dir = OpenFolder(target->parent_path());
  if (!dir.Valid()) return nullptr;
  return std::make_unique<PosixFolder>(std::move(dir), target->filename().string());
}

}  // namespace k52::settings

#include "settings/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "base/unique_fd.h"
#include "settings/ini_text.h"
#include "settings/protected_links.h"

namespace k52::settings {

FileContents ReadSettingsFile(int dirFd, const char* name) {
  // O_NONBLOCK so that a FIFO put in the file's place cannot hang the open;
  // O_NOFOLLOW since the links on the way are already followed, under the
  // rule for them, and one put there since is not.
  base::UniqueFd fd(::openat(dirFd, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
  if (!fd.Valid()) {
    return {(errno == ENOENT || errno == ENOTDIR) ? FileState::kMissing : FileState::kUnusable, {}};
  }
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<unsigned long long>(st.st_size) > kMaxSettingsFileSize) {
    return {FileState::kUnusable, {}};
  }
  // Reads to the end rather than trusting st_size, which may change under us;
  // one byte past the limit is enough to know the file is too large.
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char chunk[16 * 1024];
  while (bytes.size() <= kMaxSettingsFileSize) {
    const ssize_t n = ::read(fd.Get(), chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {FileState::kUnusable, {}};
    if (n == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  if (bytes.size() > kMaxSettingsFileSize) return {FileState::kUnusable, {}};
  return {FileState::kRead, std::move(bytes)};
}

FileContents ReadSettingsFile(const std::filesystem::path& path) {
  const std::optional<std::filesystem::path> target = FollowProtectedLinks(path);
  if (!target) return {FileState::kUnusable, {}};
  return ReadSettingsFile(AT_FDCWD, target->c_str());
}

}  // namespace k52::settings

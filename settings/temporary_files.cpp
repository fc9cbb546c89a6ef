#include "settings/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "settings/unique_fd.h"

namespace k52::settings {
namespace {

constexpr std::size_t kRandomDigits = 8;

}  // namespace

std::string TemporaryName(std::string_view name, std::uint32_t random) {
  char suffix[kRandomDigits + 2];
  std::snprintf(suffix, sizeof suffix, ".%08x", static_cast<unsigned>(random));
  return "." + std::string(name) + suffix;
}

bool IsTemporaryName(std::string_view entry, std::string_view name) {
  if (entry.size() != name.size() + kRandomDigits + 2 || entry[0] != '.' ||
      entry.substr(1, name.size()) != name || entry[name.size() + 1] != '.') {
    return false;
  }
  return entry.find_first_not_of("0123456789abcdef", name.size() + 2) == std::string_view::npos;
}

void RemoveLeftoverTemporaries(int dirFd, std::string_view name, uid_t fileOwner) {
  // A descriptor of its own for the listing, which the listing closes.
  const int listFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return;
  DIR* dir = ::fdopendir(listFd);
  if (!dir) {
    ::close(listFd);
    return;
  }
  std::vector<std::string> found;
  while (const dirent* entry = ::readdir(dir)) {
    if (IsTemporaryName(entry->d_name, name)) found.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  for (const std::string& entry : found) {
    const UniqueFd fd(::openat(dirFd, entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!fd.Valid() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (st.st_uid != ::geteuid() && st.st_uid != fileOwner) continue;
    // A writer that is still at work holds the lock on its temporary file;
    // the kernel drops it when that writer dies.
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) continue;
    ::unlinkat(dirFd, entry.c_str(), 0);
  }
}

}  // namespace k52::settings

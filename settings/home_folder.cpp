/*
 * Takes the home folder from the given text or, failing that, from the password database, and lets
 * only an absolute path through.
 */
#include "settings/home_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace k52::settings {

std::filesystem::path HomeFolder(const char* home) {
  if (home != nullptr && std::filesystem::path(home).is_absolute()) return home;
  const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024);
  passwd entry{};
  passwd* found = nullptr;
  // The entry's texts live in `buffer`, grown while they do not fit.
  while (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
         buffer.size() < (1u << 20)) {
    // Doubling from 1024 reaches the 1 MiB cap in ten steps, and the call at that size is the
    // last.
    buffer.resize(buffer.size() * 2);
  }
  if (found == nullptr || found->pw_dir == nullptr) return {};
  std::filesystem::path fromDatabase(found->pw_dir);
  return fromDatabase.is_absolute() ? fromDatabase : std::filesystem::path();
}

}  // namespace k52::settings

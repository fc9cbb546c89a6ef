#include "settings/folder_lock.h"

#include <sys/file.h>

#include <cerrno>
#include <ctime>

namespace k52::settings {

void LockFolder(int dirFd) {
  constexpr int kAttempts = 400;
  constexpr timespec kPause{0, 5'000'000};
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (::flock(dirFd, LOCK_EX | LOCK_NB) == 0) return;
    if (errno != EWOULDBLOCK && errno != EINTR) return;
    ::nanosleep(&kPause, nullptr);
  }
}

}  // namespace k52::settings

/*
 * Polls flock without blocking, pausing 5 ms between tries, so that the wait can end at the
 * deadline; a deadline already past still gets one try.
 */
#include "settings/folder_lock.h"

#include <sys/file.h>

#include <cerrno>
#include <ctime>

namespace k52::settings {

bool LockFolder(int dirFd, std::chrono::steady_clock::time_point deadline) {
  constexpr timespec kPause{0, 5'000'000};
  for (;;) {
    if (::flock(dirFd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    ::nanosleep(&kPause, nullptr);
  }
}

}  // namespace k52::settings

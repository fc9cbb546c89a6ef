#pragma once
// What the X and the Wayland sessions share while they start their servers:
// the tools' search path, how long a server may take, and the polling.

#include <chrono>
#include <thread>

namespace k52::test::session {

using std::chrono::milliseconds;

inline constexpr milliseconds kStartWait(30000);
inline constexpr milliseconds kPoll(10);
// The tools are looked up here, whatever the runner's PATH.
inline constexpr char kToolPath[] = "/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin";

// Polls `done` every kPoll until it holds or `timeout` has passed; true when it held.
template <typename Done>
bool PollUntil(milliseconds timeout, Done&& done) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    if (done()) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPoll);
  }
}

}  // namespace k52::test::session

#pragma once
// The time zone a test needs. On Linux it sets TZ for the life of the object
// and restores the previous zone after. On Windows the zone is Windows' own,
// which Wine fixes from the host's TZ when the process starts: the object can
// only tell whether this run is in that zone, and K52_TIME_ZONE skips a test
// meant for another run (the Windows build runs each suite once per zone).

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "timetable/time_text.h"

namespace k52::testing {

#ifdef _WIN32
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    const char* current = std::getenv("TZ");
    m_bActive = current != nullptr && std::string(current) == zone;
  }
  bool Active() const { return m_bActive; }

 private:
  bool m_bActive;
};
#else
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) m_old = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (m_old) {
      setenv("TZ", m_old->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;
  bool Active() const { return true; }

 private:
  std::optional<std::string> m_old;
};
#endif

// The time value of a local date and time that exists in the current zone;
// isDst -1 lets the platform choose, 0 or 1 picks a side of an hour shown twice.
inline TimeValue LocalTimeValue(int year, int month, int day, int hour, int minute, int second,
                                int isDst = -1) {
  return LocalTimeToValue(year, month, day, hour, minute, second, isDst).value();
}

}  // namespace k52::testing

// The rest of the test runs in `zone`, or is skipped in a run in another one.
#define K52_TIME_ZONE(zone)                                          \
  const ::k52::testing::ScopedTimeZone k52_time_zone_(zone);         \
  if (!k52_time_zone_.Active()) GTEST_SKIP() << "runs in " << (zone)

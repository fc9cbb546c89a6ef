#pragma once
// The time zone a test needs. On Linux the object sets TZ for its life and
// restores the previous zone after; the C library's conversions follow at
// once. On Windows the zone is Windows' own, which Wine fixes from the host's
// TZ when the process starts: the object can only tell whether this run is in
// that zone, and K52_TIME_ZONE skips a test meant for another run (the
// Windows build runs each suite once per zone).

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "timetable/time_text.h"

namespace k52::test {

class ScopedTimeZone {
 public:
  // Throws std::runtime_error with the cause when TZ cannot be set, or when
  // the zone's rules are not installed (the C library would quietly use UTC).
  explicit ScopedTimeZone(const char* zone);
  ~ScopedTimeZone();
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

  // Whether this process now runs in the zone asked for.
  bool Active() const { return m_bActive; }

 private:
  std::optional<std::string> m_old;
  bool m_bActive = false;
};

// The time value of a local date and time that exists in the current zone;
// isDst -1 lets the platform choose, 0 or 1 picks a side of an hour shown
// twice. Throws std::invalid_argument for a time the zone's clock never shows.
TimeValue LocalTimeValue(int year, int month, int day, int hour, int minute, int second, int isDst = -1);

}  // namespace k52::test

// The rest of the test runs in `zone`, or is skipped in a run in another one.
#define K52_TIME_ZONE(zone)                               \
  const ::k52::test::ScopedTimeZone k52_time_zone_(zone); \
  if (!k52_time_zone_.Active()) GTEST_SKIP() << "runs in " << (zone)

#pragma once
// Sets TZ for the life of the object and restores the previous zone after.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "timetable/time_text.h"

namespace k52::testing {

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

 private:
  std::optional<std::string> m_old;
};

// The time value of a local date and time that exists in the current zone;
// isDst -1 lets the C library choose, 0 or 1 picks a side of an hour shown twice.
inline TimeValue LocalTimeValue(int year, int month, int day, int hour, int minute, int second,
                                int isDst = -1) {
  return LocalTimeToValue(year, month, day, hour, minute, second, isDst).value();
}

}  // namespace k52::testing

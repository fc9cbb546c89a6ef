#pragma once
// Sets TZ for the life of the object and restores the previous zone after;
// the C library's conversions follow at once.

#include <optional>
#include <string>

#include "timetable/time_text.h"

namespace k52::test {

class ScopedTimeZone {
 public:
  // Throws std::runtime_error with the cause when TZ cannot be set.
  explicit ScopedTimeZone(const char* zone);
  ~ScopedTimeZone();
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> m_old;
};

// The time value of a local date and time that exists in the current zone;
// isDst -1 lets the C library choose, 0 or 1 picks a side of an hour shown
// twice. Throws std::invalid_argument for a time the zone's clock never shows.
TimeValue LocalTimeValue(int year, int month, int day, int hour, int minute, int second, int isDst = -1);

}  // namespace k52::test

#pragma once
// A stand-in for Windows' time-zone look-ups behind the Windows build's zone
// rules: a zone that a test names and changes, rules by year that may be
// missing, active rules that may fail, a clock in milliseconds that the test
// moves, and a count of every look-up. Also a counting wrapper around
// Windows' own look-ups. Either is in place for one fixture's life.

#include <windows.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "timetable/zone_rules_win32.h"

namespace k52::test {

struct ZoneLookupCounts {
  int zone = 0;
  int yearRules = 0;
  int activeRules = 0;
};

// Rules of a fixed offset from UTC, without daylight saving.
TIME_ZONE_INFORMATION FixedOffsetRules(int utcOffsetMinutes);

struct FakeZone {
  std::wstring keyName = L"Fake Standard Time";
  bool zoneFails = false;
  // Years without an entry have no rules of their own.
  std::map<int, TIME_ZONE_INFORMATION> yearRules;
  std::optional<TIME_ZONE_INFORMATION> activeRules;
  std::uint64_t milliseconds = 0;
  ZoneLookupCounts counts;
};

// The look-ups of `zone`, which must outlive their use.
detail::ZoneSource FakeZoneSource(FakeZone& zone);
// Windows' own look-ups, counted in `counts`, on a clock that stands still.
detail::ZoneSource CountedWindowsZoneSource(ZoneLookupCounts& counts);

// While it lives, every conversion of this thread reads `source`.
class ScopedZoneSource {
 public:
  explicit ScopedZoneSource(const detail::ZoneSource& source) : m_previous(detail::UseZoneSource(source)) {}
  ~ScopedZoneSource() { detail::UseZoneSource(m_previous); }
  ScopedZoneSource(const ScopedZoneSource&) = delete;
  ScopedZoneSource& operator=(const ScopedZoneSource&) = delete;

 private:
  detail::ZoneSource m_previous;
};

}  // namespace k52::test

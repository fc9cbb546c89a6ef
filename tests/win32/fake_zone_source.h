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

// While it lives, every conversion of this thread reads `zone`.
class ScopedFakeZone {
 public:
  explicit ScopedFakeZone(FakeZone& zone);
  ~ScopedFakeZone();
  ScopedFakeZone(const ScopedFakeZone&) = delete;
  ScopedFakeZone& operator=(const ScopedFakeZone&) = delete;

 private:
  detail::ZoneSource m_previous;
};

// While it lives, every conversion of this thread reads Windows' own zone,
// counted in `counts`, on a clock that stands still.
class ScopedCountedWindowsZone {
 public:
  explicit ScopedCountedWindowsZone(ZoneLookupCounts& counts);
  ~ScopedCountedWindowsZone();
  ScopedCountedWindowsZone(const ScopedCountedWindowsZone&) = delete;
  ScopedCountedWindowsZone& operator=(const ScopedCountedWindowsZone&) = delete;

 private:
  detail::ZoneSource m_previous;
};

}  // namespace k52::test

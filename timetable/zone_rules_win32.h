#pragma once
// The rules that the Windows build converts local times with (local_time_win32.cpp):
// the zone set in Windows and its daylight-saving rules for each year, kept
// per thread and read again at most once a second. Where a year's rules
// cannot be had (Wine gives zones such as Africa/Cairo no key name, so
// GetTimeZoneInformationForYear fails), the active zone's rules stand in for
// every year, as Windows' own C runtime converts. A look-up that failed is
// remembered like one that worked, so a tick does not ask Windows again.
//
// The look-ups go through a ZoneSource, Windows' own unless a test puts its
// own in place. Windows' structures are only named here, so that this header
// stays standard C++; the users include <windows.h>.

#include <cstdint>

struct _TIME_ZONE_INFORMATION;
struct _TIME_DYNAMIC_ZONE_INFORMATION;

namespace k52::detail {

struct ZoneSource {
  // GetDynamicTimeZoneInformation: false when it fails.
  bool (*readZone)(_TIME_DYNAMIC_ZONE_INFORMATION& zone);
  // GetTimeZoneInformationForYear of `zone`: false when it fails.
  bool (*readYearRules)(std::uint16_t year, const _TIME_DYNAMIC_ZONE_INFORMATION& zone, _TIME_ZONE_INFORMATION& rules);
  // GetTimeZoneInformation, the rules of the zone in force now: false when it fails.
  bool (*readActiveRules)(_TIME_ZONE_INFORMATION& rules);
  // A monotonic clock in milliseconds (GetTickCount64).
  std::uint64_t (*milliseconds)();
};

ZoneSource WindowsZoneSource();

// Puts `source` in place for the calling thread, with nothing read yet, and
// returns the one it replaces.
ZoneSource UseZoneSource(const ZoneSource& source);

// The rules that hold in `year` (a year of the local date), or null when
// neither the year's rules nor the active zone's could be had.
const _TIME_ZONE_INFORMATION* ZoneRulesForYear(std::uint16_t year);

}  // namespace k52::detail

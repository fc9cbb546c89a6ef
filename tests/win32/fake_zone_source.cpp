/*
 * Supplies two sets of zone look-ups as plain functions: one answers from a test's FakeZone, the
 * other passes each call on to Windows. Plain functions carry no state, so each set finds its
 * object through a file-wide pointer that its factory sets. A later call to the same factory
 * therefore also redirects the sources it returned before. Zone and rules look-ups are counted
 * before their outcome is known, so failed ones count too.
 */
#include "tests/win32/fake_zone_source.h"

#include <cwchar>

namespace k52::test {
namespace {

// The source's look-ups are plain functions; they reach the zone in place here.
FakeZone* g_fake = nullptr;
ZoneLookupCounts* g_counts = nullptr;

bool FakeReadZone(_TIME_DYNAMIC_ZONE_INFORMATION& zone) {
  ++g_fake->counts.zone;
  if (g_fake->zoneFails) return false;
  zone = {};
  // The key name holds 128 characters; copying at most 127 into the zeroed structure keeps a
  // terminator.
  std::wcsncpy(zone.TimeZoneKeyName, g_fake->keyName.c_str(), 127);
  return true;
}

bool FakeReadYearRules(std::uint16_t year, const _TIME_DYNAMIC_ZONE_INFORMATION& zone, _TIME_ZONE_INFORMATION& rules) {
  ++g_fake->counts.yearRules;
  // Rules belong to the zone that is asked about.
  if (g_fake->keyName != zone.TimeZoneKeyName) return false;
  const auto found = g_fake->yearRules.find(year);
  if (found == g_fake->yearRules.end()) return false;
  rules = found->second;
  return true;
}

bool FakeReadActiveRules(_TIME_ZONE_INFORMATION& rules) {
  ++g_fake->counts.activeRules;
  if (!g_fake->activeRules) return false;
  rules = *g_fake->activeRules;
  return true;
}

std::uint64_t FakeMilliseconds() { return g_fake->milliseconds; }

const detail::ZoneSource& Windows() {
  static const detail::ZoneSource source = detail::WindowsZoneSource();
  return source;
}

bool CountedReadZone(_TIME_DYNAMIC_ZONE_INFORMATION& zone) {
  ++g_counts->zone;
  return Windows().readZone(zone);
}

bool CountedReadYearRules(std::uint16_t year, const _TIME_DYNAMIC_ZONE_INFORMATION& zone,
                          _TIME_ZONE_INFORMATION& rules) {
  ++g_counts->yearRules;
  return Windows().readYearRules(year, zone, rules);
}

bool CountedReadActiveRules(_TIME_ZONE_INFORMATION& rules) {
  ++g_counts->activeRules;
  return Windows().readActiveRules(rules);
}

std::uint64_t StandingStill() { return 0; }

}  // namespace

TIME_ZONE_INFORMATION FixedOffsetRules(int utcOffsetMinutes) {
  TIME_ZONE_INFORMATION rules{};
  // Bias is UTC minus local time, hence the sign: 540 minutes ahead of UTC gives -540. The zeroed
  // transition dates mean no daylight saving.
  rules.Bias = -utcOffsetMinutes;
  return rules;
}

detail::ZoneSource FakeZoneSource(FakeZone& zone) {
  g_fake = &zone;
  return {FakeReadZone, FakeReadYearRules, FakeReadActiveRules, FakeMilliseconds};
}

detail::ZoneSource CountedWindowsZoneSource(ZoneLookupCounts& counts) {
  g_counts = &counts;
  return {CountedReadZone, CountedReadYearRules, CountedReadActiveRules, StandingStill};
}

}  // namespace k52::test

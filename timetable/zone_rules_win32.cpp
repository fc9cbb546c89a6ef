#include "timetable/zone_rules_win32.h"

#include <windows.h>

#include <array>
#include <cstddef>
#include <cstring>

namespace k52::detail {
namespace {

// How long a reading of the zone stands: a tick converts dozens of instants,
// and Windows answers the year's rules from the registry. A change of zone
// reaches the clock within this time.
constexpr std::uint64_t kZoneReadMs = 1000;

bool ReadWindowsZone(DYNAMIC_TIME_ZONE_INFORMATION& zone) {
  return ::GetDynamicTimeZoneInformation(&zone) != TIME_ZONE_ID_INVALID;
}

bool ReadWindowsYearRules(std::uint16_t year, const DYNAMIC_TIME_ZONE_INFORMATION& zone, TIME_ZONE_INFORMATION& rules) {
  // The API takes the zone through a pointer to non-const and leaves it as it is.
  DYNAMIC_TIME_ZONE_INFORMATION copy = zone;
  return ::GetTimeZoneInformationForYear(year, &copy, &rules) != FALSE;
}

bool ReadWindowsActiveRules(TIME_ZONE_INFORMATION& rules) {
  return ::GetTimeZoneInformation(&rules) != TIME_ZONE_ID_INVALID;
}

std::uint64_t WindowsMilliseconds() { return ::GetTickCount64(); }

class ZoneRules {
 public:
  explicit ZoneRules(const ZoneSource& source) : m_source(source) {}

  const ZoneSource& Source() const { return m_source; }

  const TIME_ZONE_INFORMATION* ForYear(WORD year) {
    Refresh();
    for (const Entry& entry : m_years) {
      if (entry.bRead && entry.year == year) return RulesOf(entry);
    }
    Entry& entry = m_years[m_nNext++ % m_years.size()];
    entry.bRead = true;
    entry.year = year;
    entry.bOwn = m_bZone && m_source.readYearRules(year, m_zone, entry.own);
    return RulesOf(entry);
  }

 private:
  struct Entry {
    bool bRead = false;
    WORD year = 0;
    // The year's own rules; without them, the active zone's.
    bool bOwn = false;
    TIME_ZONE_INFORMATION own{};
  };

  const TIME_ZONE_INFORMATION* RulesOf(const Entry& entry) { return entry.bOwn ? &entry.own : ActiveRules(); }

  // Read once for every year that has no rules of its own.
  const TIME_ZONE_INFORMATION* ActiveRules() {
    if (!m_bActiveRead) {
      m_bActive = m_source.readActiveRules(m_active);
      m_bActiveRead = true;
    }
    return m_bActive ? &m_active : nullptr;
  }

  // Everything read so far is dropped when the zone reads differently, a
  // failed reading included; the same zone, or the same failure, keeps it.
  void Refresh() {
    const std::uint64_t now = m_source.milliseconds();
    if (m_bRead && now - m_nReadAt < kZoneReadMs) return;
    DYNAMIC_TIME_ZONE_INFORMATION zone{};
    const bool ok = m_source.readZone(zone);
    const bool changed = !m_bRead || ok != m_bZone || (ok && std::memcmp(&zone, &m_zone, sizeof zone) != 0);
    if (changed) {
      for (Entry& entry : m_years) entry.bRead = false;
      m_bActiveRead = false;
    }
    m_zone = zone;
    m_bZone = ok;
    m_bRead = true;
    m_nReadAt = now;
  }

  ZoneSource m_source;
  bool m_bRead = false;
  bool m_bZone = false;
  std::uint64_t m_nReadAt = 0;
  DYNAMIC_TIME_ZONE_INFORMATION m_zone{};
  std::array<Entry, 4> m_years{};
  std::size_t m_nNext = 0;
  bool m_bActiveRead = false;
  bool m_bActive = false;
  TIME_ZONE_INFORMATION m_active{};
};

thread_local ZoneRules t_zoneRules(WindowsZoneSource());

}  // namespace

ZoneSource WindowsZoneSource() {
  return {ReadWindowsZone, ReadWindowsYearRules, ReadWindowsActiveRules, WindowsMilliseconds};
}

ZoneSource UseZoneSource(const ZoneSource& source) {
  const ZoneSource previous = t_zoneRules.Source();
  t_zoneRules = ZoneRules(source);
  return previous;
}

const TIME_ZONE_INFORMATION* ZoneRulesForYear(std::uint16_t year) { return t_zoneRules.ForYear(year); }

}  // namespace k52::detail

// A whole simulated day of 100 ms ticks per zone, checked against what a
// settled board must show: for every route the next three departures after
// the current minute, wherever neither midnight nor a change of the zone's
// offset falls within the look-ahead. Each day runs as six parts of four
// hours, each a test of its own (so that no one test holds up a parallel
// run), from a fill made early enough for every route to have settled when
// its part begins; together they cover the day.

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/scoped_time_zone.h"
#include "timetable/engine_harness.h"
#include "timetable/local_time.h"

namespace k52 {
namespace {

using test::LocalTimeValue;
using Texts = std::vector<std::u16string>;

constexpr std::size_t kMaxRows = 24;  // 6 routes x 3 rows, and a minute's due rows

#ifdef _WIN32
// Windows' own conversion: its C runtime misreads the zone names of TZ.
std::tm Local(TimeValue t) { return detail::ToLocalFields(t).value(); }
#else
std::tm Local(TimeValue t) {
  const auto tt = static_cast<std::time_t>(t);
  std::tm fields{};
  localtime_r(&tt, &fields);
  return fields;
}
#endif

// The zone's offset from UTC at t, in seconds.
std::int64_t UtcOffset(TimeValue t) {
  const std::tm l = Local(t);
  const std::int64_t days =
      (l.tm_year - 70) * 365LL + (l.tm_year - 69) / 4 - (l.tm_year - 1) / 100 + (l.tm_year + 299) / 400 + l.tm_yday;
  return days * 86400 + l.tm_hour * 3600 + l.tm_min * 60 + l.tm_sec - t;
}

// True where [t - 31 min, t + 31 min], from the listing of the earliest row
// shown to the look-ahead of the slowest route, lies within one local day and
// one UTC offset.
bool PlainStretch(TimeValue t) {
  const std::tm before = Local(t - 31 * 60), after = Local(t + 31 * 60);
  return before.tm_yday == after.tm_yday && UtcOffset(t - 31 * 60) == UtcOffset(t + 31 * 60);
}

// The next three departures of an interval after the minute of `now`.
Texts NextThree(TimeValue now, int interval) {
  const std::tm local = Local(now);
  const TimeValue lastDeparture = now - local.tm_sec - (local.tm_min % interval) * 60;
  Texts texts;
  for (int k = 1; k <= 3; ++k) {
    texts.push_back(FormatLocalTime(lastDeparture + k * interval * 60, kTimePattern));
  }
  return texts;
}

struct DayCase {
  const char* zone;
  int year, month, day, hour;
};

constexpr int kParts = 6;
constexpr TimeValue kPartSeconds = 24 * 3600 / kParts;
// From the fill to the part's first check: the slowest route (10 minutes, its
// three rows listed 30 minutes ahead) has caught up by then.
constexpr TimeValue kSettleSeconds = 32 * 60;

struct DayPart {
  DayCase day;
  int part;  // 0 .. kParts - 1, in the order of the day
};

void PrintTo(const DayPart& p, std::ostream* os) {
  *os << p.day.zone << " " << p.day.year << "-" << p.day.month << "-" << p.day.day << ", part " << p.part + 1 << " of "
      << kParts;
}

class SteadyStateTest : public ::testing::TestWithParam<DayPart> {};

TEST_P(SteadyStateTest, EveryRouteShowsItsNextThreeDepartures) {
  const DayCase& c = GetParam().day;
  K52_TIME_ZONE(c.zone);
  EngineHarness rig;
  rig.SetOffset(37);
  // The corrected clock runs over [partStart, partEnd); the fill comes
  // kSettleSeconds before, on the system clock that the offset corrects.
  const TimeValue partStart = LocalTimeValue(c.year, c.month, c.day, c.hour, 17, 42) + GetParam().part * kPartSeconds;
  const TimeValue partEnd = partStart + kPartSeconds;
  rig.SetTime(partStart - kSettleSeconds - 37);
  rig.Fill();

  int checkedMinutes = 0;
  std::size_t largest = 0;
  while (rig.Corrected() < partEnd) {
    rig.Tick();
    for (std::size_t b = 0; b < kBoardCount; ++b) largest = std::max(largest, rig.Rows(b).size());
    const TimeValue now = rig.Corrected();
    // Once a minute, late enough for the minute's prunes to be done.
    if (rig.TimeMs() % 60000 != 30000 || now < partStart || now >= partEnd || !PlainStretch(now)) continue;
    ++checkedMinutes;
    for (std::size_t s = 0; s < kSlotCount; ++s) {
      if (!rig.Slots()[s].m_bEnabled) continue;
      ASSERT_EQ(rig.RouteTexts(s), NextThree(now, rig.Slots()[s].m_nInterval)) << "slot " << s << " at " << now;
      ASSERT_EQ(rig.Slots()[s].m_nAhead, 3);
    }
  }
  EXPECT_LE(largest, kMaxRows);
  // At most a midnight and a change of offset, an hour each, are left out.
  EXPECT_GE(checkedMinutes, kPartSeconds / 60 - 2 * 63) << "most of the part is checked";
}

std::vector<DayPart> Parts(std::initializer_list<DayCase> days) {
  std::vector<DayPart> parts;
  for (const DayCase& day : days)
    for (int part = 0; part < kParts; ++part) parts.push_back({day, part});
  return parts;
}

INSTANTIATE_TEST_SUITE_P(
    Zones, SteadyStateTest,
    ::testing::ValuesIn(Parts({DayCase{"UTC", 2026, 12, 18, 9}, DayCase{"Asia/Tokyo", 2026, 12, 31, 12},
                               // Across the spring change (02:00 -> 03:00) and the autumn one.
                               DayCase{"Europe/Berlin", 2026, 3, 28, 18}, DayCase{"Europe/Berlin", 2026, 10, 24, 18}})),
    [](const auto& info) {
      std::string name = info.param.day.zone;
      for (char& ch : name)
        if (ch == '/') ch = '_';
      return name + "_" + std::to_string(info.param.day.month) + "_from_" +
             std::to_string(info.param.part * kPartSeconds / 3600) + "h";
    });

}  // namespace
}  // namespace k52

// A whole simulated day of 100 ms ticks per zone, checked against what a
// settled board must show: for every route the next three departures after
// the current minute, wherever neither midnight nor a change of the zone's
// offset falls within the look-ahead.

#include <gtest/gtest.h>

#include <ctime>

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
  const std::int64_t days = (l.tm_year - 70) * 365LL + (l.tm_year - 69) / 4 - (l.tm_year - 1) / 100 +
                            (l.tm_year + 299) / 400 + l.tm_yday;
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

class SteadyStateTest : public ::testing::TestWithParam<DayCase> {};

TEST_P(SteadyStateTest, EveryRouteShowsItsNextThreeDepartures) {
  const DayCase& c = GetParam();
  K52_TIME_ZONE(c.zone);
  EngineHarness rig;
  rig.SetOffset(37);
  const TimeValue start = LocalTimeValue(c.year, c.month, c.day, c.hour, 17, 42);
  rig.SetTime(start);
  rig.Fill();

  int checkedMinutes = 0;
  std::size_t largest = 0;
  for (long tick = 0; tick < 24L * 36000; ++tick) {
    rig.Tick();
    for (std::size_t b = 0; b < kBoardCount; ++b) largest = std::max(largest, rig.Rows(b).size());
    const TimeValue now = rig.Corrected();
    // Once a minute, late enough for the minute's prunes to be done, and after
    // the slowest route has caught up.
    if (rig.TimeMs() % 60000 != 30000 || now - start < 32 * 60 || !PlainStretch(now)) continue;
    ++checkedMinutes;
    for (std::size_t s = 0; s < kSlotCount; ++s) {
      if (!rig.Slots()[s].m_bEnabled) continue;
      ASSERT_EQ(rig.RouteTexts(s), NextThree(now, rig.Slots()[s].m_nInterval))
          << "slot " << s << " at " << now;
      ASSERT_EQ(rig.Slots()[s].m_nAhead, 3);
    }
  }
  EXPECT_LE(largest, kMaxRows);
  EXPECT_GT(checkedMinutes, 20 * 60) << "most of the day is checked";
}

INSTANTIATE_TEST_SUITE_P(
    Zones, SteadyStateTest,
    ::testing::Values(DayCase{"UTC", 2026, 12, 18, 9},
                      DayCase{"Asia/Tokyo", 2026, 12, 31, 12},
                      // Across the spring change (02:00 -> 03:00) and the autumn one.
                      DayCase{"Europe/Berlin", 2026, 3, 28, 18},
                      DayCase{"Europe/Berlin", 2026, 10, 24, 18}),
    [](const auto& info) {
      std::string name = info.param.zone;
      for (char& ch : name) if (ch == '/') ch = '_';
      return name + "_" + std::to_string(info.param.month);
    });

}  // namespace
}  // namespace k52

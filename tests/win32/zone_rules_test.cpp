// The Windows build's zone rules against a stand-in for Windows' look-ups:
// which year's rules a conversion takes around New Year, when a change of
// zone reaches the clock, and what stands in where rules are missing, each
// look-up asked once and not again on every conversion.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/scoped_time_zone.h"
#include "tests/win32/fake_zone_source.h"
#include "tests/win32/utc_time.h"
#include "timetable/time_text.h"

namespace k52 {
namespace {

using test::FakeZone;
using test::FixedOffsetRules;
using test::Narrow;
using test::UtcTimeValue;

std::string ClockText(TimeValue value) { return Narrow(FormatLocalTime(value, kClockPattern)); }

// The stand-in replaces the real zone in every run; the UTC run is enough.
class ZoneRulesTest : public ::testing::Test {
 protected:
  FakeZone m_zone;
};

struct NewYearCase {
  const char* name;
  int offset2025, offset2026;  // minutes east of UTC in each year's rules
  TimeValue instant;
  const char* clock;
};

void PrintTo(const NewYearCase& c, std::ostream* out) { *out << c.name; }

class ZoneRulesNewYearTest : public ZoneRulesTest, public ::testing::WithParamInterface<NewYearCase> {};

// The rules are those of the local date's year, which differs from the UTC
// date's on New Year's Eve east or west of Greenwich.
TEST_P(ZoneRulesNewYearTest, TakesTheRulesOfTheLocalDatesYear) {
  K52_TIME_ZONE("UTC");
  const NewYearCase& c = GetParam();
  m_zone.yearRules = {{2025, FixedOffsetRules(c.offset2025)}, {2026, FixedOffsetRules(c.offset2026)}};
  const test::ScopedZoneSource fake(test::FakeZoneSource(m_zone));
  EXPECT_EQ(ClockText(c.instant), c.clock);
  EXPECT_EQ(m_zone.counts.activeRules, 0);
}

INSTANTIATE_TEST_SUITE_P(
    AroundNewYear, ZoneRulesNewYearTest,
    ::testing::Values(NewYearCase{"EastStillInTheOldYear", 60, 120, UtcTimeValue(2025, 12, 31, 22, 30, 0), "23:30:00"},
                      // 2025's rules put it in 2026, whose rules hold there.
                      NewYearCase{"EastAlreadyInTheNewYear", 60, 120, UtcTimeValue(2025, 12, 31, 23, 30, 0),
                                  "01:30:00"},
                      NewYearCase{"EastInTheNewYear", 60, 120, UtcTimeValue(2026, 1, 1, 0, 30, 0), "02:30:00"},
                      // 2026's rules put it back in 2025, whose rules hold there.
                      NewYearCase{"WestStillInTheOldYear", -240, -300, UtcTimeValue(2026, 1, 1, 2, 0, 0), "22:00:00"},
                      NewYearCase{"WestInTheNewYear", -240, -300, UtcTimeValue(2026, 1, 1, 6, 0, 0), "01:00:00"}),
    [](const ::testing::TestParamInfo<NewYearCase>& info) { return std::string(info.param.name); });

TEST_F(ZoneRulesTest, EachYearsRulesAreReadOnceAndTheZoneOnceASecond) {
  K52_TIME_ZONE("UTC");
  m_zone.yearRules = {{2025, FixedOffsetRules(60)}, {2026, FixedOffsetRules(120)}};
  const test::ScopedZoneSource fake(test::FakeZoneSource(m_zone));
  const TimeValue lastDay = UtcTimeValue(2025, 12, 31, 12, 0, 0);
  const TimeValue firstDay = UtcTimeValue(2026, 1, 1, 12, 0, 0);
  // Three seconds of 100 ms ticks, each converting an instant of each year.
  for (int tick = 0; tick < 30; ++tick) {
    m_zone.milliseconds = static_cast<std::uint64_t>(tick) * 100;
    ASSERT_EQ(ClockText(lastDay), "13:00:00") << "tick " << tick;
    ASSERT_EQ(ClockText(firstDay), "14:00:00") << "tick " << tick;
  }
  EXPECT_EQ(m_zone.counts.zone, 3);
  EXPECT_EQ(m_zone.counts.yearRules, 2);
}

TEST_F(ZoneRulesTest, AChangeOfZoneReachesTheClockWithinASecond) {
  K52_TIME_ZONE("UTC");
  m_zone.keyName = L"Central Europe Standard Time";
  m_zone.yearRules = {{2026, FixedOffsetRules(60)}};
  const test::ScopedZoneSource fake(test::FakeZoneSource(m_zone));
  const TimeValue noon = UtcTimeValue(2026, 6, 1, 12, 0, 0);
  m_zone.milliseconds = 5000;
  EXPECT_EQ(ClockText(noon), "13:00:00");

  m_zone.keyName = L"Tokyo Standard Time";
  m_zone.yearRules = {{2026, FixedOffsetRules(540)}};
  m_zone.milliseconds = 5999;
  EXPECT_EQ(ClockText(noon), "13:00:00") << "the zone read at 5000 ms stands for a second";
  m_zone.milliseconds = 6000;
  EXPECT_EQ(ClockText(noon), "21:00:00");
  EXPECT_EQ(m_zone.counts.yearRules, 2) << "the new zone's rules are read afresh";
}

struct MissingRulesCase {
  const char* name;
  bool zoneFails, yearRulesMissing, activeFails;
  const char* clock;
  int minute;
  const char* now;
  // Look-ups over four seconds of ticks.
  int yearRules, activeRules;
};

void PrintTo(const MissingRulesCase& c, std::ostream* out) { *out << c.name; }

class ZoneRulesMissingTest : public ZoneRulesTest, public ::testing::WithParamInterface<MissingRulesCase> {};

// Where the year's rules cannot be had, the active zone's rules convert; where
// those fail too, the conversion fails. Either way, what failed is not asked
// again while the zone stays as it was.
TEST_P(ZoneRulesMissingTest, FallsBackToTheActiveRulesAndAsksOnce) {
  K52_TIME_ZONE("UTC");
  const MissingRulesCase& c = GetParam();
  m_zone.zoneFails = c.zoneFails;
  if (!c.yearRulesMissing) m_zone.yearRules = {{2026, FixedOffsetRules(60)}};
  if (!c.activeFails) m_zone.activeRules = FixedOffsetRules(120);
  const test::ScopedZoneSource fake(test::FakeZoneSource(m_zone));
  const TimeValue noon = UtcTimeValue(2026, 6, 1, 12, 34, 56);
  for (int tick = 0; tick < 40; ++tick) {
    m_zone.milliseconds = static_cast<std::uint64_t>(tick) * 100;
    ASSERT_EQ(ClockText(noon), c.clock) << "tick " << tick;
  }
  EXPECT_EQ(LocalMinute(noon), c.minute);
  EXPECT_EQ(Narrow(MakeNowText(noon)), c.now);
  EXPECT_EQ(m_zone.counts.yearRules, c.yearRules);
  EXPECT_EQ(m_zone.counts.activeRules, c.activeRules);
}

INSTANTIATE_TEST_SUITE_P(
    Lookups, ZoneRulesMissingTest,
    ::testing::Values(MissingRulesCase{"YearRulesThere", false, false, false, "13:34:56", 34, "13:34", 1, 0},
                      MissingRulesCase{"NoYearRules", false, true, false, "14:34:56", 34, "14:34", 1, 1},
                      MissingRulesCase{"NoZone", true, false, false, "14:34:56", 34, "14:34", 0, 1},
                      MissingRulesCase{"NothingAtAll", false, true, true, "", -1, "-1:-1", 1, 1},
                      MissingRulesCase{"NoZoneNorActiveRules", true, true, true, "", -1, "-1:-1", 0, 1}),
    [](const ::testing::TestParamInfo<MissingRulesCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace k52

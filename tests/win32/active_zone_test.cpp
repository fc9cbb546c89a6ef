// The clock in the zones for which Wine has no yearly rules (their dynamic
// zone has no key name, so GetTimeZoneInformationForYear fails): the texts
// are what Wine's own conversion with the active zone gives, the boards
// fill, and the failed look-up is not asked again on every tick. Each zone is
// a run of its own, since Wine fixes the zone from TZ when a process starts.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/scoped_time_zone.h"
#include "tests/win32/fake_zone_source.h"
#include "tests/win32/utc_time.h"
#include "timetable/engine_harness.h"
#include "timetable/time_text.h"

namespace k52 {
namespace {

using test::Narrow;
using test::UtcTimeValue;

// Wine's own answer: the active zone's conversion, as the C runtime makes it.
std::string ProbeClockText(TimeValue value) {
  const SYSTEMTIME utc = test::ToUtcSystemTime(value);
  SYSTEMTIME local{};
  if (!::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) return "the probe failed";
  char text[16];
  std::snprintf(text, sizeof text, "%02u:%02u:%02u", local.wHour, local.wMinute, local.wSecond);
  return text;
}

class ActiveZoneTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ActiveZoneTest, TheClockShowsWhatWinesOwnConversionGives) {
  K52_TIME_ZONE(GetParam());
  // Both seasons, both sides of New Year, and years before and after.
  const TimeValue instants[] = {
      UtcTimeValue(2024, 1, 15, 3, 4, 5), UtcTimeValue(2024, 7, 15, 21, 0, 59), UtcTimeValue(2025, 12, 31, 23, 59, 0),
      UtcTimeValue(2026, 1, 1, 0, 30, 0), UtcTimeValue(2026, 4, 1, 12, 0, 0),   UtcTimeValue(2026, 10, 1, 12, 0, 0),
      UtcTimeValue(2027, 3, 31, 1, 2, 3), UtcTimeValue(2030, 8, 8, 8, 8, 8),
  };
  for (const TimeValue instant : instants) {
    const std::string expected = ProbeClockText(instant);
    const std::string clock = Narrow(FormatLocalTime(instant, kClockPattern));
    EXPECT_FALSE(clock.empty()) << instant;
    EXPECT_EQ(clock, expected) << instant;
    EXPECT_EQ(Narrow(FormatLocalTime(instant, kTimePattern)), expected.substr(0, 5)) << instant;
    EXPECT_EQ(Narrow(MakeNowText(instant)), expected.substr(0, 5)) << instant;
  }
}

TEST_P(ActiveZoneTest, TheBoardsFillAndTheLookupIsNotAskedOnEveryTick) {
  K52_TIME_ZONE(GetParam());
  test::ZoneLookupCounts counts;
  const test::ScopedZoneSource counted(test::CountedWindowsZoneSource(counts));
  EngineHarness harness(UtcTimeValue(2026, 3, 10, 8, 0, 0));
  harness.Fill();
  harness.Tick(50);
  for (std::size_t board = 0; board < kBoardCount; ++board) {
    ASSERT_FALSE(harness.Rows(board).empty()) << "board " << board;
    EXPECT_EQ(harness.Rows(board).front()[0].size(), 5u) << "board " << board;
  }
  // The fill and 50 ticks convert thousands of instants, all in one year.
  EXPECT_EQ(counts.zone, 1);
  EXPECT_LE(counts.yearRules, 1);
  EXPECT_LE(counts.activeRules, 1);
}

INSTANTIATE_TEST_SUITE_P(WithoutYearlyRules, ActiveZoneTest,
                         ::testing::Values("Africa/Cairo", "America/Nuuk", "America/Scoresbysund",
                                           "Australia/Lord_Howe"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == '/') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace k52

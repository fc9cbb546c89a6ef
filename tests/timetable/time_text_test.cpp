#include "timetable/time_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/scoped_time_zone.h"

namespace k52 {
namespace {

using test::LocalTimeValue;

struct TextCase {
  const char* zone;
  TimeValue value;
  std::u16string clock, time, now;
  int hour, minute;
};

class TimeTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TimeTextTest, FormatsAllThreeTexts) {
  const TextCase& c = GetParam();
  K52_TIME_ZONE(c.zone);
  EXPECT_EQ(FormatLocalTime(c.value, kClockPattern), c.clock);
  EXPECT_EQ(FormatLocalTime(c.value, kTimePattern), c.time);
  EXPECT_EQ(MakeNowText(c.value), c.now);
  EXPECT_EQ(LocalHour(c.value), c.hour);
  EXPECT_EQ(LocalMinute(c.value), c.minute);
}

// 1767171787 is 2025-12-31 09:03:07 UTC.
INSTANTIATE_TEST_SUITE_P(Zones, TimeTextTest,
                         ::testing::Values(TextCase{"UTC", 1767171787, u"09:03:07", u"09:03", u"09:03", 9, 3},
                                           TextCase{"Asia/Tokyo", 1767171787, u"18:03:07", u"18:03", u"18:03", 18, 3},
                                           TextCase{"Europe/Berlin", 1767171787, u"10:03:07", u"10:03", u"10:03", 10,
                                                    3},
                                           TextCase{"UTC", 0, u"00:00:00", u"00:00", u"00:00", 0, 0},
                                           TextCase{"Asia/Tokyo", 0, u"09:00:00", u"09:00", u"09:00", 9, 0},
                                           // Before 1970 the conversion fails, whatever the zone.
                                           TextCase{"UTC", -1, u"", u"", u"-1:-1", -1, -1},
                                           TextCase{"Asia/Tokyo", -3600, u"", u"", u"-1:-1", -1, -1},
                                           // Far beyond any calendar year the C library can hold.
                                           TextCase{"UTC", TimeValue{1} << 62, u"", u"", u"-1:-1", -1, -1}));

TEST(TimeText, DaylightSavingChangeInBerlin) {
  K52_TIME_ZONE("Europe/Berlin");
  // 2026-03-29 01:59:59 CET is followed by 03:00:00 CEST.
  const TimeValue before = LocalTimeValue(2026, 3, 29, 1, 59, 59);
  EXPECT_EQ(FormatLocalTime(before, kClockPattern), u"01:59:59");
  EXPECT_EQ(FormatLocalTime(before + 1, kClockPattern), u"03:00:00");
  EXPECT_EQ(MakeNowText(before + 1), u"03:00");
  // 2026-10-25: 02:30 happens twice, an hour apart.
  const TimeValue first = LocalTimeValue(2026, 10, 25, 2, 30, 0, 1);
  EXPECT_EQ(FormatLocalTime(first, kTimePattern), u"02:30");
  EXPECT_EQ(FormatLocalTime(first + 3600, kTimePattern), u"02:30");
}

TEST(TimeText, LocalTimeToValueInTokyo) {
  K52_TIME_ZONE("Asia/Tokyo");
  EXPECT_EQ(LocalTimeToValue(2025, 12, 31, 18, 3, 7), 1767171787);
}

TEST(TimeText, LocalTimeToValueKnowsWhatTheZonesClockShows) {
  K52_TIME_ZONE("Europe/Berlin");
  EXPECT_EQ(LocalTimeToValue(2026, 3, 29, 2, 30, 0), std::nullopt) << "skipped in spring";
  EXPECT_EQ(LocalTimeToValue(2026, 2, 30, 12, 0, 0), std::nullopt);
  const auto summer = LocalTimeToValue(2026, 10, 25, 2, 30, 0, 1);
  const auto winter = LocalTimeToValue(2026, 10, 25, 2, 30, 0, 0);
  ASSERT_TRUE(summer && winter);
  EXPECT_EQ(*winter - *summer, 3600) << "shown twice in autumn";
}

struct CorrectedCase {
  int year, month, day, hour, minute, second;
  ClockOffset offset;
  std::u16string clock, now;
};

// What the clock field and the boards read: the system time moved on by the
// offset, into the next day and year, and past the 32-bit seconds of 2038.
TEST(TimeText, TheCorrectedClockReadsTheOffsetsSecondsAhead) {
  K52_TIME_ZONE("UTC");
  const CorrectedCase cases[] = {
      {2026, 12, 18, 9, 0, 0, 0, u"09:00:00", u"09:00"},
      {2026, 12, 18, 9, 0, 0, 500, u"09:08:20", u"09:08"},
      {2026, 12, 31, 23, 59, 50, 15, u"00:00:05", u"00:00"},
      // 2^31 seconds: 2038-01-19 03:14:08.
      {2038, 1, 19, 3, 14, 8, 500, u"03:22:28", u"03:22"},
      {2038, 1, 19, 3, 14, 7, 1, u"03:14:08", u"03:14"},
  };
  for (const CorrectedCase& c : cases) {
    const TimeValue system = LocalTimeValue(c.year, c.month, c.day, c.hour, c.minute, c.second);
    SCOPED_TRACE(testing::Message() << system << " + " << c.offset);
    const TimeValue corrected = CorrectedClock(system, c.offset);
    EXPECT_EQ(FormatLocalTime(corrected, kClockPattern), c.clock);
    EXPECT_EQ(MakeNowText(corrected), c.now);
  }
}

TEST(TimeText, PatternEdges) {
  K52_TIME_ZONE("UTC");
  EXPECT_EQ(FormatLocalTime(3600, nullptr), u"");
  // A pattern that yields no characters, and one whose result does not fit
  // the 128-unit buffer, both give the empty text.
  EXPECT_EQ(FormatLocalTime(3600, u""), u"");
  const std::u16string fits(127, u'x');
  EXPECT_EQ(FormatLocalTime(3600, fits.c_str()), fits);
  const std::u16string tooLong(128, u'x');
  EXPECT_EQ(FormatLocalTime(3600, tooLong.c_str()), u"");
  // Characters outside the ASCII range and beyond the BMP pass through.
  EXPECT_EQ(FormatLocalTime(3600, u"時%H\U0001F680"), u"時01\U0001F680");
  // C99's conversions and the C library's treatment of unknown ones, the
  // same on Windows, whose runtime has neither.
  EXPECT_EQ(FormatLocalTime(3600, u"%Q|%T|%e|%R|%F|%"), u"%Q|01:00:00| 1|01:00|1970-01-01|%");
}

struct CompareCase {
  std::u16string a, b;
  int expected;
};

TEST(TimeText, CompareTimeTextIsOrdinal) {
  const CompareCase cases[] = {
      {u"", u"00:00", -1},
      {u"12:05", u"12:05", 0},
      {u"12:10", u"12:05", 1},
      {u"00:05", u"23:55", -1},
      {u"12:0", u"12:05", -1},
      {u"-1:-1", u"00:00", -1},
      {u"", u"-1:-1", -1},
      {u"", u"", 0},
      // Units compare unsigned: U+FF10 (fullwidth 0) orders after ASCII.
      {u"\uFF10", u"9", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompareTimeText(c.a, c.b), c.expected);
    EXPECT_EQ(CompareTimeText(c.b, c.a), -c.expected);
  }
}

}  // namespace
}  // namespace k52

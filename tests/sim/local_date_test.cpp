/*
 * Runs a table of date texts through ParseLocalDateTime, each under its own time zone, and checks
 * for either the expected seconds since 1970 UTC or an error string. ScopedTimeZone sets the zone
 * for one row, and a row whose zone is not active is passed over.
 */
#include "tools/sim/local_date.h"

#include <gtest/gtest.h>

#include "tests/support/scoped_time_zone.h"

namespace k52::sim {
namespace {

using k52::test::ScopedTimeZone;

struct DateCase {
  const char* zone;
  const char* text;
  // 0 is a valid result, the epoch itself, so rejection needs a value of its own.
  TimeValue value;  // -1: rejected
};

TEST(LocalDate, ParsesLocalTimesAndRejectsImpossibleOnes) {
  const DateCase cases[] = {
      {"UTC", "2026-12-18 12:00:30", 1797595230},
      {"Asia/Tokyo", "2026-12-18 21:00:30", 1797595230},
      {"Europe/Berlin", "2026-12-18 13:00:30", 1797595230},
      {"UTC", "2024-02-29 00:00:00", 1709164800},
      {"UTC", "1970-01-01 00:00:00", 0},
      {"UTC", "2026-02-29 00:00:00", -1},  // not a leap year
      {"UTC", "2026-04-31 10:00:00", -1},
      {"UTC", "2026-13-01 10:00:00", -1},
      {"UTC", "2026-12-18 24:00:00", -1},
      {"UTC", "2026-12-18 12:60:00", -1},
      {"UTC", "2026-12-18 12:00:60", -1},
      {"UTC", "2026-12-18T12:00:00", -1},
      {"UTC", "2026-12-18 12:00", -1},
      {"UTC", "2026-1-18 12:00:00", -1},
      {"UTC", "2026-12-18 12:00:00 ", -1},
      {"UTC", "", -1},
      {"Europe/Berlin", "2026-03-29 02:30:00", -1},  // skipped by the spring change
  };
  for (const auto& c : cases) {
    ScopedTimeZone zone(c.zone);
    if (!zone.Active()) continue;  // checked in that zone's run
    const auto parsed = ParseLocalDateTime(c.text);
    if (c.value == -1) {
      EXPECT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
    } else {
      // The message after << is evaluated only on failure, so std::get does not throw when a
      // TimeValue is held.
      ASSERT_TRUE(std::holds_alternative<TimeValue>(parsed)) << c.text << ": " << std::get<std::string>(parsed);
      EXPECT_EQ(std::get<TimeValue>(parsed), c.value) << c.text;
    }
  }
}

}  // namespace
}  // namespace k52::sim

// The clock that every engine test, the scripted driver and the benchmarks
// run on: it keeps milliseconds, moves only when told to, and reads as whole
// seconds with the fraction cut off toward the past, before 1970 too (a
// plain division would round -0.5 s up to 0 and show a second twice).

#include "timetable/simulated_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

namespace k52 {
namespace {

struct Reading {
  std::int64_t ms;
  TimeValue seconds;
};

void PrintTo(const Reading& r, std::ostream* os) { *os << r.ms << " ms"; }

class SimulatedClockReadingTest : public ::testing::TestWithParam<Reading> {};

TEST_P(SimulatedClockReadingTest, ReadsTheWholeSecondThatHasBegun) {
  SimulatedClock clock;
  clock.SetTimeMs(GetParam().ms);
  Clock& asTheEngineSeesIt = clock;
  EXPECT_EQ(asTheEngineSeesIt.Now(), GetParam().seconds);
  EXPECT_EQ(clock.TimeMs(), GetParam().ms);
}

INSTANTIATE_TEST_SUITE_P(Moments, SimulatedClockReadingTest,
                         ::testing::Values(Reading{0, 0}, Reading{999, 0}, Reading{1000, 1}, Reading{1001, 1},
                                           Reading{-1, -1}, Reading{-999, -1}, Reading{-1000, -1}, Reading{-1001, -2},
                                           Reading{1797595230999, 1797595230}, Reading{-86400001, -86401}));

TEST(SimulatedClockTest, StandsStillUntilMoved) {
  SimulatedClock clock;
  clock.SetTime(1797595230);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(clock.Now(), 1797595230);
  EXPECT_EQ(clock.TimeMs(), 1797595230000);
}

TEST(SimulatedClockTest, TicksOfAHundredMillisecondsTurnTheSecondOnTheTenth) {
  for (const TimeValue second : {TimeValue{-2}, TimeValue{-1}, TimeValue{0}, TimeValue{1797595230}}) {
    SCOPED_TRACE(second);
    SimulatedClock clock;
    clock.SetTime(second);
    for (int tick = 1; tick < 10; ++tick) {
      clock.AdvanceMs(100);
      EXPECT_EQ(clock.Now(), second) << "after tick " << tick;
    }
    clock.AdvanceMs(100);
    EXPECT_EQ(clock.Now(), second + 1);
    EXPECT_EQ(clock.TimeMs(), (second + 1) * 1000);
  }
}

TEST(SimulatedClockTest, MovesBackAsWellAsOn) {
  SimulatedClock clock;
  clock.SetTimeMs(500);
  clock.AdvanceMs(-600);
  EXPECT_EQ(clock.TimeMs(), -100);
  EXPECT_EQ(clock.Now(), -1);
  clock.SetTime(60);
  EXPECT_EQ(clock.Now(), 60);
}

TEST(FixedOffsetTest, GivesWhatWasLastSet) {
  FixedOffset unset;
  EXPECT_EQ(unset.Offset(), 0);
  FixedOffset offset(37);
  OffsetSource& asTheEngineSeesIt = offset;
  EXPECT_EQ(asTheEngineSeesIt.Offset(), 37);
  offset.Set(500);
  EXPECT_EQ(asTheEngineSeesIt.Offset(), 500);
  offset.Set(0);
  EXPECT_EQ(asTheEngineSeesIt.Offset(), 0);
}

}  // namespace
}  // namespace k52

// The step of a held up-down arrow by the time it has been held, on an
// injected clock: 1, after 2 s 5, after 5 s 20, for either arrow; a new
// press, or a pause that hides one, starts again at 1.

#include "platform/win32/up_down_acceleration.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace k52::platform {
namespace {

struct Event {
  std::uint64_t ms;
  int proposed;  // what the control asks for; 0 lets the arrow go instead
  int step;      // the step made, for a step asked for
};

struct HoldCase {
  const char* name;
  std::vector<Event> events;
};

void PrintTo(const HoldCase& c, std::ostream* out) { *out << c.name; }

class UpDownAccelerationTest : public ::testing::TestWithParam<HoldCase> {};

TEST_P(UpDownAccelerationTest, StepsByTheTimeHeld) {
  UpDownAcceleration steps;
  for (const Event& event : GetParam().events) {
    if (event.proposed == 0) {
      steps.EndHold();
      continue;
    }
    EXPECT_EQ(steps.Step(event.proposed, event.ms), event.step) << "at " << event.ms << " ms";
  }
}

// Repeats 50 ms apart from 500 ms after the press, as Wine's control makes them.
std::vector<Event> Held(std::uint64_t pressedAt, int arrow) {
  std::vector<Event> events{{pressedAt, arrow, arrow}};
  for (std::uint64_t held = 500; held <= 6000; held += 50) {
    const int step = held >= 5000 ? 20 : held >= 2000 ? 5 : 1;
    events.push_back({pressedAt + held, arrow, arrow * step});
  }
  return events;
}

std::vector<Event> Then(std::vector<Event> first, const std::vector<Event>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

INSTANTIATE_TEST_SUITE_P(
    Holds, UpDownAccelerationTest,
    ::testing::Values(HoldCase{"UpHeldSixSeconds", Held(1'000'000, 1)}, HoldCase{"DownHeldSixSeconds", Held(7, -1)},
                      HoldCase{"TheControlsOwnSizeIsNotTaken",
                               {{0, 20, 1}, {900, 5, 1}, {1800, 5, 1}, {2000, -20, -5}, {2050, 1, 5}}},
                      HoldCase{"StagesBeginOnTheMillisecond",
                               {{100, 1, 1},
                                {1099, 1, 1},
                                {2099, 1, 1},
                                {2100, 1, 5},
                                {3100, 1, 5},
                                {4100, 1, 5},
                                {5099, 1, 5},
                                {5100, 1, 20}}},
                      HoldCase{"ALetGoArrowStartsAgain", Then(Held(0, 1), {{0, 0, 0}, {6010, 1, 1}, {6510, 1, 1}})},
                      HoldCase{"APauseOfMoreThanASecondStartsAgain",
                               {{0, 1, 1}, {1000, 1, 1}, {2000, 1, 5}, {3001, 1, 1}, {4001, 1, 1}, {5001, 1, 5}}},
                      HoldCase{"AClockThatWentBackStartsAgain",
                               {{10'000, 1, 1}, {11'000, 1, 1}, {12'000, 1, 5}, {500, 1, 1}}}),
    [](const ::testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace k52::platform

#pragma once
// The real system clock: the C library's calendar time in whole seconds.

#include <ctime>

#include "timetable/clock.h"

namespace k52 {

class RealTimeClock final : public Clock {
 public:
  TimeValue Now() override { return static_cast<TimeValue>(std::time(nullptr)); }
};

}  // namespace k52

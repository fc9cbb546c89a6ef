#pragma once
// The two readings the engine and the dialog take from outside: the system
// time and the clock offset. The window, the tests and the driver each give
// their own; nothing here reads the real clock.

#include "timetable/time_text.h"

namespace k52 {

class Clock {
 public:
  virtual ~Clock() = default;
  // The system's calendar time in whole seconds (the fraction cut off).
  virtual TimeValue Now() = 0;
};

class OffsetSource {
 public:
  virtual ~OffsetSource() = default;
  // The clock offset as it stands now.
  virtual ClockOffset Offset() = 0;
};

}  // namespace k52

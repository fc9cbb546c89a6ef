#pragma once
// The dialog's two clock readings as the engine takes them: the system time,
// kept as the dialog's last reading, and the offset, read from the spinner
// each time it is needed.

#include "platform/spin_button_ctrl.h"
#include "timetable/clock.h"

namespace k52 {

class RecordingClock final : public Clock {
 public:
  RecordingClock(Clock& clock, TimeValue& lastReading) : m_clock(clock), m_lastReading(lastReading) {}
  TimeValue Now() override { return m_lastReading = m_clock.Now(); }

 private:
  Clock& m_clock;
  TimeValue& m_lastReading;
};

class SpinnerOffset final : public OffsetSource {
 public:
  explicit SpinnerOffset(const platform::CSpinButtonCtrl& spinner) : m_spinner(spinner) {}
  ClockOffset Offset() override { return m_spinner.GetPos(); }

 private:
  const platform::CSpinButtonCtrl& m_spinner;
};

}  // namespace k52

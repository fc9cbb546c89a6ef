#pragma once
// A clock kept in milliseconds that moves only when told to: for tests, the
// scripted driver and the benchmarks.

#include <cstdint>

#include "timetable/clock.h"

namespace k52 {

class SimulatedClock final : public Clock {
 public:
  void SetTimeMs(std::int64_t ms) { m_nMs = ms; }
  void SetTime(TimeValue seconds) { m_nMs = seconds * 1000; }
  void AdvanceMs(std::int64_t ms) { m_nMs += ms; }
  std::int64_t TimeMs() const { return m_nMs; }

  // Whole seconds, rounded down also before 1970.
  TimeValue Now() override {
    TimeValue s = m_nMs / 1000;
    return (m_nMs % 1000 < 0) ? s - 1 : s;
  }

 private:
  std::int64_t m_nMs = 0;
};

// An offset that tests and the driver set directly.
class FixedOffset final : public OffsetSource {
 public:
  explicit FixedOffset(ClockOffset offset = 0) : m_nOffset(offset) {}
  void Set(ClockOffset offset) { m_nOffset = offset; }
  ClockOffset Offset() override { return m_nOffset; }

 private:
  ClockOffset m_nOffset;
};

}  // namespace k52

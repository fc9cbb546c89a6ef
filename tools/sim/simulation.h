#pragma once
// The real engine against a scripted clock: seven in-memory boards, the 42
// route slots, a clock kept in milliseconds and the clock offset.

#include <array>
#include <cstdint>

#include "timetable/engine.h"
#include "timetable/memory_board.h"
#include "timetable/simulated_clock.h"

namespace k52::sim {

class Simulation {
 public:
  static constexpr std::int64_t kTickMs = 100;

  Simulation();

  void SetTimeMs(std::int64_t ms) { m_clock.SetTimeMs(ms); }
  void SetOffset(ClockOffset offset) { m_offset.Set(offset); }
  // The start-up fill at the current clock; the clock does not move.
  void Fill();
  // One tick as the window's timer runs it, then the clock moves on 100 ms.
  void Tick();

  // The current clock in whole seconds plus the offset.
  TimeValue Corrected() { return CorrectedClock(m_clock.Now(), m_offset.Offset()); }
  const std::array<MemoryBoard, kBoardCount>& BoardRows() const { return m_boards; }
  const RouteSlots& Slots() const { return m_slots; }

 private:
  SimulatedClock m_clock;
  FixedOffset m_offset;
  RouteSlots m_slots;
  std::array<MemoryBoard, kBoardCount> m_boards;
  Boards m_boardPointers;
};

}  // namespace k52::sim

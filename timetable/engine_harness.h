#pragma once
// The engine as the window runs it, without the window: seven in-memory
// boards, the 42 route slots with the route table loaded, a clock kept in
// milliseconds and a clock offset. Ticks move the clock on 100 ms each, as
// timer 1 does. Departures may be marked as the window marks them; after
// each update the marks follow the boards and raise their alerts, which are
// kept until taken. The engine tests, the widget tests' twin of the dialog, the
// scripted driver and the benchmark all run the engine through this.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "timetable/departure_marks.h"
#include "timetable/engine.h"
#include "timetable/memory_board.h"
#include "timetable/simulated_clock.h"

namespace k52 {

class EngineHarness {
 public:
  static constexpr std::int64_t kTickMs = 100;
  using AllRows = std::array<std::vector<MemoryBoard::Row>, kBoardCount>;

  // The clock at `start` whole seconds, the offset at `offset`; nothing listed.
  explicit EngineHarness(TimeValue start = 0, ClockOffset offset = 0);
  // The board pointers point into this object.
  EngineHarness(const EngineHarness&) = delete;
  EngineHarness& operator=(const EngineHarness&) = delete;

  void SetTime(TimeValue seconds) { m_clock.SetTime(seconds); }
  void SetTimeMs(std::int64_t ms) { m_clock.SetTimeMs(ms); }
  std::int64_t TimeMs() const { return m_clock.TimeMs(); }
  void SetOffset(ClockOffset offset) { m_offset.Set(offset); }
  // The clock in whole seconds plus the offset.
  TimeValue Corrected() { return CorrectedClock(m_clock.Now(), m_offset.Offset()); }

  // The start-up fill, reading this clock (which does not move) or `clock`,
  // and this offset.
  void Fill() { Fill(m_clock); }
  void Fill(Clock& clock);
  // `count` ticks: each updates the boards at the corrected clock, then moves
  // the clock on kTickMs.
  void Tick(std::int64_t count = 1);
  // One update at a corrected clock of the caller's; the clock does not move.
  void Update(TimeValue corrected);

  // Marks or unmarks the departure in `row` of `board` at the corrected
  // clock; a new mark already due raises its alert at once.
  DepartureMarks::Change Mark(std::size_t board, int row);
  DepartureMarks::Change Unmark(std::size_t board, int row);
  void SetAlertLead(int seconds) { m_nAlertLead = seconds; }
  int AlertLead() const { return m_nAlertLead; }
  const DepartureMarks& Marks() const { return m_marks; }
  // The alerts raised since the last call, in the order raised.
  std::vector<DepartureAlert> TakeAlerts();

  RouteSlots& Slots() { return m_slots; }
  const RouteSlots& Slots() const { return m_slots; }
  const std::vector<MemoryBoard::Row>& Rows(std::size_t board) const { return m_boards[board].Rows(); }
  const MemoryBoard& Board(std::size_t board) const { return m_boards[board]; }
  // A copy of every board's rows, to set beside what a window shows.
  AllRows Rows() const;
  // The time texts of one route slot's rows on its board, top to bottom.
  std::vector<std::u16string> RouteTexts(std::size_t slot) const;

 private:
  RouteSlots m_slots;
  std::array<MemoryBoard, kBoardCount> m_boards;
  Boards m_pointers{};
  SimulatedClock m_clock;
  FixedOffset m_offset;
  DepartureMarks m_marks;
  int m_nAlertLead = kDefaultAlertLead;
  std::vector<DepartureAlert> m_alerts;
  DepartureMarks::AllRows m_rowsOf{};
};

}  // namespace k52

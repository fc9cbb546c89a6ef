/*
 * Runs the engine on boards held in memory, with time moving only as the caller asks. Construction
 * wires the boards and loads the routes; Fill, Tick and Update then work on the same slots and
 * boards. Alerts from Update and Mark gather in one list until TakeAlerts empties it.
 */
#include "timetable/engine_harness.h"

#include <utility>

namespace k52 {

EngineHarness::EngineHarness(TimeValue start, ClockOffset offset) : m_offset(offset) {
  // Both arrays point at the same boards: the engine changes rows through one, the marks follow
  // them through the other.
  for (std::size_t b = 0; b < kBoardCount; ++b) {
    m_pointers[b] = &m_boards[b];
    m_rowsOf[b] = &m_boards[b];
  }
  LoadRouteTable(m_slots);
  m_clock.SetTime(start);
}

void EngineHarness::Fill(Clock& clock) { FillBoards(m_slots, m_pointers, clock, m_offset); }

void EngineHarness::Tick(std::int64_t count) {
  // The update precedes the advance: from 0 ms, three ticks update at 0, 100 and 200 ms and leave
  // the clock at 300.
  for (std::int64_t i = 0; i < count; ++i) {
    Update(Corrected());
    m_clock.AdvanceMs(kTickMs);
  }
}

void EngineHarness::Update(TimeValue corrected) {
  UpdateBoards(m_slots, m_pointers, corrected);
  if (m_marks.Empty()) return;
  m_marks.Follow(m_slots, m_rowsOf);
  for (DepartureAlert& alert : m_marks.DueAlerts(m_slots, corrected, m_nAlertLead))
    m_alerts.push_back(std::move(alert));
}

DepartureMarks::Change EngineHarness::Mark(std::size_t board, int row) {
  if (board >= kBoardCount) return DepartureMarks::Change::kNone;
  const TimeValue corrected = Corrected();
  const auto change = m_marks.Mark(m_slots, board, m_boards[board], row, corrected);
  for (DepartureAlert& alert : m_marks.DueAlerts(m_slots, corrected, m_nAlertLead))
    m_alerts.push_back(std::move(alert));
  return change;
}

DepartureMarks::Change EngineHarness::Unmark(std::size_t board, int row) {
  if (board >= kBoardCount) return DepartureMarks::Change::kNone;
  return m_marks.Unmark(m_slots, board, m_boards[board], row);
}

std::vector<DepartureAlert> EngineHarness::TakeAlerts() { return std::exchange(m_alerts, {}); }

EngineHarness::AllRows EngineHarness::Rows() const {
  AllRows rows;
  for (std::size_t b = 0; b < kBoardCount; ++b) rows[b] = m_boards[b].Rows();
  return rows;
}

std::vector<std::u16string> EngineHarness::RouteTexts(std::size_t slot) const {
  // A route is told apart on its board by its destination and restriction.
  const CShuttle& route = m_slots[slot];
  std::vector<std::u16string> texts;
  // Slot 13 reads board 13 / 6 = 2. On board 0, slots 3 and 4 share a destination and differ only
  // in restriction.
  for (const MemoryBoard::Row& row : Rows(slot / kSlotsPerBoard)) {
    if (row[1] == route.m_strDestination && row[2] == route.m_strLimit) texts.push_back(row[0]);
  }
  return texts;
}

}  // namespace k52

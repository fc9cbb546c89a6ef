/*
 * Joins the marks, which know departures, to what the user sees of them: row looks, notifications
 * and the notification area icon. Toggle and AfterTick change the marks first, then settle the
 * icon, redraw the rows and tell what is due. m_drawnMarked remembers which boards may still show
 * a marked row.
 */
#include "ui/marked_departures.h"

#include "platform/attention.h"
#include "platform/list_row_look.h"

namespace k52 {

MarkedDepartures::MarkedDepartures(const RouteSlots& slots, std::array<platform::CListCtrl, kBoardCount>& lists,
                                   const std::array<ListBoard, kBoardCount>& boards, platform::CWnd& window)
    : m_slots(slots), m_lists(lists), m_window(window) {
  for (std::size_t b = 0; b < kBoardCount; ++b) m_rows[b] = &boards[b];
}

void MarkedDepartures::Toggle(std::size_t board, int row, TimeValue corrected) {
  if (board >= kBoardCount) return;
  const DepartureMarks::Change change = m_marks.Toggle(m_slots, board, *m_rows[board], row, corrected);
  if (change == DepartureMarks::Change::kNone) return;
  // The icon in the notification area is there while marks are.
  if (m_marks.Empty()) {
    m_notifier.Remove();
  } else {
    m_notifier.Add(m_window);
  }
  m_drawnMarked[board] = true;
  Redraw(board);
  if (change == DepartureMarks::Change::kMarked) Tell(corrected);
}

void MarkedDepartures::AfterTick(TimeValue corrected) {
  if (m_marks.Empty()) {
    // With the last mark gone, a board may still be drawn marked; one more redraw clears it and
    // its flag, and later ticks do no drawing.
    bool any = false;
    for (bool drawn : m_drawnMarked) any = any || drawn;
    if (any) RedrawMarkedBoards();
    return;
  }
  // No return here: rows of marks that just went still need their look cleared.
  if (m_marks.Follow(m_slots, m_rows) && m_marks.Empty()) m_notifier.Remove();
  RedrawMarkedBoards();
  Tell(corrected);
}

void MarkedDepartures::Close() { m_notifier.Remove(); }

void MarkedDepartures::Tell(TimeValue corrected) {
  const std::vector<DepartureAlert> due = m_marks.DueAlerts(m_slots, corrected, m_nLead);
  for (const DepartureAlert& alert : due) m_notifier.Notify(m_window, alert.title, alert.body);
  // Three alerts due together give three notifications but one call for attention.
  if (!due.empty()) platform::RequestAttention(m_window);
}

void MarkedDepartures::RedrawMarkedBoards() {
  for (std::size_t b = 0; b < kBoardCount; ++b) {
    // A board that lost its marks is still redrawn through its old flag, which Redraw then resets.
    if (m_marks.HasMarksOn(b)) m_drawnMarked[b] = true;
    if (m_drawnMarked[b]) Redraw(b);
  }
}

void MarkedDepartures::Redraw(std::size_t board) {
  const BoardRows& rows = *m_rows[board];
  bool any = false;
  for (int r = 0, n = rows.RowCount(); r < n; ++r) {
    const bool marked = m_marks.IsMarked(m_slots, board, rows, r);
    platform::SetItemMarked(m_lists[board], r, marked);
    any = any || marked;
  }
  m_drawnMarked[board] = any;
}

}  // namespace k52

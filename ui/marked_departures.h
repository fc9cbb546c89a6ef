#pragma once
// The main window's marked departures: a double-click on a board's row marks
// or unmarks its departure, a marked row is drawn marked, and when a mark's
// lead time comes the desktop tells of it (a notification with its sound, and
// a call for attention when the window is not the active one). While nothing
// is marked a tick costs nothing more than before.

#include <array>
#include <cstddef>

#include "platform/list_ctrl.h"
#include "platform/notification.h"
#include "platform/wnd.h"
#include "timetable/departure_marks.h"
#include "timetable/route_table.h"
#include "ui/list_board.h"

namespace k52 {

class MarkedDepartures {
 public:
  // All of these must outlive this object.
  MarkedDepartures(const RouteSlots& slots, std::array<platform::CListCtrl, kBoardCount>& lists,
                   const std::array<ListBoard, kBoardCount>& boards, platform::CWnd& window);

  int Lead() const { return m_nLead; }
  void SetLead(int seconds) { m_nLead = seconds; }

  // Marks or unmarks the departure in `row` of `board` at corrected clock
  // `corrected`; a new mark nearer than the lead time is told of at once.
  void Toggle(std::size_t board, int row, TimeValue corrected);
  // After a tick's update of the boards: the marks follow their rows, and
  // the alerts now due are told.
  void AfterTick(TimeValue corrected);
  // Before the window goes: nothing of the program stays in the
  // notification area.
  void Close();

  const DepartureMarks& Marks() const { return m_marks; }

 private:
  void Tell(TimeValue corrected);
  // Draws the rows of `board` marked or not as the marks say.
  void Redraw(std::size_t board);
  void RedrawMarkedBoards();

  const RouteSlots& m_slots;
  std::array<platform::CListCtrl, kBoardCount>& m_lists;
  DepartureMarks::AllRows m_rows{};
  platform::CWnd& m_window;
  DepartureMarks m_marks;
  int m_nLead = kDefaultAlertLead;
  platform::CNotifier m_notifier;
  // Boards that may show a marked row: redrawn until they show none.
  std::array<bool, kBoardCount> m_drawnMarked{};
};

}  // namespace k52

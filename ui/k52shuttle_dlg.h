#pragma once
// The main window. How a tick flows: timer 1 → the clock (system time plus
// the spinner's offset) → the clock field, then UpdateBoards → the seven
// Boards (ListBoard) → the list controls m_listBoard. The start-up fill takes
// the same road through FillBoards, reading the clock once per route slot.

#include <array>
#include <cstdint>

#include "platform/dialog.h"
#include "platform/edit.h"
#include "platform/icon.h"
#include "platform/list_ctrl.h"
#include "platform/spin_button_ctrl.h"
#include "settings/profile.h"
#include "timetable/clock.h"
#include "timetable/engine.h"
#include "ui/alert_lead_menu.h"
#include "ui/list_board.h"
#include "ui/marked_departures.h"

namespace k52 {

inline constexpr unsigned IDM_ABOUTBOX = 0x0010;
inline constexpr unsigned IDM_TOPMOST = 0x0020;
// The clock timer: its id and period.
inline constexpr std::uintptr_t kClockTimer = 1;
inline constexpr unsigned kClockTimerMs = 100;

class CK52ShuttleDlg : public platform::CDialog {
 public:
  // Reads the system time from `clock`; reads and writes its settings in
  // `profile`. Both must outlive the dialog. Creates no window.
  CK52ShuttleDlg(Clock& clock, settings::Profile& profile);
  ~CK52ShuttleDlg() override;

 protected:
  void DoDataExchange(platform::CDataExchange* pDX) override;
  bool OnInitDialog() override;
  void OnPaint() override;
  void OnTimer(std::uintptr_t nIDEvent) override;
  // A double-click on a board's row marks its departure, or unmarks it.
  void OnItemDoubleClick(int nIDCtrl, int nItem) override;
  // The about entry of the window menu opens the about box; the always-on-top
  // entry turns keeping the window above others on or off; the entries of
  // "お知らせ(&N)" set how long before a marked departure it is told of.
  void OnSysCommand(unsigned nID, std::intptr_t lParam) override;
  void OnDestroy() override;

 private:
  // Puts the clock text of `corrected` into the clock field.
  void ShowClock(TimeValue corrected);
  void ToggleTopMost();

  platform::IconHandle m_hIcon;
  std::array<platform::CListCtrl, kBoardCount> m_listBoard;
  TimeValue m_timeNow = 0;
  platform::CEdit m_editClock;
  platform::CSpinButtonCtrl m_spinOffset;
  platform::CEdit m_editOffset;
  RouteSlots m_shuttle;

  Clock& m_clock;
  settings::Profile& m_profile;
  std::array<ListBoard, kBoardCount> m_boards;
  Boards m_boardPointers;
  // The corrected clock whose text the clock field shows; the text is made
  // again only when it changes.
  TimeValue m_shownClock = 0;
  bool m_bClockShown = false;
  // Keeping the window on top: its state, and whether it is to be saved (the
  // key was in the file, or the user has used the entry); never saved where
  // the window system cannot do it.
  bool m_bTopMost = false;
  bool m_bSaveTopMost = false;
  // The marked departures and their lead time, which is saved once it is in
  // the file or the user has chosen one; the marks are not saved.
  MarkedDepartures m_marked;
  bool m_bSaveAlertLead = false;
};

}  // namespace k52

#pragma once
// A main dialog under test: a simulated clock, a settings file in a fresh
// folder, a fixed time zone, and the widgets behind its controls.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTimerEvent>
#include <array>
#include <string>
#include <vector>

#include "platform/qt/dialog_window.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/report_list.h"
#include "platform/qt/up_down_widget.h"
#include "platform/qt/widget_access.h"
#include "res/dialogs/main_dialog_template.h"
#include "settings/profile.h"
#include "tests/gui/modal_run.h"
#include "tests/gui/template_pixels.h"
#include "tests/support/files.h"
#include "tests/support/scoped_time_zone.h"
#include "tests/support/temp_folder.h"
#include "timetable/engine_harness.h"
#include "timetable/simulated_clock.h"
#include "ui/k52shuttle_dlg.h"

namespace k52::test {

// 2023-11-14 22:20:30 UTC.
inline constexpr TimeValue kInstant = 1700000430;
// A settings file that the window reads as offset 1 at (10, 20).
inline constexpr char kSavedAt10And20[] = "[SETTING]\nSPINPOS=1\nPOSX=10\nPOSY=20\n";

class DialogRig : public testing::Test {
 protected:
  DialogRig() { clock.SetTime(kInstant); }

  static platform::DialogWindow& Window(CK52ShuttleDlg& dialog) { return *platform::WindowOf(dialog); }
  static platform::ReportList& Board(platform::DialogWindow& w, std::size_t b) {
    return *dynamic_cast<platform::ReportList*>(w.Control(res::kBoardListIds[b]));
  }
  static QLineEdit& Edit(platform::DialogWindow& w, int id) { return *qobject_cast<QLineEdit*>(w.Control(id)); }
  static platform::UpDownWidget& Spinner(platform::DialogWindow& w) {
    return *dynamic_cast<platform::UpDownWidget*>(w.Control(res::IDC_SPIN_OFFSET));
  }

  // Timer 1's event as the window system sends it, through the event queue,
  // which reaches even a window that takes no input.
  static void PostClockTimer(platform::DialogWindow& w) {
    const int timerId = w.ToolkitTimerId(kClockTimer);
    ASSERT_NE(timerId, 0) << "timer 1 runs";
    QCoreApplication::postEvent(&w, new QTimerEvent(timerId));
    QCoreApplication::sendPostedEvents(&w, QEvent::Timer);
  }

  // A template rectangle in pixels of `w`'s font.
  static QRect Pixels(const QWidget& w, res::DialogRect r) { return TemplatePixels(w.font(), r); }
  static QString TemplateText(const res::ControlTemplate& c) { return platform::ToQString(c.text); }

  // Every board's rows as the window shows them.
  static EngineHarness::AllRows Shown(platform::DialogWindow& w) {
    EngineHarness::AllRows boards;
    for (std::size_t b = 0; b < kBoardCount; ++b) {
      const platform::ReportRows& rows = Board(w, b).Rows();
      for (int r = 0; r < rows.rowCount(); ++r) {
        MemoryBoard::Row row;
        for (int c = 0; c < 3; ++c) row[c] = rows.Text(r, c).toStdU16String();
        boards[b].push_back(row);
      }
    }
    return boards;
  }

  // The settings file's lines after the first `n`.
  std::vector<std::string> SettingsLinesAfter(std::size_t n) const {
    const std::vector<std::string> lines = FileLines(folder.SettingsFile());
    EXPECT_GE(lines.size(), n);
    return lines.size() < n ? std::vector<std::string>() : std::vector<std::string>(lines.begin() + n, lines.end());
  }

  ScopedTimeZone zone{"UTC0"};
  TempFolder folder{"k52-gui"};
  SimulatedClock clock;
  settings::Profile profile{folder.SettingsFile()};
};

}  // namespace k52::test

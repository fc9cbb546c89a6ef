#pragma once
// The about box seen from a test: finding its window, and opening it from
// the main dialog's window menu as a user does.

#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/qt/dialog_window.h"
#include "res/dialogs/about_dialog_template.h"
#include "tests/gui/modal_run.h"
#include "ui/k52shuttle_dlg.h"

namespace k52::test {

// The main dialog with its system command reachable from the test.
class ProbedDialog final : public CK52ShuttleDlg {
 public:
  using CK52ShuttleDlg::CK52ShuttleDlg;
  using CK52ShuttleDlg::OnSysCommand;
};

// The window of each about box that exists, shown or not.
inline std::vector<platform::DialogWindow*> AboutBoxWindows() {
  std::vector<platform::DialogWindow*> found;
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* w = dynamic_cast<platform::DialogWindow*>(widget); w && w->Template().id == res::IDD_ABOUTBOX)
      found.push_back(w);
  return found;
}

// Right-click on the main dialog's background, then the about entry by its
// access key, as a user picks it.
inline void ChooseAboutEntry(platform::DialogWindow& main) {
  const QPoint background(main.width() - 5, main.height() - 5);
  QContextMenuEvent click(QContextMenuEvent::Mouse, background, main.mapToGlobal(background));
  QCoreApplication::sendEvent(&main, &click);
  QWidget* menu = QApplication::activePopupWidget();
  ASSERT_NE(menu, nullptr) << "no window menu";
  QTest::keyClick(menu, Qt::Key_A);
}

// Runs `open`, then lets queued events run. `whileShown` runs once inside the
// loop of each about box that is shown meanwhile, and must close it. Returns
// how many boxes were shown.
inline int WhileAboutBoxShown(const std::function<void()>& open,
                              const std::function<void(platform::DialogWindow&)>& whileShown) {
  int shown = 0;
  QTimer poll;
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (platform::DialogWindow* box : AboutBoxWindows()) {
      if (!box->isVisible() || box->property("k52-test-seen").toBool()) continue;
      box->setProperty("k52-test-seen", true);
      ++shown;
      whileShown(*box);
    }
  });
  poll.start();
  open();
  ProcessPendingEvents();
  poll.stop();
  return shown;
}

}  // namespace k52::test

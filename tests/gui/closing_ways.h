#pragma once
// The ways a user, the window manager or the system ends a dialog, each done
// to a shown dialog window as it would happen.

#include <QTest>
#include <csignal>

#include "platform/qt/dialog_window.h"
#include "res/dialogs/main_dialog_template.h"

namespace k52::test {

enum class Closing {
  kButton,  // a click on the IDOK button ("終了", "OK")
  kEnter,
  kEsc,
  kEnterOnList,    // Enter while a board's list has the focus
  kWindowManager,  // the caption's close, Alt+F4
  kSigterm,
  kSigint,
  kSighup,
};

inline void Close(platform::DialogWindow& w, Closing closing) {
  switch (closing) {
    case Closing::kButton:
      QTest::mouseClick(w.Control(res::IDOK), Qt::LeftButton);
      break;
    case Closing::kEnter:
      QTest::keyClick(&w, Qt::Key_Return);
      break;
    case Closing::kEsc:
      QTest::keyClick(&w, Qt::Key_Escape);
      break;
    case Closing::kEnterOnList: {
      // Keys reach the dialog from a control that has the focus.
      QWidget* list = w.Control(res::IDC_LIST_BOARD3);
      list->setFocus();
      QTest::keyClick(list, Qt::Key_Enter);
      break;
    }
    case Closing::kWindowManager:
      w.close();
      break;
    case Closing::kSigterm:
      std::raise(SIGTERM);
      break;
    case Closing::kSigint:
      std::raise(SIGINT);
      break;
    case Closing::kSighup:
      std::raise(SIGHUP);
      break;
  }
}

}  // namespace k52::test

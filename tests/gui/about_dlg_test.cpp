// The about box over the running main dialog: its template, what opens it,
// every way of closing it, and the main window that keeps running behind it
// without taking input.

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "tests/gui/about_rig.h"
#include "tests/gui/closing_ways.h"
#include "tests/gui/dialog_rig.h"

namespace k52::test {
namespace {

using res::about_dialog::kControls;

// The test bodies run as RunModal's callback, inside the main dialog's modal loop, and finish by
// sending Esc to the main window so that the dialog ends and RunModal can return. A box opened on
// the way has to be closed before that, by the callback that was given the box.
class AboutBoxTest : public DialogRig {
 protected:
  // Opens the box from the window menu, runs `whileShown` in it and expects
  // that exactly one box was shown.
  void OpenFromMenu(platform::DialogWindow& main, const std::function<void(platform::DialogWindow&)>& whileShown) {
    // Choosing the entry does not return while the box's own modal loop runs. A zero-interval
    // timer in WhileAboutBoxShown finds the box from within that loop and calls `whileShown`,
    // which therefore must close the box. If no menu appears, the count is 0 and this expectation
    // fails too.
    EXPECT_EQ(WhileAboutBoxShown([&] { ChooseAboutEntry(main); }, whileShown), 1);
  }

  // A click on the spinner's up arrow that comes from the window system, so
  // that it is subject to the dialogs' modality.
  static void ClickUpArrow(platform::DialogWindow& main) {
    platform::UpDownWidget& spinner = Spinner(main);
    // The middle of the spinner's width and 2 pixels below its top lies in the upper arrow. The
    // point is mapped to the main window because the click below goes to the window, not to the
    // spinner.
    const QPoint inWindow = spinner.mapTo(&main, QPoint(spinner.width() / 2, 2));
    // Given a QWindow, QTest sends the click through Qt's window-system path, where modal blocking
    // applies. The QWidget overload would hand the event straight to the spinner, even behind an
    // open box.
    QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {}, inWindow);
  }
};

TEST_F(AboutBoxTest, ShowsTemplateHundredAtItsPlacesInPixels) {
  ProbedDialog dialog(clock, profile);
  RunModal(dialog, [&] {
    platform::DialogWindow& main = Window(dialog);
    OpenFromMenu(main, [&](platform::DialogWindow& box) {
      // Template units are scaled by the box's own font, so the expected pixels follow whatever
      // font the machine provides.
      const auto px = [&](res::DialogRect r) { return Pixels(box, r); };
      EXPECT_EQ(box.windowTitle(), "バージョン情報 K52ShuttleNavigate");
      EXPECT_EQ(box.size(), px({0, 0, 235, 55}).size());
      EXPECT_EQ(box.minimumSize(), box.maximumSize()) << "cannot be resized";
      EXPECT_TRUE(box.windowFlags() & Qt::WindowCloseButtonHint);
      EXPECT_FALSE(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

      // The loop and the fixed indexes 0 to 2 below rely on this count; a shorter list would be
      // read past its end.
      ASSERT_EQ(box.Controls().size(), 4u);
      for (std::size_t i = 0; i < kControls.size(); ++i) {
        const res::ControlTemplate& c = kControls[i];
        QWidget* widget = box.Controls()[i].second;
        SCOPED_TRACE(testing::Message() << "control " << i + 1);
        EXPECT_EQ(box.Controls()[i].first, c.id);
        // Just the corner is compared, because a widget may be larger than its template rectangle,
        // as the icon and label checks below allow.
        EXPECT_EQ(widget->pos(), px(c.rect).topLeft());
        EXPECT_TRUE(widget->isVisible());
        // Comparing two booleans tests both directions: the OK button must accept Tab focus, and
        // the other controls must refuse it.
        EXPECT_EQ(widget == box.Control(res::IDOK), (widget->focusPolicy() & Qt::TabFocus) != 0)
            << "the OK button is the only tab stop";
      }

      auto* icon = qobject_cast<QLabel*>(box.Controls()[0].second);
      ASSERT_NE(icon, nullptr);
      EXPECT_EQ(icon->pixmap().size(), QSize(32, 32)) << "the icon at its own size";
      EXPECT_GE(icon->width(), 32);
      EXPECT_GE(icon->height(), 32) << "and not cut off by the smaller template place";

      // Controls 1 and 2 are the text lines. Their height must match the template, but their width
      // is merely bounded, from below by the text's size hint and from above by the box, so that a
      // wide font may stretch them.
      for (std::size_t i : {1u, 2u}) {
        auto* label = qobject_cast<QLabel*>(box.Controls()[i].second);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), TemplateText(kControls[i]));
        EXPECT_EQ(label->height(), px(kControls[i].rect).height());
        EXPECT_GE(label->width(), label->sizeHint().width()) << "the whole text shows";
        EXPECT_LE(label->geometry().right(), box.width()) << "inside the box";
      }
      EXPECT_EQ(qobject_cast<QLabel*>(box.Controls()[1].second)->text(), "K52ShuttleNavigate Version 1.0");
      const QString notice = qobject_cast<QLabel*>(box.Controls()[2].second)->text();
      EXPECT_TRUE(notice.contains("2008")) << notice.toStdString();
      EXPECT_FALSE(notice.contains('\n'));

      auto* ok = qobject_cast<QPushButton*>(box.Control(res::IDOK));
      ASSERT_NE(ok, nullptr);
      EXPECT_EQ(ok->text(), "OK");
      // In template units 178 + 50 = 228, which leaves 7 units to the box's right edge at 235, the
      // same as the gap above the button.
      EXPECT_EQ(ok->geometry(), px({178, 7, 50, 16}));
      EXPECT_TRUE(ok->isDefault());
      QTest::keyClick(&box, Qt::Key_Escape);
    });
    QTest::keyClick(&main, Qt::Key_Escape);
  });
}

// Each system command, as the window menu or the window manager sends it,
// and whether it opens the box: only the about entry's, masked with 0xFFF0.
struct CommandCase {
  unsigned id;
  bool opens;
};

class SystemCommandTest : public AboutBoxTest, public testing::WithParamInterface<CommandCase> {};

TEST_P(SystemCommandTest, OnlyTheAboutEntryOpensTheBox) {
  ProbedDialog dialog(clock, profile);
  RunModal(dialog, [&] {
    platform::DialogWindow& main = Window(dialog);
    // The handler is called directly so that ids the menu does not offer can be tried. For an id
    // that opens the box the call returns after the box has closed; for the others, pending events
    // are still run, so a box that opened late would be counted.
    const int shown = WhileAboutBoxShown([&] { dialog.OnSysCommand(GetParam().id, 0); },
                                         [](platform::DialogWindow& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(shown, GetParam().opens ? 1 : 0);
    EXPECT_TRUE(main.isVisible()) << "the main dialog runs on";
    // AboutBoxWindows also lists hidden boxes, so an empty result means the window was destroyed
    // and not just hidden.
    EXPECT_TRUE(AboutBoxWindows().empty());
    QTest::keyClick(&main, Qt::Key_Escape);
  });
}

// Under the mask 0x0013 and 0x001F both become 0x0010 and count as the about entry, while 0x0020
// stays different. 0x0110 shares its low byte with 0x0010, so it would open the box if the high
// byte were dropped.
INSTANTIATE_TEST_SUITE_P(Commands, SystemCommandTest,
                         testing::Values(CommandCase{IDM_ABOUTBOX, true}, CommandCase{0x0013, true},
                                         CommandCase{0x001F, true}, CommandCase{0x0000, false},
                                         CommandCase{0x0020, false}, CommandCase{0x0110, false},
                                         CommandCase{0xF010, false},    // move
                                         CommandCase{0xF060, false},    // close
                                         CommandCase{0xF100, false}));  // key menu

TEST_F(AboutBoxTest, NothingButTheEntryOpensIt) {
  ProbedDialog dialog(clock, profile);
  RunModal(dialog, [&] {
    platform::DialogWindow& main = Window(dialog);
    // The box is closed even though its appearance is already a failure; otherwise its modal loop
    // would keep the test from going on.
    const auto never = [](platform::DialogWindow& box) {
      ADD_FAILURE() << "opened";
      QTest::keyClick(&box, Qt::Key_Escape);
    };
    // Keys, clicks and timers of the main window.
    EXPECT_EQ(WhileAboutBoxShown(
                  [&] {
                    // A is the about entry's access key while the window menu is open, so here it
                    // must do nothing without the menu.
                    for (Qt::Key key : {Qt::Key_A, Qt::Key_F10, Qt::Key_Space}) {
                      QTest::keyClick(&main, key);
                      QTest::keyClick(&main, key, Qt::AltModifier);
                    }
                    QTest::mouseClick(&main, Qt::LeftButton, {}, QPoint(main.width() - 5, main.height() - 5));
                    // A timer carrying the entry's command number must not be taken for the
                    // command.
                    main.DeliverTimer(IDM_ABOUTBOX);
                  },
                  never),
              0);
    // The window menu closed without a choice.
    EXPECT_EQ(WhileAboutBoxShown(
                  [&] {
                    const QPoint background(main.width() - 5, main.height() - 5);
                    QContextMenuEvent click(QContextMenuEvent::Mouse, background, main.mapToGlobal(background));
                    QCoreApplication::sendEvent(&main, &click);
                    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
                    // sendEvent has returned with the menu still open, so the popup can be fetched
                    // here. Esc goes to the menu, since sent to the main window it would end the
                    // dialog.
                    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
                  },
                  never),
              0);
    EXPECT_TRUE(main.isVisible());
    QTest::keyClick(&main, Qt::Key_Escape);
  });
}

struct AboutClosingCase {
  Closing closing;
  // Becomes the test's name suffix, so it must be unique within the suite and consist of letters,
  // digits or underscores.
  const char* name;
};

class AboutClosingTest : public AboutBoxTest, public testing::WithParamInterface<AboutClosingCase> {};

TEST_P(AboutClosingTest, ClosesAndTheMainWindowTakesInputAgain) {
  ProbedDialog dialog(clock, profile);
  RunModal(dialog, [&] {
    platform::DialogWindow& main = Window(dialog);
    // The second round shows that a closed box can be opened again. Each round adds one click,
    // taking the spinner from 0 to 1 to 2, which is the position expected in the file at the end.
    for (int opening = 0; opening < 2; ++opening) {
      SCOPED_TRACE(opening);
      OpenFromMenu(main, [&](platform::DialogWindow& box) { Close(box, GetParam().closing); });
      EXPECT_TRUE(AboutBoxWindows().empty()) << "the box is gone, window and all";
      EXPECT_TRUE(main.isVisible());
      const int before = Spinner(main).Pos();
      ClickUpArrow(main);
      EXPECT_EQ(Spinner(main).Pos(), before + 1) << "the main window takes clicks again";
    }
    QTest::keyClick(&main, Qt::Key_Escape);
  });
  EXPECT_EQ(FileLines(folder.SettingsFile())[1], "SPINPOS=2") << "settings written once, at the end";
}

// Enter on a list is left out because it needs a board list, and the box has none.
INSTANTIATE_TEST_SUITE_P(EveryWay, AboutClosingTest,
                         testing::Values(AboutClosingCase{Closing::kButton, "OkButton"},
                                         AboutClosingCase{Closing::kEnter, "Enter"},
                                         AboutClosingCase{Closing::kEsc, "Esc"},
                                         AboutClosingCase{Closing::kWindowManager, "CaptionClose"}),
                         [](const testing::TestParamInfo<AboutClosingCase>& info) { return info.param.name; });

TEST_F(AboutBoxTest, TheMainWindowTicksOnBehindTheBoxButTakesNoInput) {
  // Has to be on disk before the dialog starts, which then takes 40 as its offset.
  folder.Write("[SETTING]\nSPINPOS=40\n");
  ProbedDialog dialog(clock, profile);
  RunModal(dialog, [&] {
    platform::DialogWindow& main = Window(dialog);
    // The engine on its own, filled at the dialog's start-up instant.
    EngineHarness twin(kInstant, 40);
    // Filled before the clock moves, so that the twin and the window start from the same instant
    // and their rows can be compared for equality.
    twin.Fill();
    OpenFromMenu(main, [&](platform::DialogWindow& box) {
      EXPECT_EQ(box.parentWidget(), &main) << "owned by the main window";
      const QString shown = Edit(main, res::IDC_EDIT_CLOCK).text();
      clock.AdvanceMs(1000);
      // Timer 1 still runs, and its event reaches the disabled window.
      PostClockTimer(main);
      EXPECT_NE(Edit(main, res::IDC_EDIT_CLOCK).text(), shown);
      // Three minutes of ticks: the clock and the boards stay current.
      for (int tick = 0; tick < 1800; ++tick) {
        // The clock moves before the tick is delivered, so window and twin both see the new time.
        // 1800 steps of 100 ms make 180 simulated seconds, with no real waiting.
        clock.AdvanceMs(100);
        main.DeliverTimer(kClockTimer);
        twin.Update(clock.Now() + 40);
      }
      EXPECT_EQ(Shown(main), twin.Rows());
      // The start 22:20:30 plus 1 second, 180 seconds of ticks and the offset of 40 gives 22:24:11
      // in the rig's UTC zone.
      EXPECT_EQ(Edit(main, res::IDC_EDIT_CLOCK).text().toStdU16String(),
                FormatLocalTime(clock.Now() + 40, kClockPattern));

      // Clicks and keys from the window system do not reach the main window.
      ClickUpArrow(main);
      EXPECT_EQ(Spinner(main).Pos(), 40);
      // Sent to the window handle, so modality applies; delivered to the widget itself, Esc would
      // close the main dialog.
      QTest::keyClick(main.windowHandle(), Qt::Key_Escape);
      QTest::keyClick(main.windowHandle(), Qt::Key_Menu);
      EXPECT_TRUE(main.isVisible());
      EXPECT_TRUE(box.isVisible()) << "the box is still up";
      QTest::keyClick(&box, Qt::Key_Return);
    });
    EXPECT_TRUE(main.isVisible());
    QTest::keyClick(&main, Qt::Key_Escape);
  });
  EXPECT_EQ(FileLines(folder.SettingsFile())[1], "SPINPOS=40");
}

TEST_F(AboutBoxTest, CentresOverTheMainWindowInsideItsWorkArea) {
  ProbedDialog dialog(clock, profile);
  RunModal(dialog, [&] {
    platform::DialogWindow& main = Window(dialog);
    const QRect workArea = main.screen()->availableGeometry();
    // Taken once before the moves, so that MoveWindow changes the position and keeps the size.
    const platform::CRect mainFrame = main.FrameRect();
    struct Place {
      int x, y;
    } places[] = {{40, 0}, {workArea.right() - 60, workArea.bottom() - 100}, {workArea.left() - 200, 10}};
    // The second place pushes the main window past the right and bottom of the work area and the
    // third past its left, so the box cannot simply be centred there and has to be held inside.
    for (const Place& place : places) {
      SCOPED_TRACE(testing::Message() << place.x << ", " << place.y);
      dialog.MoveWindow(place.x, place.y, mainFrame.Width(), mainFrame.Height());
      OpenFromMenu(main, [&](platform::DialogWindow& box) {
        const platform::CRect outer = box.FrameRect();
        const platform::CRect over = main.FrameRect();
        const QRect frame(outer.left, outer.top, outer.Width(), outer.Height());
        EXPECT_TRUE(workArea.contains(frame)) << "inside the work area, frame and all";
        // The main window's centre, limited so that half the box fits on either side. In a work
        // area 800 wide starting at 0, a box 300 wide may be centred from 150 to 650, so a main
        // window centred at 989 gives 650. The + 1 is needed because QRect::right() is the last
        // column inside, not the edge after it.
        const int centreX = std::clamp((over.left + over.right) / 2, workArea.left() + outer.Width() / 2,
                                       workArea.right() + 1 - outer.Width() / 2);
        // One pixel of tolerance covers the integer halving of odd widths.
        EXPECT_NEAR((outer.left + outer.right) / 2, centreX, 1) << "centred over the main window";
        QTest::keyClick(&box, Qt::Key_Escape);
      });
    }
    QTest::keyClick(&main, Qt::Key_Escape);
  });
}

}  // namespace
}  // namespace k52::test

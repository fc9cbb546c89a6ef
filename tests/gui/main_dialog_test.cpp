// The main dialog under Qt's offscreen platform: its template, its start-up,
// its tick and its saved settings.

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "platform/qt/dialog_font.h"
#include "tests/gui/dialog_rig.h"

namespace k52::test {
namespace {

using MainDialogTest = DialogRig;

// The window's controls are compared with the template by index, so their order is checked along
// with their ids and places. The expected pixels are computed for the window at hand, so they
// follow the dialog font in use.
TEST_F(MainDialogTest, ControlsStandAtTheirTemplatePlacesInPixels) {
  CK52ShuttleDlg dialog(clock, profile);
  RunModal(dialog, [&] {
    platform::DialogWindow& w = Window(dialog);
    const auto px = [&](res::DialogRect r) { return Pixels(w, r); };
    EXPECT_EQ(w.size(), px({0, 0, 239, 438}).size());
    EXPECT_EQ(w.windowTitle(), "K52ShuttleNavigate");

    const auto& controls = res::kMainDialogTemplate.controls;
    // The loop below indexes this list with the template's positions, so a wrong count has to end
    // the test first.
    ASSERT_EQ(w.Controls().size(), 23u);
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const res::ControlTemplate& c = controls[i];
      const auto& [id, widget] = w.Controls()[i];
      SCOPED_TRACE(testing::Message() << "control " << i + 1 << " id " << c.id);
      EXPECT_EQ(id, c.id);
      const QRect want = px(c.rect);
      if (c.id == res::IDC_SPIN_OFFSET || c.id == res::IDC_EDIT_OFFSET) continue;  // moved by the buddy
      EXPECT_EQ(widget->pos(), want.topLeft());
      EXPECT_EQ(widget->height(), want.height());
      if (qobject_cast<QLabel*>(widget) || c.id == res::IDC_EDIT_CLOCK) {
        EXPECT_GE(widget->width(), want.width()) << "a text may widen its control, never narrow it";
      } else {
        EXPECT_EQ(widget->width(), want.width());
      }
      if (auto* label = qobject_cast<QLabel*>(widget)) {
        EXPECT_EQ(label->text(), TemplateText(c));
      }
      if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        EXPECT_EQ(box->title(), TemplateText(c));
      }
      if (auto* button = qobject_cast<QPushButton*>(widget)) {
        EXPECT_EQ(button->text(), "終了");
        // Qt can make an auto-default button the default one when it gets the focus, so both
        // properties have to be off.
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
      }
      // TabFocus is one bit of the policy, and StrongFocus and WheelFocus contain it, so the mask
      // catches them too. A control that takes the focus by a click alone passes.
      EXPECT_FALSE(widget->focusPolicy() & Qt::TabFocus) << "no control is a tab stop";
    }
    // The offset field with its spinner fills the field's template place.
    const QRect field = px({40, 5, 25, 12});
    // The spinner ends flush with the field's last pixel column and the edit gets the width that
    // is left. In a field 38 pixels wide, a spinner of 16 would leave the edit 22.
    const QRect spinner = Spinner(w).geometry();
    EXPECT_EQ(spinner.right(), field.right());
    EXPECT_EQ(spinner.top(), field.top());
    EXPECT_EQ(Edit(w, res::IDC_EDIT_OFFSET).geometry(),
              QRect(field.left(), field.top(), field.width() - spinner.width(), field.height()));
    EXPECT_TRUE(Edit(w, res::IDC_EDIT_CLOCK).isReadOnly());
    EXPECT_TRUE(Edit(w, res::IDC_EDIT_OFFSET).isReadOnly());
    QTest::keyClick(w.Control(res::IDOK), Qt::Key_Escape);
  });
}

TEST_F(MainDialogTest, EveryBoardGetsItsThreeColumns) {
  CK52ShuttleDlg dialog(clock, profile);
  RunModal(dialog, [&] {
    platform::DialogWindow& w = Window(dialog);
    for (std::size_t b = 0; b < kBoardCount; ++b) {
      platform::ReportList& list = Board(w, b);
      ASSERT_EQ(list.model()->columnCount(), 3);
      const QString headings[] = {"時刻", "行先", "制限"};
      const int widths[] = {40, 65, 55};
      for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(list.model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), headings[c]);
        // These widths are plain pixels, not dialog units: they add up to 160 whatever the font.
        EXPECT_EQ(list.header()->sectionSize(c), widths[c]);
      }
      EXPECT_FALSE(list.header()->isHidden());
    }
    QTest::keyClick(&w, Qt::Key_Escape);
  });
}

// A clock that looks at the dialog each time it is read.
class WatchingClock final : public Clock {
 public:
  WatchingClock(Clock& clock, std::function<void()> watch) : m_clock(clock), m_watch(std::move(watch)) {}
  // The callback runs before the time is fetched, so it sees the dialog as it was at the moment it
  // asked. A callback that read this same clock would be entered again.
  TimeValue Now() override {
    m_watch();
    return m_clock.Now();
  }
  int reads = 0;

 private:
  Clock& m_clock;
  std::function<void()> m_watch;
};

// The clock serves as a probe: the first reading of the time marks a known point in start-up, and
// the callback examines the window there. What has to be ready by then is checked in the callback,
// what comes later in the modal body.
TEST_F(MainDialogTest, StartUpRestoresEverythingBeforeTheFillAndShowsTheClockBeforeAnyTick) {
  folder.Write("[SETTING]\nPOSX=100\nPOSY=50\nSPINPOS=250\n");
  // The clock's callback needs the dialog and the dialog's constructor needs the clock; this
  // pointer, set after construction, breaks the circle. It is null until then, so the dialog must
  // not read the clock while it is being constructed.
  CK52ShuttleDlg* watched = nullptr;
  int reads = 0;
  WatchingClock watching(clock, [&] {
    if (reads++ > 0) return;
    // The first reading of the clock is the fill's first slot.
    platform::DialogWindow& w = Window(*watched);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.FrameRect().left, 100);
    EXPECT_EQ(w.FrameRect().top, 50);
    for (std::size_t b = 0; b < kBoardCount; ++b) {
      EXPECT_EQ(Board(w, b).model()->columnCount(), 3);
      EXPECT_EQ(Board(w, b).model()->rowCount(), 0);
    }
    EXPECT_EQ(Spinner(w).Pos(), 250);
    EXPECT_EQ(Spinner(w).Buddy(), w.Control(res::IDC_EDIT_OFFSET));
    EXPECT_EQ(Edit(w, res::IDC_EDIT_OFFSET).text(), "250");
    EXPECT_EQ(Edit(w, res::IDC_EDIT_CLOCK).text(), "") << "the clock is shown after the fill";
  });
  CK52ShuttleDlg dialog(watching, profile);
  watched = &dialog;
  RunModal(dialog, [&] {
    platform::DialogWindow& w = Window(dialog);
    // An extra reading anywhere in start-up would raise the count, so the clock field has to be
    // filled without a reading of its own.
    EXPECT_EQ(reads, static_cast<int>(kSlotCount)) << "one reading per route slot, no tick yet";
    EXPECT_EQ(Edit(w, res::IDC_EDIT_CLOCK).text().toStdU16String(), FormatLocalTime(kInstant + 250, kClockPattern));
    ASSERT_NE(dialog.GetSystemMenu(false), nullptr);
    EXPECT_EQ(dialog.GetSystemMenu(false)->GetMenuItemCount(), 4);
    QTest::keyClick(&w, Qt::Key_Escape);
  });
}

TEST_F(MainDialogTest, SavedOffsetsComeBackInTheRange) {
  // Values outside 0 to 500 go to the nearer end: -5 gives 0 and 600 gives 500. 65786 is not
  // clamped to 500, because it is 65536 + 250 and its low 16 bits decide, which gives 250. An
  // empty value counts as 0.
  struct Case {
    const char* saved;
    int shown;
  } cases[] = {{"500", 500}, {"250", 250}, {"-5", 0}, {"600", 500}, {"65786", 250}, {"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    folder.Write(std::string("[SETTING]\nSPINPOS=") + c.saved + "\n");
    CK52ShuttleDlg dialog(clock, profile);
    RunModal(dialog, [&] {
      platform::DialogWindow& w = Window(dialog);
      EXPECT_EQ(Spinner(w).Pos(), c.shown);
      EXPECT_EQ(Edit(w, res::IDC_EDIT_OFFSET).text(), QString::number(c.shown));
      EXPECT_EQ(Edit(w, res::IDC_EDIT_CLOCK).text().toStdU16String(),
                FormatLocalTime(kInstant + c.shown, kClockPattern));
      QTest::keyClick(&w, Qt::Key_Escape);
    });
    const auto lines = FileLines(folder.SettingsFile());
    // Once the dialog has closed, the file holds the value that was shown, so a saved 600 has
    // become SPINPOS=500. The whole line is matched, so SPINPOS=500 cannot pass for SPINPOS=50.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SPINPOS=" + std::to_string(c.shown)), lines.end());
  }
}

TEST_F(MainDialogTest, BoardsAndClockFollowTheEngineTickByTick) {
  folder.Write("[SETTING]\nSPINPOS=40\n");
  CK52ShuttleDlg dialog(clock, profile);
  RunModal(dialog, [&] {
    platform::DialogWindow& w = Window(dialog);
    // The engine on its own, filled at the dialog's start-up instant.
    EngineHarness twin(kInstant, 40);
    // The twin has the dialog's start instant and its offset of 40 seconds, so its rows serve as
    // the expected boards without a timetable written out here.
    twin.Fill();
    EXPECT_EQ(Shown(w), twin.Rows());
    // Ten ticks a second for two and a half minutes, across minute changes.
    for (int tick = 0; tick < 1500; ++tick) {
      // The clock moves before the timer is delivered, and the twin is then updated for that same
      // instant. Another order would let the two run one tick apart.
      clock.AdvanceMs(100);
      w.DeliverTimer(kClockTimer);
      twin.Update(clock.Now() + 40);
      // Both sides advance at each tick but are compared every 100 ticks, that is every 10
      // seconds, and after the last one: 16 times in all.
      if (tick % 100 == 0 || tick == 1499) {
        ASSERT_EQ(Shown(w), twin.Rows()) << "tick " << tick;
        EXPECT_EQ(Edit(w, res::IDC_EDIT_CLOCK).text().toStdU16String(),
                  FormatLocalTime(clock.Now() + 40, kClockPattern));
      }
    }
    // The offset changed by the arrows shows at the next tick.
    QTest::mouseClick(&Spinner(w), Qt::LeftButton, {}, QPoint(Spinner(w).width() / 2, 2));
    // The clock has stood still since the last tick, so the extra second in the text is the
    // arrow's alone: the click near the spinner's top raises the offset from 40 to 41.
    w.DeliverTimer(kClockTimer);
    EXPECT_EQ(Edit(w, res::IDC_EDIT_CLOCK).text().toStdU16String(), FormatLocalTime(clock.Now() + 41, kClockPattern));
    QTest::keyClick(&w, Qt::Key_Escape);
  });
}

TEST_F(MainDialogTest, ATimerOtherThanTheClockChangesNothing) {
  CK52ShuttleDlg dialog(clock, profile);
  RunModal(dialog, [&] {
    platform::DialogWindow& w = Window(dialog);
    const auto before = Shown(w);
    const QString clockText = Edit(w, res::IDC_EDIT_CLOCK).text();
    // Five minutes pass first, so a handler that took one of these ids for the clock would show a
    // new time. The real timer at the end does change the text, which proves that the comparison
    // could have failed.
    clock.AdvanceMs(5 * 60 * 1000);
    for (std::uintptr_t id : {0u, 2u, 0x10u}) w.DeliverTimer(id);
    EXPECT_EQ(Shown(w), before);
    EXPECT_EQ(Edit(w, res::IDC_EDIT_CLOCK).text(), clockText);
    w.DeliverTimer(kClockTimer);
    EXPECT_NE(Edit(w, res::IDC_EDIT_CLOCK).text(), clockText);
    QTest::keyClick(&w, Qt::Key_Escape);
  });
}

TEST_F(MainDialogTest, WindowIsATitleOnlyFixedSizeTopLevelWithAWindowMenu) {
  CK52ShuttleDlg dialog(clock, profile);
  RunModal(dialog, [&] {
    platform::DialogWindow& w = Window(dialog);
    const Qt::WindowFlags flags = w.windowFlags();
    // The mask strips the hint bits and leaves the window type, so a dialog or tool window would
    // fail here.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window) << "a plain top-level window";
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint) << "the window manager's close request stays allowed";
    // (Qt implies the system-menu hint with any button hint.)
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_EQ(w.parentWidget(), nullptr);
    EXPECT_FALSE(w.windowIcon().isNull());

    const platform::CMenu* menu = dialog.GetSystemMenu(false);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->Items().size(), 4u);
    EXPECT_TRUE(menu->Items()[0].separator);
    EXPECT_EQ(menu->Items()[1].id, IDM_ABOUTBOX);
    EXPECT_EQ(menu->Items()[1].text, u"バージョン情報 K52Shuttle(&A)...");
    EXPECT_EQ(menu->Items()[2].id, IDM_TOPMOST);
    EXPECT_EQ(menu->Items()[2].text, u"常に手前に表示(&T)");
    EXPECT_FALSE(menu->Items()[2].checked);
    EXPECT_FALSE(menu->Items()[2].grayed);
    // After it, the lead time's submenu of radio entries, one minute checked.
    EXPECT_EQ(menu->Items()[3].text, u"お知らせ(&N)");
    ASSERT_EQ(menu->Items()[3].popup.size(), 4u);
    const std::u16string leads[] = {u"30 秒前", u"1 分前", u"2 分前", u"5 分前"};
    for (std::size_t i = 0; i < 4; ++i) {
      const platform::CMenu::Item& entry = menu->Items()[3].popup[i];
      EXPECT_EQ(entry.text, leads[i]);
      EXPECT_TRUE(entry.radio) << i;
      EXPECT_EQ(entry.checked, i == 1) << i;
      EXPECT_FALSE(entry.grayed) << i;
    }

    // A right-click on a control opens nothing; on the background, or the
    // Menu key, opens the window menu.
    QWidget* label = w.Controls()[3].second;
    // Qt passes an ignored context menu event on to the parent widget, so this also checks that
    // the window does not take a click on its label as one on itself.
    QContextMenuEvent onLabel(QContextMenuEvent::Mouse, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(label, &onLabel);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    const QPoint background(w.width() - 5, w.height() - 5);
    QContextMenuEvent onBackground(QContextMenuEvent::Mouse, background, w.mapToGlobal(background));
    QCoreApplication::sendEvent(&w, &onBackground);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::activePopupWidget()->actions().size(), 4);
    // Closed before the key is tried, or this menu would still be the active popup and the next
    // check would pass without the key having done anything.
    QApplication::activePopupWidget()->close();
    QTest::keyClick(&w, Qt::Key_Menu);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QApplication::activePopupWidget()->close();
    QTest::keyClick(&w, Qt::Key_Escape);
  });
}

TEST_F(MainDialogTest, WhileMinimizedItPaintsItsIconInTheMiddle) {
  CK52ShuttleDlg dialog(clock, profile);
  RunModal(dialog, [&] {
    platform::DialogWindow& w = Window(dialog);
    const QColor background = w.palette().window().color();
    const QPoint middle(w.width() / 2, w.height() / 2);
    QImage shown(w.size(), QImage::Format_ARGB32);
    // DrawWindowBackground without DrawChildren leaves the controls out of the picture, so they
    // cannot cover the middle.
    w.render(&shown, {}, {}, QWidget::DrawWindowBackground);
    EXPECT_EQ(shown.pixelColor(middle), background) << "no icon while shown normally";

    w.setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(dialog.IsIconic());
    QImage minimized(w.size(), QImage::Format_ARGB32);
    // Black to begin with, so a corner in the background colour must have been painted and is not
    // left from before.
    minimized.fill(Qt::black);
    w.render(&minimized, {}, {}, QWidget::DrawWindowBackground);
    int iconPixels = 0;
    // The square searched is 31 by 31 pixels, 961 in all. Asking for more than 100 that differ
    // leaves room for parts of the icon that are transparent.
    for (int y = middle.y() - 15; y <= middle.y() + 15; ++y)
      for (int x = middle.x() - 15; x <= middle.x() + 15; ++x)
        if (minimized.pixelColor(x, y) != background) ++iconPixels;
    EXPECT_GT(iconPixels, 100) << "the icon stands in the middle";
    EXPECT_EQ(minimized.pixelColor(2, 2), background) << "the rest is erased";
    w.setWindowState(Qt::WindowNoState);
    QTest::keyClick(&w, Qt::Key_Escape);
  });
}

}  // namespace
}  // namespace k52::test

// Marked departures in the main window: a double-click on a row marks its
// departure and draws the row in bold, a second one takes the mark off and
// leaves the row exactly as it was; the mark follows its row as the boards
// move on. The lead time's submenu, and when "ALERTLEAD" is written.

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include "tests/gui/dialog_rig.h"

namespace k52::test {
namespace {

// A look at a list's pixels, as the screen would show them.
QImage Look(QWidget& widget) { return widget.grab().toImage(); }

// Two rows' worth of a list around `row`, to tell which rows changed.
QImage RowLook(platform::ReportList& list, int row) {
  // The first column's cell gives the top and height in viewport coordinates; the width is the
  // viewport's, so all columns of the row are in the picture.
  const QRect r = list.visualRect(list.model()->index(row, 0));
  return list.viewport()->grab(QRect(0, r.top(), list.viewport()->width(), r.height())).toImage();
}

// Rows are compared as pictures, so any change in drawing is noticed. Those taken before the first
// mark are the standard, both for the rows left alone and for the whole list after unmarking.
TEST(MarkedRowLook, BoldWhileMarkedMovesWithItsRowAndLeavesNoTrace) {
  platform::ReportList list(nullptr, res::main_dialog::kBoard);
  list.resize(220, 160);
  const int widths[] = {40, 65, 55};
  for (int c = 0; c < 3; ++c) {
    list.Rows().InsertColumn(c, QString::number(c));
    list.header()->resizeSection(c, widths[c]);
  }
  for (const char* t : {"12:01", "12:02", "12:03"}) {
    // The other columns are written to the row that InsertRow returns, not to the index asked for,
    // as the two need not be the same.
    const int row = list.Rows().InsertRow(0, QString::fromLatin1(t));
    list.Rows().SetText(row, 1, QString::fromUtf16(u"ゲルニア"));
    list.Rows().SetText(row, 2, QString::fromUtf16(u"ルーキー"));
  }
  list.show();
  const QImage never = Look(list);
  const QImage row0 = RowLook(list, 0), row1 = RowLook(list, 1), row2 = RowLook(list, 2);

  ASSERT_TRUE(list.Rows().SetMarked(1, true));
  EXPECT_NE(RowLook(list, 1), row1) << "the marked row stands out";
  EXPECT_EQ(RowLook(list, 0), row0) << "the others do not change";
  EXPECT_EQ(RowLook(list, 2), row2);

  // Rows that come and go above it carry the mark along.
  list.Rows().InsertRow(0, QStringLiteral("12:00"));
  // The mark was set at row 1. The row that came in above moves it to 2, and taking away row 0
  // twice brings it to 0.
  EXPECT_TRUE(list.Rows().IsMarked(2));
  EXPECT_FALSE(list.Rows().IsMarked(1));
  list.Rows().RemoveRow(0);
  list.Rows().RemoveRow(0);
  EXPECT_TRUE(list.Rows().IsMarked(0));
  EXPECT_FALSE(list.Rows().SetMarked(5, true)) << "no such row";

  // The last comparison covers the whole list, so a removed row has to come back with all three of
  // its texts before the pictures can be equal.
  list.Rows().InsertRow(0, QStringLiteral("12:01"));
  list.Rows().SetText(0, 1, QString::fromUtf16(u"ゲルニア"));
  list.Rows().SetText(0, 2, QString::fromUtf16(u"ルーキー"));
  ASSERT_TRUE(list.Rows().SetMarked(1, false));
  EXPECT_EQ(Look(list), never) << "no mark: pixel for pixel as before";
}

class MarkedRowsTest : public DialogRig {
 protected:
  // A double-click on `row` of `list`: the events the window system gives
  // a widget for one (press, release, press, double-click, release).
  static void DoubleClick(platform::ReportList& list, int row) {
    // The click goes to the centre of the middle column's cell, so a row out of sight has to be
    // scrolled into view first.
    const QRect r = list.visualRect(list.model()->index(row, 1));
    ASSERT_TRUE(r.isValid()) << "row " << row << " is shown";
    QWidget* viewport = list.viewport();
    const QPointF at = r.center();
    const QPointF global = viewport->mapToGlobal(at);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
                                    QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
      const bool down = type != QEvent::MouseButtonRelease;
      // The first button argument names the one that caused the event, the second those still held
      // after it, so a release has none held.
      QMouseEvent event(type, at, global, Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(viewport, &event);
    }
    ProcessPendingEvents();
  }
  static int RowOf(platform::ReportList& list, const char16_t* time, const char16_t* destination,
                   const char16_t* limit) {
    // All three texts have to agree, since one alone need not tell two departures apart. The first
    // match counts, and -1 says there is none, which is also how a test sees that a departure has
    // left.
    const platform::ReportRows& rows = list.Rows();
    for (int r = 0; r < rows.rowCount(); ++r)
      if (rows.Text(r, 0) == QString::fromUtf16(time) && rows.Text(r, 1) == QString::fromUtf16(destination) &&
          rows.Text(r, 2) == QString::fromUtf16(limit))
        return r;
    return -1;
  }
  static std::vector<int> Marked(platform::ReportList& list) {
    std::vector<int> rows;
    for (int r = 0; r < list.Rows().rowCount(); ++r)
      if (list.Rows().IsMarked(r)) rows.push_back(r);
    return rows;
  }
  // Ticks, the clock moving 100 ms before each, until it reaches `until`.
  void TickUntil(platform::DialogWindow& w, TimeValue until) {
    // The target is in seconds and the clock is read in milliseconds, hence the factor. One second
    // takes ten ticks, and a time already reached gives none. Advancing before posting means that
    // the last tick comes at or after the target.
    while (clock.TimeMs() < until * 1000) {
      clock.AdvanceMs(100);
      PostClockTimer(w);
    }
  }
};

TEST_F(MarkedRowsTest, DoubleClickMarksTheMarkFollowsItsRowAndASecondOneUnmarks) {
  // 22:20:30 UTC: board 0 lists 22:25 to ベネブ (ルーキー) among its rows.
  CK52ShuttleDlg dialog(clock, profile);
  RunModal(dialog, [&] {
    platform::DialogWindow& w = Window(dialog);
    TickUntil(w, kInstant + 1);
    platform::ReportList& board = Board(w, 0);
    const int row = RowOf(board, u"22:25", u"ベネブ", u"ルーキー");
    ASSERT_GE(row, 0);
    // The row may lie outside the visible part of the list, and DoubleClick needs a valid
    // rectangle for it.
    board.scrollTo(board.model()->index(row, 0));
    DoubleClick(board, row);
    EXPECT_EQ(Marked(board), std::vector<int>{row});
    for (std::size_t b = 1; b < kBoardCount; ++b) EXPECT_TRUE(Marked(Board(w, b)).empty()) << b;

    // Minute by minute the rows above leave and others come; the mark stays
    // on its departure's row alone.
    int now = row;
    // Counted from 22:20:30 these are 22:21:30, 22:22:30, 22:23:50 and 22:25:00. At the last one
    // the departure's own minute has just begun, and its row still has to be there. The row is
    // looked up again each time because its number changes as others leave.
    for (TimeValue at : {kInstant + 60, kInstant + 120, kInstant + 200, kInstant + 270}) {
      TickUntil(w, at);
      now = RowOf(board, u"22:25", u"ベネブ", u"ルーキー");
      ASSERT_GE(now, 0);
      EXPECT_EQ(Marked(board), std::vector<int>{now}) << at - kInstant << " s on";
    }

    board.scrollTo(board.model()->index(now, 0));
    DoubleClick(board, now);
    EXPECT_TRUE(Marked(board).empty());
    QTest::keyClick(&w, Qt::Key_Escape);
  });
}

TEST_F(MarkedRowsTest, TheMarkEndsWhenItsDepartureLeaves) {
  CK52ShuttleDlg dialog(clock, profile);
  RunModal(dialog, [&] {
    platform::DialogWindow& w = Window(dialog);
    TickUntil(w, kInstant + 1);
    platform::ReportList& board = Board(w, 2);
    const int row = RowOf(board, u"22:21", u"ポイーン", u"ルーキー");
    ASSERT_GE(row, 0);
    DoubleClick(board, row);
    ASSERT_EQ(Marked(board).size(), 1u);
    TickUntil(w, kInstant + 31);  // 22:21:01: the row has been pruned
    EXPECT_EQ(RowOf(board, u"22:21", u"ポイーン", u"ルーキー"), -1);
    // No other row may have inherited the mark, as could happen if it were kept by row number
    // while the rows below moved up.
    EXPECT_TRUE(Marked(board).empty());
    QTest::keyClick(&w, Qt::Key_Escape);
  });
  // Marks are not saved.
  for (const std::string& line : FileLines(folder.SettingsFile())) EXPECT_EQ(line.find("MARK"), std::string::npos);
}

// One run of the dialog: the settings it starts from, an optional choice in the submenu, and the
// lines expected in the file past its first four.
struct LeadCase {
  const char* name;
  const char* file;        // before the run; null: no file
  const char16_t* choose;  // the entry chosen, or null
  int checkedAtStart;      // index of the checked entry at the start; -1: none
  std::vector<std::string> after;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the struct's bytes.
void PrintTo(const LeadCase& c, std::ostream* os) { *os << c.name; }

class AlertLeadTest : public DialogRig, public testing::WithParamInterface<LeadCase> {};

TEST_P(AlertLeadTest, StartsAsSavedAndIsWrittenOnlyOnceUsed) {
  const LeadCase& c = GetParam();
  // A null leaves the folder without a settings file, which is a different start from a file that
  // lacks the key.
  if (c.file) folder.Write(c.file);
  CK52ShuttleDlg dialog(clock, profile);
  RunModal(dialog, [&] {
    platform::DialogWindow& w = Window(dialog);
    const std::vector<platform::CMenu::Item>& entries = dialog.GetSystemMenu(false)->Items()[3].popup;
    ASSERT_EQ(entries.size(), 4u);
    // With -1 no index matches, so all four entries are expected to be unchecked.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(entries[static_cast<std::size_t>(i)].checked, i == c.checkedAtStart) << i;
    if (c.choose) {
      QTest::keyClick(&w, Qt::Key_Menu);
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(menu, nullptr);
      QMenu* leads = nullptr;
      for (QAction* action : menu->actions())
        if (action->text() == QString::fromUtf16(u"お知らせ(&N)")) leads = action->menu();
      ASSERT_NE(leads, nullptr) << "a submenu after the always-on-top entry";
      EXPECT_EQ(menu->actions().indexOf(leads->menuAction()), 3);
      QAction* entry = nullptr;
      for (QAction* action : leads->actions()) {
        EXPECT_TRUE(action->isCheckable());
        // The action group is what lets Qt keep checkable actions exclusive, so that choosing one
        // clears the others.
        EXPECT_NE(action->actionGroup(), nullptr) << "a radio entry";
        if (action->text() == QString::fromUtf16(c.choose)) entry = action;
      }
      ASSERT_NE(entry, nullptr);
      // The entry is triggered without its submenu being opened, so the window menu is closed by
      // hand. Pending events are then processed before the check marks are read.
      entry->trigger();
      menu->close();
      ProcessPendingEvents();
      const std::vector<platform::CMenu::Item>& now = dialog.GetSystemMenu(false)->Items()[3].popup;
      // The entry that was checked before must have lost its mark: the chosen one alone may carry
      // it.
      for (const platform::CMenu::Item& e : now) EXPECT_EQ(e.checked, e.text == c.choose);
    }
    QTest::keyClick(&w, Qt::Key_Escape);
  });
  // Read after the modal run, when the dialog has closed. The four lines skipped are the section
  // heading, SPINPOS, POSX and POSY, so the lead time is what may follow.
  EXPECT_EQ(SettingsLinesAfter(4), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Uses, AlertLeadTest,
    testing::Values(
        LeadCase{"NeverUsedWritesNothing", kSavedAt10And20, nullptr, 1, {}},
        LeadCase{"NoFileNeverUsed", nullptr, nullptr, 1, {}},
        LeadCase{"ChosenIsWrittenInSeconds", kSavedAt10And20, u"5 分前", 1, {"ALERTLEAD=300"}},
        LeadCase{"HalfAMinute", kSavedAt10And20, u"30 秒前", 1, {"ALERTLEAD=30"}},
        LeadCase{"SavedStartsCheckedAndStaysSaved",
                 "[SETTING]\nSPINPOS=1\nPOSX=10\nPOSY=20\nALERTLEAD=120\n",
                 nullptr,
                 2,
                 {"ALERTLEAD=120"}},
        LeadCase{"SavedThenChanged",
                 "[SETTING]\nSPINPOS=1\nPOSX=10\nPOSY=20\nALERTLEAD=120\n",
                 u"1 分前",
                 2,
                 {"ALERTLEAD=60"}},
        // Hostile values: one minute.
        LeadCase{"NegativeIsOneMinute",
                 "[SETTING]\nSPINPOS=1\nPOSX=10\nPOSY=20\nALERTLEAD=-30\n",
                 nullptr,
                 1,
                 {"ALERTLEAD=60"}},
        LeadCase{"OverTenMinutesIsOneMinute",
                 "[SETTING]\nSPINPOS=1\nPOSX=10\nPOSY=20\nALERTLEAD=601\n",
                 nullptr,
                 1,
                 {"ALERTLEAD=60"}},
        LeadCase{"HugeIsOneMinute",
                 "[SETTING]\nSPINPOS=1\nPOSX=10\nPOSY=20\nALERTLEAD=99999999999\n",
                 nullptr,
                 1,
                 {"ALERTLEAD=60"}},
        LeadCase{"NotANumberIsOneMinuteAndLeftAlone",
                 "[SETTING]\nSPINPOS=1\nPOSX=10\nPOSY=20\nALERTLEAD=soon\n",
                 nullptr,
                 1,
                 {"ALERTLEAD=soon"}},
        // A lead from 0 to 600 without an entry stands, with no entry checked.
        LeadCase{
            "OtherLeadKept", "[SETTING]\nSPINPOS=1\nPOSX=10\nPOSY=20\nALERTLEAD=45\n", nullptr, -1, {"ALERTLEAD=45"}}),
    [](const testing::TestParamInfo<LeadCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace k52::test

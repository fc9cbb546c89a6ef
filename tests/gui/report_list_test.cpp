// The board list's widget: sorted insertion, cells, headings.

#include "platform/qt/report_list.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>

#include "res/dialogs/main_dialog_template.h"

namespace k52::platform {
namespace {

// Checks the list through its Rows() interface and, in the last test, through the Qt view and
// model that show those rows. ColumnZero reads the first column from top to bottom, so a test can
// compare the whole order of rows at once. The fixture gives each test a list without rows and
// with three columns headed "0", "1" and "2", which makes column 3 the first one outside.
QStringList ColumnZero(const ReportRows& rows) {
  QStringList texts;
  for (int r = 0; r < rows.rowCount(); ++r) texts << rows.Text(r, 0);
  return texts;
}

class ReportListTest : public testing::Test {
 protected:
  ReportListTest() : list(nullptr, res::main_dialog::kBoard) {
    for (int c = 0; c < 3; ++c) list.Rows().InsertColumn(c, QString::number(c));
  }
  ReportList list;
};

TEST_F(ReportListTest, SortedInsertionReturnsThePlaceWhateverIndexIsAsked) {
  struct Step {
    const char* text;
    int index;
    int place;
  } steps[] = {{"12:05", 0, 0},
               {"12:00", 0, 0},
               {"23:55", 0, 2},
               {"00:05", 5, 0},
               // a new row goes before the rows with the same text
               {"12:05", 0, 2},
               {"", 3, 0}};
  // The steps share one list, so each place depends on the rows already in it. "00:05" asks for
  // index 5 and still lands at 0; the second "12:05" then meets 00:05, 12:00, 12:05, 23:55 and
  // takes place 2.
  for (const Step& s : steps) EXPECT_EQ(list.Rows().InsertRow(s.index, s.text), s.place) << s.text;
  EXPECT_EQ(ColumnZero(list.Rows()), (QStringList{"", "00:05", "12:00", "12:05", "12:05", "23:55"}));
}

TEST_F(ReportListTest, OrderIsOrdinalNotNumericOrLocale) {
  for (const char* text : {"b", "B", "10", "9", "a"}) list.Rows().InsertRow(0, text);
  // Texts compare by character code: '1' comes before '9', so "10" precedes "9", and capitals come
  // before small letters.
  EXPECT_EQ(ColumnZero(list.Rows()), (QStringList{"10", "9", "B", "a", "b"}));
}

TEST_F(ReportListTest, CellsChangeWithoutMovingTheRow) {
  list.Rows().InsertRow(0, "12:05");
  // This text sorts ahead of "12:05", so the row returned is 0 and the earlier row moves down to
  // 1, where its cells stay empty.
  const int row = list.Rows().InsertRow(0, "12:00");
  EXPECT_TRUE(list.Rows().SetText(row, 1, "ゲルニア"));
  EXPECT_TRUE(list.Rows().SetText(row, 2, "ルーキー"));
  EXPECT_EQ(list.Rows().Text(0, 1), "ゲルニア");
  EXPECT_EQ(list.Rows().Text(0, 2), "ルーキー");
  EXPECT_EQ(list.Rows().Text(1, 1), "");
  // Cells that are not there.
  EXPECT_FALSE(list.Rows().SetText(2, 1, "x"));
  EXPECT_FALSE(list.Rows().SetText(0, 3, "x"));
  EXPECT_EQ(list.Rows().Text(5, 0), "");
  EXPECT_EQ(list.Rows().Text(-1, 0), "");
}

TEST_F(ReportListTest, RemovingFromAnEmptyListDoesNothing) {
  EXPECT_FALSE(list.Rows().RemoveRow(0));
  list.Rows().InsertRow(0, "12:00");
  list.Rows().InsertRow(0, "12:01");
  EXPECT_TRUE(list.Rows().RemoveRow(0));
  EXPECT_EQ(ColumnZero(list.Rows()), QStringList{"12:01"});
}

TEST_F(ReportListTest, HeadingsShowWhenEmptyAndClickingOneSortsNothing) {
  list.resize(200, 120);
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  EXPECT_TRUE(list.header()->isVisible());
  EXPECT_EQ(list.model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "1");
  EXPECT_FALSE(list.header()->sectionsClickable());

  for (const char* text : {"12:00", "12:10", "12:05"}) {
    const int row = list.Rows().InsertRow(0, text);
    // Column 1 has the same order as column 0, so an ascending sort by it would not show; a
    // descending one would bring "12:10" to the top.
    list.Rows().SetText(row, 1, QString("z") + text);
  }
  const QStringList before = ColumnZero(list.Rows());
  // The section's position is relative to the header's viewport, so the clicks go to the viewport
  // and not to the header itself.
  const QPoint heading(list.header()->sectionViewportPosition(1) + 5, list.header()->height() / 2);
  QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, {}, heading);
  QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, {}, heading);
  EXPECT_EQ(ColumnZero(list.Rows()), before);
  EXPECT_EQ(list.model()->index(0, 0).data().toString(), "12:00");
}

}  // namespace
}  // namespace k52::platform

/*
 * Checks that an in-memory board keeps its rows ordered by time text and accepts reads and
 * deletions when empty.
 */
#include "timetable/memory_board.h"

#include <gtest/gtest.h>

namespace k52 {
namespace {

TEST(MemoryBoard, EmptyBoard) {
  MemoryBoard board;
  EXPECT_EQ(board.FirstTimeText(), u"");
  board.DeleteFirstRow();
  EXPECT_TRUE(board.Rows().empty());
}

TEST(MemoryBoard, KeepsTimeOrderAndPutsNewRowsBeforeEqualOnes) {
  MemoryBoard board;
  struct Step {
    std::u16string text, tag;
    int index;
  };
  // Each index holds at the moment of insertion: d takes 1 and pushes the equal a to 2 and c to 3.
  // The empty text sorts before all others.
  const Step steps[] = {{u"12:05", u"a", 0}, {u"12:01", u"b", 0}, {u"12:10", u"c", 2},
                        {u"12:05", u"d", 1}, {u"", u"e", 0},      {u"00:00", u"f", 1}};
  for (const auto& s : steps) {
    const int index = board.InsertRow(s.text);
    EXPECT_EQ(index, s.index) << "inserting " << s.index;
    board.SetRowText(index, 1, s.tag);
  }
  std::u16string order;
  for (const auto& row : board.Rows()) order += row[1];
  EXPECT_EQ(order, u"efbdac");
  EXPECT_EQ(board.FirstTimeText(), u"");
  board.DeleteFirstRow();
  EXPECT_EQ(board.FirstTimeText(), u"00:00");
}

}  // namespace
}  // namespace k52

#pragma once
// One spaceport's departure board as the engine sees it: rows of (time text,
// destination, restriction) kept in ascending CompareTimeText order of the
// time text. The window's sorted list control and the in-memory board both
// provide these four operations.

#include <string>
#include <string_view>

namespace k52 {

class Board {
 public:
  virtual ~Board() = default;
  // Column 0 of row 0; empty when the board has no rows.
  virtual std::u16string FirstTimeText() const = 0;
  // Removes row 0; does nothing on an empty board.
  virtual void DeleteFirstRow() = 0;
  // Adds a row with empty columns 1 and 2 where the order keeps; returns its index.
  virtual int InsertRow(std::u16string_view timeText) = 0;
  // Sets column 1 or 2 of a row; the row does not move.
  virtual void SetRowText(int index, int column, std::u16string_view text) = 0;
};

}  // namespace k52

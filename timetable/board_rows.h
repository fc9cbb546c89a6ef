#pragma once
// Reading a board's rows back: what the marks need to find a departure on
// its board. The engine itself only writes rows and reads the first time
// text, so this stands beside Board rather than in it.

#include <string>

namespace k52 {

class BoardRows {
 public:
  virtual ~BoardRows() = default;
  virtual int RowCount() const = 0;
  // The text of one cell; empty for a row or column not there.
  virtual std::u16string RowText(int row, int column) const = 0;
};

}  // namespace k52

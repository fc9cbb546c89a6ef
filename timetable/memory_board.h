#pragma once
// A board kept in memory: rows in ascending time-text order, a new row placed
// before the rows with the same text, as the window's sorted list does.

#include <array>
#include <string>
#include <vector>

#include "timetable/board.h"
#include "timetable/board_rows.h"

namespace k52 {

class MemoryBoard final : public Board, public BoardRows {
 public:
  using Row = std::array<std::u16string, 3>;

  std::u16string FirstTimeText() const override;
  void DeleteFirstRow() override;
  int InsertRow(std::u16string_view timeText) override;
  void SetRowText(int index, int column, std::u16string_view text) override;

  int RowCount() const override { return static_cast<int>(m_rows.size()); }
  std::u16string RowText(int row, int column) const override;

  const std::vector<Row>& Rows() const { return m_rows; }

 private:
  std::vector<Row> m_rows;
};

}  // namespace k52

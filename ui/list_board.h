#pragma once
// A board list control seen by the engine as a Board: its sorted report view
// keeps the rows in time-text order. The marks read its rows back.

#include "platform/list_ctrl.h"
#include "timetable/board.h"
#include "timetable/board_rows.h"

namespace k52 {

class ListBoard final : public Board, public BoardRows {
 public:
  explicit ListBoard(platform::CListCtrl& list) : m_list(list) {}

  std::u16string FirstTimeText() const override { return m_list.GetItemText(0, 0); }
  void DeleteFirstRow() override { m_list.DeleteItem(0); }
  int InsertRow(std::u16string_view timeText) override { return m_list.InsertItem(0, timeText); }
  void SetRowText(int index, int column, std::u16string_view text) override { m_list.SetItemText(index, column, text); }
  int RowCount() const override { return m_list.GetItemCount(); }
  std::u16string RowText(int row, int column) const override { return m_list.GetItemText(row, column); }

 private:
  platform::CListCtrl& m_list;
};

}  // namespace k52

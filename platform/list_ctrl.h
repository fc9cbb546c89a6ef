#pragma once
// CListCtrl: a list in report view with column headings. With the sorting
// style, a row inserted goes to its place in the ordinal order of its column-0
// text, before rows with the same text, whatever index is asked for.

#include <string>
#include <string_view>

#include "platform/wnd.h"

namespace k52::platform {

inline constexpr int LVCFMT_LEFT = 0;

class CListCtrl : public CWnd {
 public:
  // Inserts a column with its heading and width in pixels; returns its index,
  // or -1 when the list is not bound.
  int InsertColumn(int nCol, std::u16string_view heading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                   int nSubItem = -1);
  // Inserts a row with `text` in column 0 and the other columns empty; returns
  // the row's place, or -1 when the list is not bound.
  int InsertItem(int nItem, std::u16string_view text);
  // Sets one cell; the row does not move. False for a row or column not there.
  bool SetItemText(int nItem, int nSubItem, std::u16string_view text);
  // The cell's text; empty for a row or column not there.
  std::u16string GetItemText(int nItem, int nSubItem) const;
  // Removes a row; false, and nothing happens, for a row not there.
  bool DeleteItem(int nItem);
  int GetItemCount() const;
};

}  // namespace k52::platform

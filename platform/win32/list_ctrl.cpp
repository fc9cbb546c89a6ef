/*
 * Turns a list control's calls into messages to its list view window. Each public method first
 * looks up the bound window and returns a failure value or an empty result while there is none.
 * Row and cell indices are checked against the list's current counts before a text is set or read
 * or a row is deleted. Once a row or cell text is stored, FitListColumn is called with its column
 * and the text.
 */
#include "platform/list_ctrl.h"

#include "platform/win32/native_window.h"
#include "platform/win32/text_fit.h"

namespace k52::platform {

namespace {

// The columns are counted by the list's header control; a list without one counts as having none,
// so HasCell then refuses every cell.
int ColumnCount(HWND list) {
  HWND header = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0));
  return header ? static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

int RowCount(HWND list) { return static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

bool HasCell(HWND list, int nItem, int nSubItem) {
  return nItem >= 0 && nItem < RowCount(list) && nSubItem >= 0 && nSubItem < ColumnCount(list);
}

}  // namespace

int CListCtrl::InsertColumn(int nCol, std::u16string_view heading, int nFormat, int nWidth, int nSubItem) {
  HWND list = HwndOf(*this);
  if (!list) return -1;
  std::wstring text = ToWide(heading);
  LVCOLUMNW column{};
  column.mask = LVCF_FMT | LVCF_TEXT;
  column.fmt = nFormat;
  column.pszText = text.data();
  // A negative width or subitem stays out of the mask, so the list view does not take the -1 or
  // the like as a value.
  if (nWidth >= 0) {
    column.mask |= LVCF_WIDTH;
    column.cx = nWidth;
  }
  if (nSubItem >= 0) {
    column.mask |= LVCF_SUBITEM;
    column.iSubItem = nSubItem;
  }
  return static_cast<int>(
      ::SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(&column)));
}

// With LVS_SORTASCENDING the list view itself puts the row in its place and
// answers with that place.
int CListCtrl::InsertItem(int nItem, std::u16string_view text) {
  HWND list = HwndOf(*this);
  if (!list) return -1;
  std::wstring copy = ToWide(text);
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = nItem;
  item.pszText = copy.data();
  const int place = static_cast<int>(::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  // A negative place means that nothing was inserted, so there is no text to fit. The row's own
  // text stands in column 0.
  if (place >= 0) FitListColumn(list, 0, text);
  return place;
}

bool CListCtrl::SetItemText(int nItem, int nSubItem, std::u16string_view text) {
  HWND list = HwndOf(*this);
  if (!list || !HasCell(list, nItem, nSubItem)) return false;
  std::wstring copy = ToWide(text);
  LVITEMW item{};
  item.iSubItem = nSubItem;
  item.pszText = copy.data();
  if (::SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)) == 0)
    return false;
  FitListColumn(list, nSubItem, text);
  return true;
}

std::u16string CListCtrl::GetItemText(int nItem, int nSubItem) const {
  HWND list = HwndOf(*this);
  if (!list || !HasCell(list, nItem, nSubItem)) return {};
  // The answer is the length copied; a buffer filled to its last place may
  // have cut the text, so it grows until the text fits.
  std::wstring text(64, L'\0');
  for (;;) {
    LVITEMW item{};
    item.iSubItem = nSubItem;
    item.pszText = text.data();
    item.cchTextMax = static_cast<int>(text.size());
    const auto length = static_cast<std::size_t>(
        ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
    // With 64 places a length of 62 is taken as whole, while 63 could be a cut text and is asked
    // for again with 128.
    if (length + 1 < text.size()) {
      text.resize(length);
      return ToU16(text);
    }
    text.assign(text.size() * 2, L'\0');
  }
}

bool CListCtrl::DeleteItem(int nItem) {
  HWND list = HwndOf(*this);
  // The upper bound also refuses every index of an empty list.
  if (!list || nItem < 0 || nItem >= RowCount(list)) return false;
  return ::SendMessageW(list, LVM_DELETEITEM, static_cast<WPARAM>(nItem), 0) != 0;
}

int CListCtrl::GetItemCount() const {
  HWND list = HwndOf(*this);
  return list ? RowCount(list) : 0;
}

}  // namespace k52::platform

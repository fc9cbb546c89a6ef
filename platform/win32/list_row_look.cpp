#include "platform/list_row_look.h"

#include "platform/win32/native_window.h"

namespace k52::platform {

// A row's mark is its item data (lParam), which the list view moves with the
// row; the dialog's custom draw (list_notify.cpp) draws a marked row in bold.

bool SetItemMarked(CListCtrl& list, int nItem, bool marked) {
  HWND hwnd = HwndOf(list);
  if (!hwnd || nItem < 0 || nItem >= list.GetItemCount()) return false;
  if (IsItemMarked(list, nItem) == marked) return true;
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = nItem;
  item.lParam = marked ? 1 : 0;
  if (!::SendMessageW(hwnd, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return false;
  ::SendMessageW(hwnd, LVM_REDRAWITEMS, static_cast<WPARAM>(nItem), nItem);
  return true;
}

bool IsItemMarked(const CListCtrl& list, int nItem) {
  HWND hwnd = HwndOf(list);
  if (!hwnd || nItem < 0 || nItem >= list.GetItemCount()) return false;
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = nItem;
  return ::SendMessageW(hwnd, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)) && item.lParam == 1;
}

}  // namespace k52::platform

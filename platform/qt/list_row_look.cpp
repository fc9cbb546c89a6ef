/*
 * Sets and reads the mark of a list row, which the bound list's row model keeps; without such a
 * list, or with a row out of range, both functions return false.
 */
#include "platform/list_row_look.h"

#include "platform/qt/native_window.h"
#include "platform/qt/report_list.h"

namespace k52::platform {

bool SetItemMarked(CListCtrl& list, int nItem, bool marked) {
  auto* view = dynamic_cast<ReportList*>(WidgetOf(list));
  return view && view->Rows().SetMarked(nItem, marked);
}

bool IsItemMarked(const CListCtrl& list, int nItem) {
  const auto* view = dynamic_cast<const ReportList*>(WidgetOf(list));
  return view && view->Rows().IsMarked(nItem);
}

}  // namespace k52::platform

/*
 * Forwards the wrapper's list operations to the row model of the Qt widget bound to it, converting
 * texts between UTF-16 and QString on the way. The widget is looked up anew on every call, so
 * nothing is cached here. While no ReportList is bound, calls change nothing and return -1, false,
 * an empty text or 0.
 */
#include "platform/list_ctrl.h"

#include <QHeaderView>

#include "platform/qt/native_window.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/report_list.h"

namespace k52::platform {

namespace {

ReportList* ListOf(QWidget* widget) { return dynamic_cast<ReportList*>(widget); }

}  // namespace

int CListCtrl::InsertColumn(int nCol, std::u16string_view heading, int /*nFormat*/, int nWidth, int /*nSubItem*/) {
  // Every column is left-aligned; that is the only format the dialogs use.
  ReportList* list = ListOf(WidgetOf(*this));
  if (!list) return -1;
  const int column = list->Rows().InsertColumn(nCol, ToQString(heading));
  // The model clamps nCol, so the width must go to the index it returned: nCol 9 in a list of two
  // columns makes column 2.
  if (nWidth >= 0) list->header()->resizeSection(column, nWidth);
  return column;
}

int CListCtrl::InsertItem(int nItem, std::u16string_view text) {
  ReportList* list = ListOf(WidgetOf(*this));
  return list ? list->Rows().InsertRow(nItem, ToQString(text)) : -1;
}

bool CListCtrl::SetItemText(int nItem, int nSubItem, std::u16string_view text) {
  ReportList* list = ListOf(WidgetOf(*this));
  return list && list->Rows().SetText(nItem, nSubItem, ToQString(text));
}

std::u16string CListCtrl::GetItemText(int nItem, int nSubItem) const {
  const ReportList* list = ListOf(WidgetOf(*this));
  return list ? ToU16String(list->Rows().Text(nItem, nSubItem)) : std::u16string();
}

bool CListCtrl::DeleteItem(int nItem) {
  ReportList* list = ListOf(WidgetOf(*this));
  return list && list->Rows().RemoveRow(nItem);
}

int CListCtrl::GetItemCount() const {
  const ReportList* list = ListOf(WidgetOf(*this));
  return list ? list->Rows().rowCount() : 0;
}

}  // namespace k52::platform

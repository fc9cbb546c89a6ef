/*
 * Passes the spin button's buddy, position and range on to the up-down widget bound to the
 * wrapper. Without such a widget the position and both limits read as 0.
 */
#include "platform/spin_button_ctrl.h"

#include "platform/qt/native_window.h"
#include "platform/qt/up_down_widget.h"

namespace k52::platform {

namespace {

UpDownWidget* UpDownOf(QWidget* widget) { return dynamic_cast<UpDownWidget*>(widget); }

}  // namespace

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy) {
  CWnd* previous = m_pBuddy;
  // The wrapper pointer is kept here because the widget is handed only the buddy's QWidget, from
  // which the previous CWnd could not be returned.
  m_pBuddy = buddy;
  if (UpDownWidget* upDown = UpDownOf(WidgetOf(*this))) upDown->SetBuddy(buddy ? WidgetOf(*buddy) : nullptr);
  return previous;
}

int CSpinButtonCtrl::SetPos(int nPos) {
  UpDownWidget* upDown = UpDownOf(WidgetOf(*this));
  return upDown ? upDown->SetPos(nPos) : 0;
}

int CSpinButtonCtrl::GetPos() const {
  const UpDownWidget* upDown = UpDownOf(WidgetOf(*this));
  return upDown ? upDown->Pos() : 0;
}

void CSpinButtonCtrl::SetRange(int lower, int upper) {
  if (UpDownWidget* upDown = UpDownOf(WidgetOf(*this))) upDown->SetRange(lower, upper);
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
  const UpDownWidget* upDown = UpDownOf(WidgetOf(*this));
  // Both outputs are written in either case, so the caller never reads them unset.
  lower = upDown ? upDown->Lower() : 0;
  upper = upDown ? upDown->Upper() : 0;
}

}  // namespace k52::platform

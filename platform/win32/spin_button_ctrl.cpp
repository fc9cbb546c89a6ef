/*
 * Forwards buddy, position and range calls to the native up-down control as UDM_ messages. Each
 * method looks the handle up afresh; without one, positions and ranges read as 0 and nothing is
 * sent, though SetBuddy still records its pointer.
 */
#include "platform/spin_button_ctrl.h"

#include <algorithm>

#include "platform/win32/native_window.h"

namespace k52::platform {

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy) {
  CWnd* previous = m_pBuddy;
  m_pBuddy = buddy;
  if (HWND upDown = HwndOf(*this))
    ::SendMessageW(upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy ? HwndOf(*buddy) : nullptr), 0);
  return previous;
}

int CSpinButtonCtrl::SetPos(int nPos) {
  HWND upDown = HwndOf(*this);
  return upDown ? static_cast<int>(::SendMessageW(upDown, UDM_SETPOS32, 0, nPos)) : 0;
}

int CSpinButtonCtrl::GetPos() const {
  HWND upDown = HwndOf(*this);
  return upDown ? static_cast<int>(::SendMessageW(upDown, UDM_GETPOS32, 0, 0)) : 0;
}

// The control keeps its position when the range changes; it is brought into
// the new range here, and the buddy shows the result.
void CSpinButtonCtrl::SetRange(int lower, int upper) {
  HWND upDown = HwndOf(*this);
  if (!upDown) return;
  ::SendMessageW(upDown, UDM_SETRANGE32, static_cast<WPARAM>(lower), upper);
  const int position = GetPos();
  // std::clamp requires its low bound first, while an up-down range may run downwards, so the two
  // ends are put in order: for 10 to 0, a position of 12 becomes 10.
  const int clamped = std::clamp(position, std::min(lower, upper), std::max(lower, upper));
  ::SendMessageW(upDown, UDM_SETPOS32, 0, clamped);
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
  lower = upper = 0;
  if (HWND upDown = HwndOf(*this))
    ::SendMessageW(upDown, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}

}  // namespace k52::platform

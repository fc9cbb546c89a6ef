#pragma once
// CSpinButtonCtrl: the up-down control. Only its arrows move it; it stops at
// the ends of its range. With a buddy attached and the buddy-integer style it
// writes its position in decimal into the buddy, and with the align-right
// style it sits inside the right end of the buddy, which narrows by its width.

#include "platform/wnd.h"

namespace k52::platform {

class CSpinButtonCtrl : public CWnd {
 public:
  // Attaches `buddy`; returns the previous buddy (nullptr when none).
  CWnd* SetBuddy(CWnd* buddy);
  // Sets the position, held inside the range once a range is set; returns
  // the previous position.
  int SetPos(int nPos);
  // The position as a whole 32-bit number.
  int GetPos() const;
  // The up arrow moves from `lower` towards `upper`; the position is brought
  // into the new range.
  void SetRange(int lower, int upper);
  void GetRange(int& lower, int& upper) const;

 private:
  CWnd* m_pBuddy = nullptr;
};

}  // namespace k52::platform

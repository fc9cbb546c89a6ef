#pragma once
// A marked row of a list control: drawn in bold, so that it stands out at a
// glance, and otherwise exactly as any other row. The mark is the row's own:
// it moves with the row when rows above it come or go. A list without marked
// rows looks as it always does.

#include "platform/list_ctrl.h"

namespace k52::platform {

// False for a row not there or a list not bound.
bool SetItemMarked(CListCtrl& list, int nItem, bool marked);
bool IsItemMarked(const CListCtrl& list, int nItem);

}  // namespace k52::platform

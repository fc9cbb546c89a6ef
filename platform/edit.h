#pragma once
// CEdit: a one-line edit field; its text is the window text.

#include "platform/wnd.h"

namespace k52::platform {

class CEdit : public CWnd {};

}  // namespace k52::platform

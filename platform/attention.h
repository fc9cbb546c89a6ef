#pragma once
// Asking for the user's attention to a window that is not the active one:
// its task-bar entry flashes or is marked (X11: _NET_WM_STATE_DEMANDS_ATTENTION),
// until the user activates it. An active window is left as it is.

#include "platform/wnd.h"

namespace k52::platform {

void RequestAttention(CWnd& window);

}  // namespace k52::platform

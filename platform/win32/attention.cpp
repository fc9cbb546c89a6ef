#include "platform/attention.h"

#include "platform/win32/native_window.h"

namespace k52::platform {

// The task-bar button flashes until the window comes to the foreground.
void RequestAttention(CWnd& window) {
  HWND hwnd = HwndOf(window);
  if (!hwnd || ::GetForegroundWindow() == hwnd) return;
  FLASHWINFO flash{sizeof(FLASHWINFO), hwnd, FLASHW_ALL | FLASHW_TIMERNOFG, 0, 0};
  ::FlashWindowEx(&flash);
}

}  // namespace k52::platform

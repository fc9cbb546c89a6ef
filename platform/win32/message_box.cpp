#include "platform/common/message_box.h"

#include "platform/win32/native_window.h"

namespace k52::platform {

// The system's own message box: modal over the owner's top-level window, it
// returns when it is closed. A dialog ended meanwhile (EndDialog from a
// timer, the end of the session) ends once the box has gone.
void ShowMessageBox(CWnd* owner, std::u16string_view text, std::u16string_view caption, unsigned type) {
  HWND window = owner ? HwndOf(*owner) : nullptr;
  HWND parent = window ? ::GetAncestor(window, GA_ROOT) : nullptr;
  ::MessageBoxW(parent, ToWide(text).c_str(), ToWide(caption).c_str(), type | (parent ? 0u : MB_TASKMODAL));
}

}  // namespace k52::platform

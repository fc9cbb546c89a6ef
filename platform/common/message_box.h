#pragma once
// Message boxes over a running dialog.

#include <string_view>

namespace k52::platform {

class CWnd;

inline constexpr unsigned MB_OK = 0x0000;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x0030;

// Shows `text` under `caption` with one OK button, and the exclamation icon
// where `type` has MB_ICONEXCLAMATION, blocking input to `owner`'s window (to
// every window when it has none); OK, Enter, Esc and the caption's close
// button close the box. When the call returns differs by back end:
//  - Qt: at once, the box left open; it also goes with its owner's window, so
//    that a dialog that is ended never waits on it;
//  - Win32: when the box is closed (MessageBoxW runs its own modal loop); a
//    dialog ended meanwhile, from a timer or by the end of the session, ends
//    once the box has gone.
void ShowMessageBox(CWnd* owner, std::u16string_view text, std::u16string_view caption, unsigned type);

}  // namespace k52::platform

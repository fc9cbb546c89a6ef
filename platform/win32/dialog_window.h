#pragma once
// The window side of one modal run on Windows: the dialog procedure that the
// dialog manager calls for the dialog's messages, turned into the CDialog's
// handlers, and the window menu that those dialogs share with the other back
// end (a popup of the CMenu's entries).

#include <climits>
#include <cstddef>

#include "platform/win32/win32_api.h"
#include "platform/dialog.h"
#include "platform/win32/text_fit.h"
#include "platform/win32/up_down_acceleration.h"
#include "res/dialogs/dialog_template.h"

namespace k52::platform {

// The range up-down controls start with, before the dialog's initialisation
// gives them one of their own: a position given before the range is kept
// whole until the range brings it in.
inline constexpr int kOpenRangeLower = -INT_MAX;
inline constexpr int kOpenRangeUpper = INT_MAX;

// Posted to a running dialog: end every running dialog as Esc does.
inline constexpr UINT kCancelRunningDialogsMessage = WM_APP + 0x52;
// Posted to a running dialog: open the window menu at its client area's corner.
inline constexpr UINT kOpenWindowMenuMessage = WM_APP + 0x53;

// Posts that message to the outermost running dialog; false when none runs.
// Callable from any thread.
bool PostCancelToRunningDialogs();

class DialogWindow {
 public:
  DialogWindow(const res::DialogTemplate& tmpl, CDialog& dialog, HWND owner)
      : m_template(tmpl), m_dialog(dialog), m_owner(owner) {}
  DialogWindow(const DialogWindow&) = delete;
  DialogWindow& operator=(const DialogWindow&) = delete;

  static INT_PTR CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // Watches the keys of the window thread before the dialog manager does:
  // the Menu key, and Alt+Space where the window has no system menu of its
  // own, open the window menu.
  static LRESULT CALLBACK KeyFilter(int code, WPARAM wParam, LPARAM lParam);
  // Puts KeyFilter on the window thread's keys, once however many runs; and
  // takes it off, once the last run is over.
  static void WatchKeys();
  static void StopWatchingKeys();

  HWND Handle() const { return m_hwnd; }
  // A base handler asks for the dialog manager's own processing.
  void RequestDefault() { m_bDefault = true; }
  void SetBigIcon(HICON icon) { m_bigIcon = icon; }
  // Copies entries added to the CMenu since the last call into the window's
  // own system menu, where Windows gives it one.
  void SyncSystemMenu();
  void ResetSystemMenu();

 private:
  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // A list view's double-click and custom draw (list_notify.cpp).
  INT_PTR OnNotify(const NMHDR& header);
  INT_PTR OnInitDialog(HWND hwnd);
  void PlaceAfterInit(const RECT& created);
  // The popup of the CMenu's entries at `screen`; the chosen entry comes back
  // as WM_SYSCOMMAND once the popup has closed.
  void OpenWindowMenu(POINT screen);
  void OpenWindowMenuAtClient();
  bool HasOwnSystemMenu() const;
  // Ends every running dialog and destroys their windows, so that each
  // writes what it writes on WM_DESTROY before the session ends.
  static void EndSession();

  const res::DialogTemplate& m_template;
  CDialog& m_dialog;
  HWND m_owner;
  HWND m_hwnd = nullptr;
  HICON m_bigIcon = nullptr;
  bool m_bDefault = false;
  std::size_t m_syncedMenuItems = 0;
  UpDownAcceleration m_upDownSteps;
  TextFit m_textFit;
};

}  // namespace k52::platform

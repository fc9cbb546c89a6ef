// The dialog procedure of a modal run on Windows: the dialog manager's
// messages turned into the CDialog's handlers, the placement after
// initialisation, the window menu and the keys that open it.

#include "platform/win32/dialog_window.h"

#include <atomic>

#include "platform/win32/win32_api.h"
#include "platform/common/dialog_calls.h"
#include "platform/common/help.h"
#include "platform/common/running_dialogs.h"
#include "platform/common/window_placement.h"
#include "platform/win32/menu_entries.h"
#include "platform/win32/native_window.h"
#include "platform/win32/text_fit.h"
#include "platform/win_app.h"

namespace k52::platform {

namespace {

std::atomic<HWND> g_outermostWindow{nullptr};
HHOOK g_keyFilter = nullptr;

bool ModifierHeld() {
  return ::GetKeyState(VK_SHIFT) < 0 || ::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_MENU) < 0;
}

CRect ToCRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// Whether a menu of this thread is open: its keys are the menu's.
bool InMenu() {
  GUITHREADINFO gui{};
  gui.cbSize = sizeof gui;
  return ::GetGUIThreadInfo(::GetCurrentThreadId(), &gui) &&
         (gui.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE)) != 0;
}

}  // namespace

bool PostCancelToRunningDialogs() {
  HWND window = g_outermostWindow.load();
  return window && ::PostMessageW(window, kCancelRunningDialogsMessage, 0, 0);
}

INT_PTR CALLBACK DialogWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* window = reinterpret_cast<DialogWindow*>(lParam);
    ::SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
    return window->OnInitDialog(hwnd);
  }
  auto* window = reinterpret_cast<DialogWindow*>(::GetWindowLongPtrW(hwnd, DWLP_USER));
  if (!window) return FALSE;
  if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrW(hwnd, DWLP_USER, 0);
    HWND expected = hwnd;
    g_outermostWindow.compare_exchange_strong(expected, nullptr);
    return FALSE;
  }
  return window->OnMessage(message, wParam, lParam);
}

INT_PTR DialogWindow::OnInitDialog(HWND hwnd) {
  m_hwnd = hwnd;
  m_dialog.m_hWnd = hwnd;
  m_dialog.m_pWindow = this;
  if (RunningDialogs().front() == &m_dialog) g_outermostWindow.store(hwnd);
  for (const res::ControlTemplate& control : m_template.controls)
    if (control.kind == res::ControlClass::kUpDown)
      ::SendDlgItemMessageW(hwnd, control.id, UDM_SETRANGE32, static_cast<WPARAM>(kOpenRangeLower), kOpenRangeUpper);
  RECT created{};
  ::GetWindowRect(hwnd, &created);
  const bool focusDefault = m_dialog.OnInitDialog();
  if (!m_dialog.m_pRun->ended) {
    SyncSystemMenu();
    m_textFit.FitDialog(hwnd);
    PlaceAfterInit(created);
  }
  return focusDefault ? TRUE : FALSE;
}

// The framework's rule: a dialog still where the window system created it is
// centred over its owner, or on the work area when it has none.
void DialogWindow::PlaceAfterInit(const RECT& created) {
  RECT now{};
  ::GetWindowRect(m_hwnd, &now);
  // A modal run disables its owner, so the owner counts as disabled.
  const PlacementState state{::IsWindowVisible(m_hwnd) != FALSE, now.left != created.left || now.top != created.top,
                             false};
  if (!ShouldCentre(m_template, state)) return;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  ::GetMonitorInfoW(::MonitorFromWindow(m_owner ? m_owner : m_hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const CRect workArea = ToCRect(monitor.rcWork);
  CRect over = workArea;
  RECT ownerRect{};
  if (m_owner && ::GetWindowRect(m_owner, &ownerRect)) over = ToCRect(ownerRect);
  const CPoint topLeft = CentredTopLeft(ToCRect(now), over, workArea);
  ::SetWindowPos(m_hwnd, nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR DialogWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // Buttons, menus and the dialog manager's Enter and Esc; the edit
      // fields' notifications are not commands.
      if (lParam == 0 || HIWORD(wParam) == BN_CLICKED) {
        m_dialog.OnCommand(LOWORD(wParam));
        return TRUE;
      }
      if (HIWORD(wParam) == EN_CHANGE) m_textFit.FitControl(reinterpret_cast<HWND>(lParam));
      // A field that takes no typing shows no caret, as the other back end's
      // read-only fields do; a blinking one would repaint twice a second.
      if (HIWORD(wParam) == EN_SETFOCUS &&
          (::GetWindowLongW(reinterpret_cast<HWND>(lParam), GWL_STYLE) & res::ES_READONLY) != 0)
        ::HideCaret(reinterpret_cast<HWND>(lParam));
      return FALSE;
    case WM_TIMER:
      m_dialog.OnTimer(wParam);
      return FALSE;
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
      if (header.code != UDN_DELTAPOS) return OnNotify(header);
      // The control moves by the step set here (up_down_acceleration.h).
      auto* change = reinterpret_cast<NMUPDOWN*>(lParam);
      change->iDelta = m_upDownSteps.Step(change->iDelta, ::GetTickCount64());
      ::SetWindowLongPtrW(m_hwnd, DWLP_MSGRESULT, 0);
      return TRUE;
    }
    case WM_VSCROLL:
      // An up-down control tells its parent so when its arrow is let go.
      if (LOWORD(wParam) == SB_ENDSCROLL) m_upDownSteps.EndHold();
      return FALSE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_KEYMENU && lParam == VK_SPACE && !HasOwnSystemMenu()) {
        OpenWindowMenuAtClient();
        return TRUE;
      }
      m_bDefault = false;
      m_dialog.OnSysCommand(static_cast<unsigned>(wParam), lParam);
      return m_bDefault ? FALSE : TRUE;
    case WM_PAINT:
      m_bDefault = false;
      m_dialog.OnPaint();
      return m_bDefault ? FALSE : TRUE;
    case WM_QUERYDRAGICON:
      return reinterpret_cast<INT_PTR>(m_bigIcon);
    case WM_CONTEXTMENU: {
      if (lParam == -1) {
        OpenWindowMenuAtClient();
        return TRUE;
      }
      // Only the dialog's own background opens the window menu; group boxes
      // and labels let the click through to it.
      if (reinterpret_cast<HWND>(wParam) != m_hwnd) return FALSE;
      OpenWindowMenu({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      return TRUE;
    }
    case WM_HELP:
      // F1 asks for this dialog's topic; with Shift, Ctrl or Alt held it does not.
      if (ModifierHeld()) return FALSE;
      if (CWinApp* app = AfxGetApp()) app->OnHelp(DialogHelpContext(m_template.id), m_dialog);
      return TRUE;
    case WM_QUERYENDSESSION:
      ::SetWindowLongPtrW(m_hwnd, DWLP_MSGRESULT, TRUE);
      return TRUE;
    case WM_ENDSESSION:
      if (wParam) EndSession();
      ::SetWindowLongPtrW(m_hwnd, DWLP_MSGRESULT, 0);
      return TRUE;
    case kOpenWindowMenuMessage:
      OpenWindowMenuAtClient();
      return TRUE;
    case kCancelRunningDialogsMessage:
      CDialog::CancelRunningDialogs();
      return TRUE;
    case WM_DESTROY:
      m_dialog.OnDestroy();
      return FALSE;
    default:
      return FALSE;
  }
}

void DialogWindow::EndSession() {
  CDialog::CancelRunningDialogs();
  const std::vector<CDialog*> running = RunningDialogs();
  for (auto it = running.rbegin(); it != running.rend(); ++it) {
    HWND hwnd = HwndOf(**it);
    if (hwnd && ::IsWindow(hwnd)) ::DestroyWindow(hwnd);
  }
}

bool DialogWindow::HasOwnSystemMenu() const { return (::GetWindowLongW(m_hwnd, GWL_STYLE) & res::WS_SYSMENU) != 0; }

void DialogWindow::SyncSystemMenu() {
  HMENU systemMenu = ::GetSystemMenu(m_hwnd, FALSE);
  if (!systemMenu) return;
  const std::vector<CMenu::Item>& items = m_dialog.m_systemMenu.Items();
  for (; m_syncedMenuItems < items.size(); ++m_syncedMenuItems) {
    const CMenu::Item& item = items[m_syncedMenuItems];
    if (item.separator) {
      ::AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenuEntry(systemMenu, item);
    }
  }
}

void DialogWindow::ResetSystemMenu() {
  ::GetSystemMenu(m_hwnd, TRUE);
  m_syncedMenuItems = 0;
}

void DialogWindow::OpenWindowMenu(POINT screen) {
  const CMenu* menu = m_dialog.GetSystemMenu(false);
  if (!menu) return;
  HMENU popup = ::CreatePopupMenu();
  if (!popup) return;
  int entries = 0;
  for (const CMenu::Item& item : WindowMenuEntries(menu->Items())) {
    if (item.separator) {
      ::AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    AppendMenuEntry(popup, item);
    ++entries;
  }
  UINT command = 0;
  if (entries > 0) {
    ::SetForegroundWindow(m_hwnd);
    command = static_cast<UINT>(
        ::TrackPopupMenuEx(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, m_hwnd, nullptr));
  }
  ::DestroyMenu(popup);
  if (command != 0) ::PostMessageW(m_hwnd, WM_SYSCOMMAND, command, 0);
}

void DialogWindow::OpenWindowMenuAtClient() {
  POINT origin{0, 0};
  ::ClientToScreen(m_hwnd, &origin);
  OpenWindowMenu(origin);
}

// A keyboard hook of the window thread: called for keys alone, where a
// message filter hook would be called for every message of the dialog's
// loop, each tick of the timer included.
LRESULT CALLBACK DialogWindow::KeyFilter(int code, WPARAM wParam, LPARAM lParam) {
  const auto flags = static_cast<std::uint32_t>(lParam);
  const bool released = (flags & 0x80000000u) != 0;  // the transition state
  const bool altHeld = (flags & 0x20000000u) != 0;   // the context code
  const bool menuKey = wParam == VK_APPS && !altHeld;
  const bool altSpace = wParam == VK_SPACE && altHeld && !released;
  if (code == HC_ACTION && (menuKey || altSpace) && !InMenu()) {
    HWND focus = ::GetFocus();
    HWND root = ::GetAncestor(focus ? focus : ::GetActiveWindow(), GA_ROOT);
    for (CDialog* dialog : RunningDialogs()) {
      DialogWindow* window = dialog->m_pWindow;
      if (!window || window->m_hwnd != root) continue;
      if (altSpace && window->HasOwnSystemMenu()) break;
      // Opened once the key is gone from the queue, or the menu's own loop
      // would take the same key again.
      if (!released) ::PostMessageW(window->m_hwnd, kOpenWindowMenuMessage, 0, 0);
      return TRUE;
    }
  }
  return ::CallNextHookEx(g_keyFilter, code, wParam, lParam);
}

void DialogWindow::WatchKeys() {
  if (!g_keyFilter)
    g_keyFilter = ::SetWindowsHookExW(WH_KEYBOARD, &DialogWindow::KeyFilter, nullptr, ::GetCurrentThreadId());
}

void DialogWindow::StopWatchingKeys() {
  if (!g_keyFilter) return;
  ::UnhookWindowsHookEx(g_keyFilter);
  g_keyFilter = nullptr;
}

}  // namespace k52::platform

// CDialog on Windows: the modal run over DialogBoxIndirectParamW from the
// template's bytes, and the calls that the shared parts of CDialog ask for.

#include "platform/dialog.h"

#include "platform/win32/win32_api.h"
#include "platform/common/dialog_calls.h"
#include "platform/common/running_dialogs.h"
#include "platform/win32/dialog_font.h"
#include "platform/win32/dialog_template_bytes.h"
#include "platform/win32/dialog_window.h"
#include "platform/win32/icon_data.h"
#include "platform/win32/native_window.h"
#include "res/dialogs/resource_table.h"

namespace k52::platform {

// The template's bytes, the run and the window are locals that the dialog uses by pointer; they
// stay valid because DialogBoxIndirectParamW returns only once the dialog has ended. A dialog that
// is already running, or an id without a template, gives -1 before any state changes.
int CDialog::DoModal() {
  const res::DialogTemplate* tmpl = res::FindDialogTemplate(m_nIDTemplate);
  if (m_pRun || !tmpl) return -1;

  auto* owner = static_cast<HWND>(ModalOwner());
  const std::vector<std::uint16_t> bytes = BuildDialogTemplate(*tmpl, DialogFace(tmpl->font.face));
  ModalRun run;
  m_pRun = &run;
  DialogWindow window(*tmpl, *this, owner);
  RunningDialogs().push_back(this);
  DialogWindow::WatchKeys();

  const INT_PTR result =
      ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), owner,
                                &DialogWindow::Procedure, reinterpret_cast<LPARAM>(&window));

  // Undone after a failed creation too, so that the object can run again. The keys stay watched
  // while another dialog is still running.
  LeaveRunningDialogs(*this);
  if (RunningDialogs().empty()) DialogWindow::StopWatchingKeys();
  ReleaseWindow();
  m_pRun = nullptr;
  if (result == -1 || !window.Handle()) return -1;
  // A result noted in the run wins over the value the call returned.
  return run.ended ? run.result : static_cast<int>(result);
}

// GA_ROOT climbs parents but not owners: a control leads to its top-level window, an owned dialog
// to itself.
void* DialogCalls::TopLevelOf(void* window) { return ::GetAncestor(static_cast<HWND>(window), GA_ROOT); }

void* DialogCalls::ControlOf(const CDialog& dialog, int id) { return ::GetDlgItem(HwndOf(dialog), id); }

// EndDialog only marks the dialog as ending; the modal loop is left after the current message's
// handler returns.
void DialogCalls::LeaveModalLoop(CDialog& dialog, int result) {
  if (HWND hwnd = HwndOf(dialog)) ::EndDialog(hwnd, result);
}

void DialogCalls::ResetSystemMenu(CDialog& dialog) { dialog.m_pWindow->ResetSystemMenu(); }

// With no callback the timer arrives as WM_TIMER at the dialog's window; setting an id again
// replaces its timer.
bool CDialog::SetTimer(std::uintptr_t id, unsigned elapseMs) {
  return m_pWindow && ::SetTimer(HwndOf(*this), id, elapseMs, nullptr) != 0;
}

bool CDialog::KillTimer(std::uintptr_t id) { return m_pWindow && ::KillTimer(HwndOf(*this), id) != FALSE; }

void CDialog::SetIcon(const IconHandle& icon, bool bigIcon) {
  if (!m_pWindow) return;
  HICON handle = icon.Data() ? icon.Data()->Icon() : nullptr;
  if (bigIcon) m_pWindow->SetBigIcon(handle);
  ::SendMessageW(HwndOf(*this), WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(handle));
}

bool CDialog::SetTopMost(bool topMost) {
  // SWP_NOMOVE and SWP_NOSIZE make the four zeros ignored: only the stacking changes, without
  // activating the window.
  return m_pWindow && ::SetWindowPos(HwndOf(*this), topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE) != FALSE;
}

bool CDialog::CanSetTopMost() { return true; }

bool CDialog::IsIconic() const { return m_pWindow && ::IsIconic(HwndOf(*this)); }

CRect CDialog::GetClientRect() const {
  RECT r{};
  if (!m_pWindow || !::GetClientRect(HwndOf(*this), &r)) return {};
  // A client area starts at 0, 0, so right and bottom are its width and height.
  return {r.left, r.top, r.right, r.bottom};
}

// Moving by the caption, Alt+F4 and the rest: the dialog manager's own.
void CDialog::OnSysCommand(unsigned, std::intptr_t) {
  if (m_pWindow) m_pWindow->RequestDefault();
}

void CDialog::OnPaint() {
  if (m_pWindow) m_pWindow->RequestDefault();
}

}  // namespace k52::platform

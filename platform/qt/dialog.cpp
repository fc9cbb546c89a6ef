/*
 * Runs a CDialog modally on a DialogWindow. DoModal builds the window, calls OnInitDialog, runs
 * the window's own event loop until the run ends, then tears everything down; the other methods
 * mostly forward to m_pWindow and do nothing or report failure without one.
 */
#include "platform/dialog.h"

#include <QApplication>
#include <algorithm>
#include <memory>

#include "platform/common/dialog_calls.h"
#include "platform/common/running_dialogs.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/native_window.h"
#include "res/dialogs/resource_table.h"

namespace k52::platform {

void* DialogCalls::TopLevelOf(void* window) { return static_cast<QWidget*>(window)->window(); }

void* DialogCalls::ControlOf(const CDialog& dialog, int id) { return dialog.m_pWindow->Control(id); }

// The loop's exit code is unused, since DoModal returns the result kept in the ModalRun.
void DialogCalls::LeaveModalLoop(CDialog& dialog, int /*result*/) {
  if (dialog.m_pWindow) dialog.m_pWindow->ModalLoop().exit(0);
}

// The window menu is made afresh from the CMenu each time it opens.
void DialogCalls::ResetSystemMenu(CDialog&) {}

int CDialog::DoModal() {
  const res::DialogTemplate* tmpl = res::FindDialogTemplate(m_nIDTemplate);
  // Refuses a second run of the same object, an unknown template or a missing QApplication before
  // any state changes.
  if (m_pRun || !tmpl || !qobject_cast<QApplication*>(QCoreApplication::instance())) return -1;

  auto* owner = static_cast<QWidget*>(ModalOwner());
  ModalRun run;
  m_pRun = &run;
  auto window = std::make_unique<DialogWindow>(*tmpl, *this, owner);
  m_pWindow = window.get();
  m_hWnd = static_cast<QWidget*>(window.get());
  RunningDialogs().push_back(this);

  OnInitDialog();
  if (!run.ended) m_pWindow->ShowAfterInit();
  // An exit() made before exec() is lost, so a run that has already ended must not enter the loop.
  if (!run.ended) m_pWindow->ModalLoop().exec();

  // OnDestroy runs with the window hidden but still alive, so its controls and last frame can
  // still be read.
  m_pWindow->HideKeepingFrame();
  OnDestroy();

  LeaveRunningDialogs(*this);
  ReleaseWindow();
  window.reset();
  m_pRun = nullptr;
  return run.result;
}

bool CDialog::SetTimer(std::uintptr_t id, unsigned elapseMs) {
  // Without the cap, 0xFFFFFFFF would turn into -1, which StartTimer raises to 0, firing
  // constantly.
  return m_pWindow && m_pWindow->StartTimer(id, static_cast<int>(std::min(elapseMs, 0x7FFFFFFFu)));
}

bool CDialog::KillTimer(std::uintptr_t id) { return m_pWindow && m_pWindow->StopTimer(id); }

void CDialog::SetIcon(const IconHandle& icon, bool /*bigIcon*/) {
  if (!m_pWindow || !m_pRun) return;
  m_pWindow->SetIcon(icon);
}

bool CDialog::SetTopMost(bool topMost) {
  if (!m_pWindow || !CanSetTopMost()) return false;
  m_pWindow->SetStaysOnTop(topMost);
  return true;
}

bool CDialog::CanSetTopMost() { return !DialogWindow::IsWayland(); }

bool CDialog::IsIconic() const { return m_pWindow && m_pWindow->isMinimized(); }

CRect CDialog::GetClientRect() const {
  return m_pWindow ? CRect{0, 0, m_pWindow->width(), m_pWindow->height()} : CRect{};
}

void CDialog::OnSysCommand(unsigned, std::intptr_t) {}

void CDialog::OnPaint() {}

}  // namespace k52::platform

/*
 * Runs a template's dialog modally on a nested Qt event loop. DoModal keeps the run's state on its
 * own stack, reachable through m_pRun, and lists the dialog as running until its window is about
 * to go. Handlers called meanwhile finish the run through EndDialog, which records the result and
 * leaves the loop. Controls are bound during data exchange and unbound when the window is
 * released, so calls that need the window test m_pWindow first.
 */
#include "platform/dialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QIcon>
#include <algorithm>
#include <memory>

#include "platform/dialog_window.h"
#include "platform/icon_data.h"
#include "platform/native_window.h"
#include "res/dialogs/resource_table.h"

namespace k52::platform {

struct ModalRun {
  QEventLoop loop;
  bool ended = false;
  int result = -1;
  IconHandle windowIcon;
};

namespace {

// The dialogs whose modal run is on the stack, outermost first.
std::vector<CDialog*>& RunningDialogs() {
  static std::vector<CDialog*> running;
  return running;
}

}  // namespace

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& control) {
  if (pDX && pDX->m_pDlgWnd) pDX->m_pDlgWnd->BindControl(nIDC, control);
}

CDialog::CDialog(int nIDTemplate, CWnd* parent) : m_nIDTemplate(nIDTemplate), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

int CDialog::DoModal() {
  const res::DialogTemplate* tmpl = res::FindDialogTemplate(m_nIDTemplate);
  // A dialog already running cannot be started again, and widgets need a QApplication, not just a
  // core application.
  if (m_pRun || !tmpl || !qobject_cast<QApplication*>(QCoreApplication::instance())) return -1;

  QWidget* owner = nullptr;
  if (m_pParentWnd && WidgetOf(*m_pParentWnd)) {
    owner = WidgetOf(*m_pParentWnd)->window();
  } else if (!RunningDialogs().empty()) {
    owner = WidgetOf(*RunningDialogs().back());
  }

  ModalRun run;
  m_pRun = &run;
  auto window = std::make_unique<DialogWindow>(*tmpl, *this, owner);
  m_pWindow = window.get();
  m_hWnd = static_cast<QWidget*>(window.get());
  // Listed before OnInitDialog, so a dialog started from there is owned by this one.
  RunningDialogs().push_back(this);

  OnInitDialog();
  // OnInitDialog may already have called EndDialog. An exit asked of a loop not yet running is
  // lost, so exec() would then block.
  if (!run.ended) m_pWindow->ShowAfterInit();
  if (!run.ended) run.loop.exec();

  m_pWindow->HideKeepingFrame();
  OnDestroy();

  auto& running = RunningDialogs();
  running.erase(std::remove(running.begin(), running.end(), this), running.end());
  // Clears the pointers to the widgets before the window deletes them.
  ReleaseWindow();
  window.reset();
  m_pRun = nullptr;
  return run.result;
}

void CDialog::EndDialog(int nResult) {
  if (!m_pRun) return;
  // The run is still set during OnDestroy, so the last call made before DoModal returns decides
  // the result.
  m_pRun->result = nResult;
  m_pRun->ended = true;
  m_pRun->loop.exit(0);
}

void CDialog::ReleaseWindow() {
  for (CWnd* control : m_boundControls) control->m_hWnd = nullptr;
  m_boundControls.clear();
  m_systemMenu = CMenu();
  m_hWnd = nullptr;
  m_pWindow = nullptr;
}

void CDialog::BindControl(int id, CWnd& control) {
  // Repeated data exchanges therefore add a wrapper to m_boundControls only once.
  if (control.IsBound() || !m_pWindow) return;
  if (QWidget* widget = m_pWindow->Control(id)) {
    control.m_hWnd = widget;
    m_boundControls.push_back(&control);
  }
}

bool CDialog::UpdateData(bool saveAndValidate) {
  if (!m_pWindow) return false;
  CDataExchange dx(*this, saveAndValidate);
  DoDataExchange(&dx);
  return true;
}

bool CDialog::SetTimer(std::uintptr_t id, unsigned elapseMs) {
  // The cap keeps the cast in int range; 0xFFFFFFFF would otherwise turn negative.
  return m_pWindow && m_pWindow->StartTimer(id, static_cast<int>(std::min(elapseMs, 0x7FFFFFFFu)));
}

bool CDialog::KillTimer(std::uintptr_t id) { return m_pWindow && m_pWindow->StopTimer(id); }

CMenu* CDialog::GetSystemMenu(bool revert) {
  if (!m_pWindow) return nullptr;
  if (revert) {
    m_systemMenu = CMenu();
    return nullptr;
  }
  return &m_systemMenu;
}

void CDialog::SetIcon(const IconHandle& icon, bool /*bigIcon*/) {
  // The toolkit keeps one icon per window and picks the size it needs.
  if (!m_pWindow || !m_pRun || icon == m_pRun->windowIcon) return;
  m_pRun->windowIcon = icon;
  m_pWindow->setWindowIcon(icon.Data() ? icon.Data()->Icon() : QIcon());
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

void CDialog::CancelRunningDialogs() {
  // Works on a copy, since a handler that starts another dialog changes the list.
  const std::vector<CDialog*> running = RunningDialogs();
  for (auto it = running.rbegin(); it != running.rend(); ++it) (*it)->OnCommand(res::IDCANCEL);
}

bool CDialog::OnInitDialog() {
  // The first exchange binds the controls, so an override that uses them needs this call
  // beforehand.
  UpdateData(false);
  return true;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK() {
  if (UpdateData(true)) EndDialog(res::IDOK);
}

void CDialog::OnCancel() { EndDialog(res::IDCANCEL); }

void CDialog::OnCommand(int id) {
  if (id == res::IDOK) OnOK();
  if (id == res::IDCANCEL) OnCancel();
}

void CDialog::OnTimer(std::uintptr_t) {}

void CDialog::OnSysCommand(unsigned, std::intptr_t) {}

void CDialog::OnPaint() {}

void CDialog::OnDestroy() {}

}  // namespace k52::platform

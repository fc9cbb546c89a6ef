#include "platform/dialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QIcon>
#include <algorithm>
#include <memory>

#include "platform/common/running_dialogs.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/icon_data.h"
#include "platform/qt/native_window.h"
#include "res/dialogs/resource_table.h"

namespace k52::platform {

struct ModalRun {
  QEventLoop loop;
  bool ended = false;
  int result = -1;
  IconHandle windowIcon;
};

int CDialog::DoModal() {
  const res::DialogTemplate* tmpl = res::FindDialogTemplate(m_nIDTemplate);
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
  RunningDialogs().push_back(this);

  OnInitDialog();
  if (!run.ended) m_pWindow->ShowAfterInit();
  if (!run.ended) run.loop.exec();

  m_pWindow->HideKeepingFrame();
  OnDestroy();

  auto& running = RunningDialogs();
  running.erase(std::remove(running.begin(), running.end(), this), running.end());
  ReleaseWindow();
  window.reset();
  m_pRun = nullptr;
  return run.result;
}

void CDialog::EndDialog(int nResult) {
  if (!m_pRun) return;
  m_pRun->result = nResult;
  m_pRun->ended = true;
  m_pRun->loop.exit(0);
}

void CDialog::BindControl(int id, CWnd& control) {
  if (control.IsBound() || !m_pWindow) return;
  if (QWidget* widget = m_pWindow->Control(id)) {
    control.m_hWnd = widget;
    m_boundControls.push_back(&control);
  }
}

bool CDialog::SetTimer(std::uintptr_t id, unsigned elapseMs) {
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

void CDialog::OnSysCommand(unsigned, std::intptr_t) {}

void CDialog::OnPaint() {}

}  // namespace k52::platform

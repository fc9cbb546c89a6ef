// The parts of CDialog that need no window system: binding by data exchange,
// the base handlers, and ending every running dialog. Shared by both back
// ends.

#include "platform/dialog.h"

#include "platform/common/running_dialogs.h"
#include "res/dialogs/dialog_template.h"

namespace k52::platform {

std::vector<CDialog*>& RunningDialogs() {
  static std::vector<CDialog*> running;
  return running;
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& control) {
  if (pDX && pDX->m_pDlgWnd) pDX->m_pDlgWnd->BindControl(nIDC, control);
}

CDialog::CDialog(int nIDTemplate, CWnd* parent) : m_nIDTemplate(nIDTemplate), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

void CDialog::ReleaseWindow() {
  for (CWnd* control : m_boundControls) control->m_hWnd = nullptr;
  m_boundControls.clear();
  m_systemMenu = CMenu();
  m_hWnd = nullptr;
  m_pWindow = nullptr;
}

bool CDialog::UpdateData(bool saveAndValidate) {
  if (!m_pWindow) return false;
  CDataExchange dx(*this, saveAndValidate);
  DoDataExchange(&dx);
  return true;
}

void CDialog::CancelRunningDialogs() {
  const std::vector<CDialog*> running = RunningDialogs();
  for (auto it = running.rbegin(); it != running.rend(); ++it) (*it)->OnCommand(res::IDCANCEL);
}

bool CDialog::OnInitDialog() {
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

void CDialog::OnItemDoubleClick(int, int) {}

void CDialog::OnDestroy() {}

}  // namespace k52::platform

// The parts of CDialog that need no window system: the owner of a run, the
// running dialogs, ending a run, binding controls by data exchange, the
// window menu's entries, the base handlers, and ending every running dialog.
// Shared by both back ends, which give the toolkit's calls (dialog_calls.h).

#include "platform/dialog.h"

#include <algorithm>

#include "platform/common/dialog_calls.h"
#include "platform/common/running_dialogs.h"
#include "res/dialogs/dialog_template.h"

namespace k52::platform {

// The list is built on first use, so it is ready even for a call made during static construction.
std::vector<CDialog*>& RunningDialogs() {
  static std::vector<CDialog*> running;
  return running;
}

void LeaveRunningDialogs(CDialog& dialog) {
  auto& running = RunningDialogs();
  // Removes the dialog wherever it stands in the list; one that is not there changes nothing.
  running.erase(std::remove(running.begin(), running.end(), &dialog), running.end());
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& control) {
  if (pDX && pDX->m_pDlgWnd) pDX->m_pDlgWnd->BindControl(nIDC, control);
}

CDialog::CDialog(int nIDTemplate, CWnd* parent) : m_nIDTemplate(nIDTemplate), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

// Only forgets the handles and destroys no window. Controls must be unbound here, or BindControl
// would pass them over in a later run.
void CDialog::ReleaseWindow() {
  for (CWnd* control : m_boundControls) control->m_hWnd = nullptr;
  m_boundControls.clear();
  m_systemMenu = CMenu();
  m_hWnd = nullptr;
  m_pWindow = nullptr;
}

// Prefers the top-level window of a bound parent, then the last running dialog, and otherwise has
// no owner.
void* CDialog::ModalOwner() const {
  if (m_pParentWnd && m_pParentWnd->IsBound()) return DialogCalls::TopLevelOf(m_pParentWnd->m_hWnd);
  if (!RunningDialogs().empty()) return RunningDialogs().back()->m_hWnd;
  return nullptr;
}

void CDialog::EndDialog(int nResult) {
  // Outside a run there is no result to set and no loop to leave.
  if (!m_pRun) return;
  m_pRun->result = nResult;
  m_pRun->ended = true;
  DialogCalls::LeaveModalLoop(*this, nResult);
}

void CDialog::BindControl(int id, CWnd& control) {
  // Every UpdateData runs the exchange again, so a control already bound is skipped and not listed
  // twice.
  if (control.IsBound() || !m_pWindow) return;
  if (void* child = DialogCalls::ControlOf(*this, id)) {
    control.m_hWnd = child;
    m_boundControls.push_back(&control);
  }
}

CMenu* CDialog::GetSystemMenu(bool revert) {
  if (!m_pWindow) return nullptr;
  if (revert) {
    m_systemMenu = CMenu();
    DialogCalls::ResetSystemMenu(*this);
    return nullptr;
  }
  return &m_systemMenu;
}

bool CDialog::UpdateData(bool saveAndValidate) {
  if (!m_pWindow) return false;
  CDataExchange dx(*this, saveAndValidate);
  DoDataExchange(&dx);
  return true;
}

void CDialog::CancelRunningDialogs() {
  // Works on a copy, since cancelling may take dialogs out of the list, and goes from the last to
  // the first.
  const std::vector<CDialog*> running = RunningDialogs();
  for (auto it = running.rbegin(); it != running.rend(); ++it) (*it)->OnCommand(res::IDCANCEL);
}

bool CDialog::OnInitDialog() {
  // This first exchange also binds the controls named with DDX_Control, so an override should call
  // the base before it uses them.
  UpdateData(false);
  return true;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK() {
  // The controls are read before the run ends, while their window still exists.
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

/*
 * Runs the dialog from the stack, so m_pMainWnd points at it only while it lives.
 */
#include "app/k52shuttle_app.h"

#include "ui/k52shuttle_dlg.h"

namespace k52 {

CK52ShuttleApp::CK52ShuttleApp() : m_profile(settings::SettingsLocationForRunningExecutable()) {}

bool CK52ShuttleApp::InitInstance() {
  CK52ShuttleDlg dlg(m_clock, m_profile);
  m_pMainWnd = &dlg;
  dlg.DoModal();
  m_pMainWnd = nullptr;
  return false;
}

}  // namespace k52

/*
 * Builds the dialog from its resource template and leaves data exchange to the base class.
 */
#include "ui/about_dlg.h"

#include "res/dialogs/about_dialog_template.h"

namespace k52 {

CAboutDlg::CAboutDlg() : CDialog(res::IDD_ABOUTBOX) {}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::DoDataExchange(platform::CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

}  // namespace k52

// The application object's names and its help command, the same on both
// back ends; each back end gives WinHelp and AfxWinMain.

#include "platform/win_app.h"

#include "base/running_executable.h"
#include "platform/common/app_names.h"
#include "platform/common/message_box.h"

namespace k52::platform {

namespace {

CWinApp* g_app = nullptr;

}  // namespace

CWinApp::CWinApp() {
  g_app = this;
  AppNames names = AppNamesFor(base::RunningExecutable());
  m_strAppName = std::move(names.appName);
  m_strHelpFilePath = std::move(names.helpFilePath);
}

CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}

CWinApp* AfxGetApp() { return g_app; }

void CWinApp::OnHelp(std::uint32_t context, CWnd& owner) {
  if (!WinHelp(m_strHelpFilePath, context))
    ShowMessageBox(&owner, u"Failed to launch help.", m_strAppName, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace k52::platform

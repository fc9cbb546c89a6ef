#include "platform/win_app.h"

#include "platform/app_names.h"
#include "platform/help.h"
#include "platform/message_box.h"
#include "platform/qt/toolkit_start.h"
#include "platform/termination_signals.h"
#include "settings/running_executable.h"

namespace k52::platform {

namespace {

CWinApp* g_app = nullptr;

}  // namespace

CWinApp::CWinApp() {
  g_app = this;
  AppNames names = AppNamesFor(settings::RunningExecutable());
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

// No viewer on this desktop knows topics inside a help file: the file is
// opened as a whole.
bool CWinApp::WinHelp(const std::filesystem::path& helpFile, std::uint32_t /*context*/) {
  return OpenHelpFile(helpFile);
}

int AfxWinMain(const char* programName) {
  CWinApp* app = AfxGetApp();
  if (!app) return 1;
  const std::unique_ptr<QApplication> toolkit = StartToolkit(programName);
  const TerminationSignals endOnSignals;
  if (app->InitInstance()) QApplication::exec();
  return app->ExitInstance();
}

}  // namespace k52::platform

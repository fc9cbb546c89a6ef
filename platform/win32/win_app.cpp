#include "platform/win_app.h"

#include "platform/win32/win32_api.h"
#include "platform/common/termination_signals.h"
#include "platform/win32/help_file.h"
#include "platform/win32/native_window.h"

namespace k52::platform {

// WinHelpW takes the path as data. Where the file is missing or cannot be
// read it is not asked at all: the failure is this program's box.
bool CWinApp::WinHelp(const std::filesystem::path& helpFile, std::uint32_t context) {
  if (!HelpFileOpens(helpFile)) return false;
  HWND owner = m_pMainWnd ? HwndOf(*m_pMainWnd) : nullptr;
  return ::WinHelpW(owner, helpFile.c_str(), HELP_CONTEXT, context) != FALSE;
}

// The program name is the toolkit's on other systems; Windows takes the
// executable's own.
int AfxWinMain(const char* /*programName*/) {
  CWinApp* app = AfxGetApp();
  if (!app) return 1;
  ::SetErrorMode(::SetErrorMode(0) | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&controls);
  const TerminationSignals endOnSignals;
  if (app->InitInstance()) {
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
  }
  return app->ExitInstance();
}

}  // namespace k52::platform

#include "platform/win_app.h"

#include "platform/termination_signals.h"
#include "platform/toolkit_start.h"

namespace k52::platform {

namespace {

CWinApp* g_app = nullptr;

}  // namespace

CWinApp::CWinApp() { g_app = this; }

CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}

CWinApp* AfxGetApp() { return g_app; }

int AfxWinMain(const char* programName) {
  CWinApp* app = AfxGetApp();
  if (!app) return 1;
  const std::unique_ptr<QApplication> toolkit = StartToolkit(
      programName, "K52ShuttleNavigate: no display to open the window on (DISPLAY or WAYLAND_DISPLAY is not usable)");
  const TerminationSignals endOnSignals;
  if (app->InitInstance()) QApplication::exec();
  return app->ExitInstance();
}

}  // namespace k52::platform

#include "platform/win_app.h"

#include <cstdio>
#include <cstdlib>

#include "platform/common/termination_signals.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/help.h"
#include "platform/qt/toolkit_start.h"

namespace k52::platform {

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
  const int status = app->ExitInstance();
  // Qt 6.4's Wayland plugin now and then deadlocks closing its connection
  // (the toolkit waits for its event thread, which waits in
  // wl_display_read_events for a read that never ends), and the process
  // would never end. By now the window is gone and the settings are saved:
  // the process ends without the toolkit's teardown.
  if (DialogWindow::IsWayland()) {
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return status;
}

}  // namespace k52::platform

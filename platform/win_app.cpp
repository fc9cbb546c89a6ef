#include "platform/win_app.h"

#include "platform/help.h"
#include "platform/termination_signals.h"
#include "platform/toolkit_start.h"

namespace k52::platform {

// No viewer on this desktop knows topics inside a help file: the file is
// opened as a whole.
bool CWinApp::WinHelp(const std::filesystem::path& helpFile, std::uint32_t /*context*/) {
  return OpenHelpFile(helpFile);
}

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

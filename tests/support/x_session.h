#pragma once
// A private X display for real-window tests: Xvfb on a display number it
// picks itself, openbox as its window manager, the X tools that drive the
// windows on it, and bounded waits for the states a test acts on.
//
// Every program started here gets an environment made by the session, not
// the test runner's: the C.UTF-8 locale, this display, and a home and
// runtime folder of the session's own.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/x_display.h"

namespace k52::test {

using WindowTest = std::function<bool(const XWindow&)>;

class XSession {
 public:
  XSession();
  ~XSession();

  // Empty when the display and its window manager are up; else what failed.
  const std::string& Failure() const { return m_failure; }
  // What a program needs to run on this display and nowhere else.
  const Environment& Env() const { return m_env; }
  // Runs an X tool (xdotool, wmctrl, import, ...) on this display.
  RunResult Tool(const std::vector<std::string>& argv, milliseconds timeout = milliseconds(30000));

  // The first window that passes `want` within `timeout`.
  std::optional<XWindow> WaitForWindow(const WindowTest& want, milliseconds timeout);
  // True once no window passes `unwanted`, within `timeout`.
  bool WaitUntilNone(const WindowTest& unwanted, milliseconds timeout);
  // The window's geometry once the window manager has framed it and it has
  // held still for a while.
  std::optional<WindowGeometry> SettledGeometry(WindowId window, milliseconds timeout);
  // True once the window is the active one and holds the input focus.
  bool WaitForFocus(WindowId window, milliseconds timeout);
  // Asks the window manager to activate the window, then waits for its focus.
  bool Activate(WindowId window, milliseconds timeout);
  // True once a client (an open menu) holds the keyboard, within `timeout`.
  bool WaitForKeyboardGrab(milliseconds timeout);

  // The windows, active window and focus as they are now, for a failure message.
  std::string Report();
  // The session's own connection to its display, once Failure() is empty.
  XDisplay& Display() { return *m_display; }

 private:
  bool StartServer();
  bool StartWindowManager();

  std::unique_ptr<TempFolder> m_scratch;  // declared first: removed after the programs that use it
  std::filesystem::path m_folder;
  std::unique_ptr<Process> m_server;
  std::unique_ptr<XDisplay> m_display;
  std::unique_ptr<Process> m_windowManager;
  Environment m_env;
  std::string m_failure;
};

}  // namespace k52::test

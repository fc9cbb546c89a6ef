#include "tests/support/x_session.h"

#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/session_start.h"

namespace k52::test {

namespace {

using session::kStartWait;
using session::kToolPath;
using session::PollUntil;

// How long a window's geometry must hold before it counts as settled: longer
// than the window manager and the program take between the moves of one
// placement, even on a loaded machine.
constexpr milliseconds kStill(300);
// Set on the root window by openbox's start-up command, which it runs once
// it manages windows and has bound its keys.
constexpr char kReadyProperty[] = "K52_WINDOW_MANAGER_READY";

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

XSession::XSession() {
  try {
    m_scratch = std::make_unique<TempFolder>("k52-x");
  } catch (const std::exception& e) {
    m_failure = e.what();
    return;
  }
  m_folder = m_scratch->Path();
  for (const char* folder : {"home", "runtime"}) {
    std::error_code error;
    std::filesystem::create_directory(m_folder / folder, error);
    if (!error)
      std::filesystem::permissions(m_folder / folder, std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::replace, error);
    if (error) {
      m_failure = "making " + (m_folder / folder).string() + ": " + error.message();
      return;
    }
  }
  if (StartServer()) StartWindowManager();
}

bool XSession::StartServer() {
  const Environment serverEnv{{"PATH", kToolPath}, {"HOME", (m_folder / "home").string()}, {"LC_ALL", "C.UTF-8"}};
  const std::filesystem::path log = m_folder / "Xvfb.log";
  // Xvfb takes the first free display number and writes it to descriptor 3
  // once it accepts connections, so that sessions side by side never meet.
  m_server = std::make_unique<Process>(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0",
                                                                "1280x1024x24", "-nolisten", "tcp", "-noreset"},
                                       serverEnv, ProcessOptions{.output = log, .reportFd = 3});
  const std::optional<std::string> number = m_server->Failure().empty() ? m_server->ReadLine(kStartWait) : std::nullopt;
  if (!number || number->empty() || !std::all_of(number->begin(), number->end(), ::isdigit)) {
    m_failure = "Xvfb gave no display number: " + m_server->Failure() + (number ? " (wrote \"" + *number + "\")" : "") +
                "; its log: " + ReadText(log);
    return false;
  }
  const std::string display = ":" + *number;
  // XAUTHORITY names a file that is not there: the server lets local
  // clients in, and no cookie of the runner's is sent.
  m_env = {{"PATH", kToolPath},
           {"HOME", (m_folder / "home").string()},
           {"XDG_RUNTIME_DIR", (m_folder / "runtime").string()},
           {"DISPLAY", display},
           {"XAUTHORITY", (m_folder / "no-xauthority").string()},
           {"LC_ALL", "C.UTF-8"}};
  m_display = std::make_unique<XDisplay>(display);
  if (!m_display->Failure().empty()) {
    m_failure = m_display->Failure();
    return false;
  }
  // At the first synthetic key the server moves its keyboard over to the
  // XTEST device and tells every client that the keyboard map changed.
  // Openbox then drops and binds again all its keys, and a key sent
  // meanwhile (the F4 of an Alt+F4 that made the change) passes it by. One
  // key now, before openbox runs, makes that change while nothing is bound;
  // xdotool ends only once the server has taken it.
  const RunResult firstKey = Run({"xdotool", "key", "shift"}, m_env);
  if (!firstKey.failure.empty()) {
    m_failure = "the first key on " + display + ": " + firstKey.failure;
    return false;
  }
  return true;
}

bool XSession::StartWindowManager() {
  const std::filesystem::path log = m_folder / "openbox.log";
  m_windowManager = std::make_unique<Process>(
      std::vector<std::string>{"openbox", "--sm-disable", "--startup",
                               std::string("xprop -root -f ") + kReadyProperty + " 32c -set " + kReadyProperty + " 1"},
      m_env, ProcessOptions{.output = log});
  if (!m_windowManager->Failure().empty()) {
    m_failure = m_windowManager->Failure();
    return false;
  }
  if (PollUntil(kStartWait,
                [&] { return m_display->HasRootProperty(kReadyProperty) || !m_windowManager->Running(); }) &&
      m_windowManager->Running())
    return true;
  m_failure = "openbox did not get ready on " + m_env["DISPLAY"] + " within " + std::to_string(kStartWait.count()) +
              " ms" + (m_windowManager->Running() ? "" : " (it ended)") + "; its log: " + ReadText(log);
  return false;
}

XSession::~XSession() {
  m_windowManager.reset();
  m_display.reset();
  if (m_server) {
    m_server->Signal(SIGTERM);
    m_server->WaitExit(milliseconds(5000));
  }
  m_server.reset();
}

RunResult XSession::Tool(const std::vector<std::string>& argv, milliseconds timeout) {
  if (!m_failure.empty()) return {std::nullopt, "", "no X session: " + m_failure};
  return Run(argv, m_env, timeout);
}

std::optional<XWindow> XSession::WaitForWindow(const WindowTest& want, milliseconds timeout) {
  std::optional<XWindow> found;
  PollUntil(timeout, [&] {
    for (const XWindow& w : m_display->Windows())
      if (want(w)) return (found = w).has_value();
    return false;
  });
  return found;
}

bool XSession::WaitUntilNone(const WindowTest& unwanted, milliseconds timeout) {
  return PollUntil(timeout, [&] {
    const std::vector<XWindow> windows = m_display->Windows();
    return std::none_of(windows.begin(), windows.end(), unwanted);
  });
}

std::optional<WindowGeometry> XSession::SettledGeometry(WindowId window, milliseconds timeout) {
  std::optional<WindowGeometry> last;
  Clock::time_point since;
  bool settled = PollUntil(timeout, [&] {
    const std::optional<WindowGeometry> now = m_display->Geometry(window);
    if (!now || now != last) {
      last = now;
      since = Clock::now();
      return false;
    }
    return Clock::now() - since >= kStill;
  });
  return settled ? last : std::nullopt;
}

bool XSession::WaitForFocus(WindowId window, milliseconds timeout) {
  return PollUntil(timeout, [&] { return m_display->ActiveWindow() == window && m_display->InputFocus() == window; });
}

bool XSession::Activate(WindowId window, milliseconds timeout) {
  m_display->RequestActivation(window);
  return WaitForFocus(window, timeout);
}

bool XSession::WaitForKeyboardGrab(milliseconds timeout) {
  return PollUntil(timeout, [&] { return m_display->KeyboardGrabbed(); });
}

std::string XSession::Report() {
  if (!m_display) return "no display: " + m_failure;
  std::ostringstream text;
  text << "on " << m_env["DISPLAY"] << ": active window " << m_display->ActiveWindow() << ", focus "
       << m_display->InputFocus() << (m_display->KeyboardGrabbed() ? ", keyboard grabbed" : "");
  for (const XWindow& w : m_display->Windows()) {
    text << "\n  " << Describe(w);
    if (const auto g = m_display->Geometry(w.id))
      text << ", client " << g->width << "x" << g->height << "+" << g->clientX << "+" << g->clientY << ", frame "
           << g->left << "," << g->right << "," << g->top << "," << g->bottom;
  }
  if (!m_display->Failure().empty()) text << "\n  " << m_display->Failure();
  return text.str();
}

}  // namespace k52::test

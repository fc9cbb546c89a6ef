/*
 * Brings up a throwaway X server and window manager for a test, then polls command-line X tools to
 * find windows and read where they sit. The constructor runs in a fixed order: scratch folder,
 * Xvfb, the environment built from the display number it reports, then openbox. The first step
 * that times out leaves a message in m_failure, so callers check that before using the session.
 * Later queries run their tools in that same environment.
 */
#include "tests/gui/x_session.h"

#include <signal.h>
#include <stdlib.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace k52::test {

namespace {

// A file that can't be opened reads as empty text, which the wait for the display number takes as
// "not yet".
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The label is spliced into the pattern, so "Absolute upper-left X:  -20" gives -20; a missing
// label gives nullopt.
std::optional<int> Field(const std::string& text, const std::string& label) {
  std::smatch match;
  if (!std::regex_search(text, match, std::regex(label + R"(:\s*(-?\d+))"))) return std::nullopt;
  return std::stoi(match[1]);
}

}  // namespace

XSession::XSession() {
  std::string pattern = (std::filesystem::temp_directory_path() / "k52-x-XXXXXX").string();
  m_folder = mkdtemp(pattern.data());
  // The shell receives this path as $0 and opens it as descriptor 3; exec then turns the shell
  // into Xvfb, so signals reach the server itself.
  const std::filesystem::path number = m_folder / "display";
  // Xvfb picks a free display number and writes it to descriptor 3.
  m_server = std::make_unique<Process>(
      std::vector<std::string>{"sh", "-c",
                               "exec Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>\"$0\"",
                               number.string()},
      EnvChanges{});
  // One ten-second budget covers both the server and openbox.
  const auto deadline = Clock::now() + milliseconds(10000);
  std::string display;
  while (Clock::now() < deadline && m_server->Running()) {
    const std::string text = ReadFile(number);
    // Only the closing newline proves the number is complete: "1" may be the start of "12\n",
    // which becomes ":12".
    if (!text.empty() && text.back() == '\n') {
      display = ":" + text.substr(0, text.size() - 1);
      break;
    }
    std::this_thread::sleep_for(milliseconds(10));
  }
  if (display.empty()) {
    m_failure = "Xvfb did not start";
    return;
  }
  const std::filesystem::path runtime = m_folder / "runtime";
  std::filesystem::create_directory(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  // A UTF-8 locale of its own, whatever the runner's, so that the X tools
  // read and print window titles as UTF-8.
  m_env = {{"DISPLAY", display},          {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", std::nullopt},
           {"XAUTHORITY", std::nullopt}, {"XDG_RUNTIME_DIR", runtime.string()}, {"HOME", m_folder.string()},
           {"LC_ALL", "C.UTF-8"},        {"LANGUAGE", std::nullopt}};
  m_windowManager = std::make_unique<Process>(std::vector<std::string>{"openbox"}, m_env);
  while (Clock::now() < deadline) {
    if (Tool({"wmctrl", "-m"}).output.find("Openbox") != std::string::npos) return;
    std::this_thread::sleep_for(milliseconds(20));
  }
  m_failure = "openbox did not start on " + display;
}

// The window manager goes first, while its display still exists, and the folder last.
XSession::~XSession() {
  m_windowManager.reset();
  if (m_server) {
    m_server->Signal(SIGTERM);
    m_server->WaitExit(milliseconds(3000));
  }
  m_server.reset();
  std::error_code ignored;
  std::filesystem::remove_all(m_folder, ignored);
}

std::vector<std::string> XSession::WaitForWindows(const std::string& title, std::size_t count,
                                                  milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  std::vector<std::string> windows;
  do {
    // Each round starts afresh, so a window seen twice is not counted twice.
    windows.clear();
    std::istringstream ids(Tool({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"}).output);
    for (std::string id; ids >> id;)
      if (std::all_of(id.begin(), id.end(), ::isdigit)) windows.push_back(id);
    if (windows.size() >= count) return windows;
    std::this_thread::sleep_for(milliseconds(20));
  } while (Clock::now() < deadline);
  return windows;
}

std::optional<WindowGeometry> XSession::SettledGeometry(const std::string& window, milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  std::optional<WindowGeometry> last;
  int steady = 0;
  do {
    const std::string info = Tool({"xwininfo", "-id", window}).output;
    const std::string extents = Tool({"xprop", "-id", window, "_NET_FRAME_EXTENTS"}).output;
    std::smatch match;
    const auto x = Field(info, "Absolute upper-left X"), y = Field(info, "Absolute upper-left Y");
    const auto w = Field(info, "Width"), h = Field(info, "Height");
    if (x && y && w && h &&
        std::regex_search(extents, match, std::regex(R"(= (\d+), (\d+), (\d+), (\d+))"))) {
      // The extents come as left, right, top, bottom: "= 1, 1, 20, 5" with the client at 101,120
      // puts the frame at 100,100.
      const WindowGeometry now{*x, *y, *w, *h, std::stoi(match[1]), std::stoi(match[2]),
                               std::stoi(match[3]), std::stoi(match[4])};
      const bool same = last && last->clientX == now.clientX && last->clientY == now.clientY &&
                        last->top == now.top && last->left == now.left;
      // Three matches in a row mean four agreeing readings; a move resets the count, a change of
      // size alone does not.
      steady = same ? steady + 1 : 0;
      last = now;
      if (steady >= 3) return last;
    }
    std::this_thread::sleep_for(milliseconds(30));
  } while (Clock::now() < deadline);
  return std::nullopt;
}

}  // namespace k52::test

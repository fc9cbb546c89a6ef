#pragma once
// A private X display for the real-window test: Xvfb on a free display
// number, with openbox as its window manager, and the X tools that look at
// and drive the windows on it.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/gui/process.h"

namespace k52::test {

struct WindowGeometry {
  int clientX = 0, clientY = 0, width = 0, height = 0;  // client area on the screen
  int left = 0, right = 0, top = 0, bottom = 0;         // frame extents from the window manager
  int FrameX() const { return clientX - left; }
  int FrameY() const { return clientY - top; }
};

class XSession {
 public:
  XSession();
  ~XSession();

  // Empty when the display and its window manager are up; else what failed.
  const std::string& Failure() const { return m_failure; }
  // The environment that puts a child on this display, and nowhere else.
  const EnvChanges& Env() const { return m_env; }

  // The visible top-level windows titled exactly `title`, once there are
  // `count` of them within `timeout`; fewer when the time ran out.
  std::vector<std::string> WaitForWindows(const std::string& title, std::size_t count, milliseconds timeout);
  // The window's geometry once the window manager has framed it and it has
  // stopped moving.
  std::optional<WindowGeometry> SettledGeometry(const std::string& window, milliseconds timeout);
  RunResult Tool(const std::vector<std::string>& argv) { return Run(argv, m_env); }

 private:
  std::filesystem::path m_folder;
  std::unique_ptr<Process> m_server;
  std::unique_ptr<Process> m_windowManager;
  EnvChanges m_env;
  std::string m_failure;
};

}  // namespace k52::test

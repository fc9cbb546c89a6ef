#pragma once
// A test's own connection to an X display, to look at its windows the way
// the window manager sees them. Everything is read as the bytes the windows
// carry (a title as UTF-8, the owner as its process id), never through a
// locale, and the connection is made without the runner's credentials.

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct xcb_connection_t;

namespace k52::test {

using WindowId = std::uint32_t;

struct WindowGeometry {
  int clientX = 0, clientY = 0, width = 0, height = 0;  // client area on the screen
  int left = 0, right = 0, top = 0, bottom = 0;         // frame extents from the window manager
  int FrameX() const { return clientX - left; }
  int FrameY() const { return clientY - top; }
  bool operator==(const WindowGeometry&) const = default;
};

// One window that names the process it belongs to.
struct XWindow {
  WindowId id = 0;
  pid_t pid = 0;                   // _NET_WM_PID
  std::string title;               // _NET_WM_NAME, UTF-8
  std::string wmClass;             // the class half of WM_CLASS
  std::vector<std::string> types;  // _NET_WM_WINDOW_TYPE, as atom names
  bool overrideRedirect = false;   // a menu or tip, placed by its program and not managed
  bool viewable = false;           // mapped, and every window above it too
};

std::string Describe(const XWindow& window);

class XDisplay {
 public:
  explicit XDisplay(const std::string& display);
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  // Empty while connected; else what failed.
  const std::string& Failure() const { return m_failure; }

  // Every window that carries a process id: top-level ones, and the clients
  // inside the window manager's frames.
  std::vector<XWindow> Windows();
  // The client area and frame of a window, once the window manager has
  // framed it.
  std::optional<WindowGeometry> Geometry(WindowId window);
  // _NET_ACTIVE_WINDOW as the window manager last set it; 0 when none.
  WindowId ActiveWindow();
  // The window holding the input focus; 0 when none.
  WindowId InputFocus();
  // True when some client holds the keyboard grabbed (as an open menu does).
  // Probed with the server grabbed, so that the probe cannot take a grab from
  // a program that asks for one at the same moment.
  bool KeyboardGrabbed();
  // Asks the window manager, as a pager would, to activate the window.
  void RequestActivation(WindowId window);
  // True when the root window carries a property of this name.
  bool HasRootProperty(const char* name);
  // How many times the server has told this connection that the keyboard
  // map changed, counting all it sent before this call.
  int KeyboardMapChanges();

 private:
  std::uint32_t Atom(const char* name);
  std::optional<std::string> Property(WindowId window, std::uint32_t property, std::uint32_t type);
  std::optional<std::vector<std::uint32_t>> Property32(WindowId window, std::uint32_t property, std::uint32_t type);
  std::string AtomName(std::uint32_t atom);
  void Collect(WindowId window, int depth, std::vector<XWindow>& found);
  bool Check();

  xcb_connection_t* m_connection = nullptr;
  std::map<std::string, std::uint32_t> m_atoms;
  int m_keyboardMapChanges = 0;
  WindowId m_root = 0;
  std::string m_failure;
};

}  // namespace k52::test

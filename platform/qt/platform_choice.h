#pragma once
// Which of the toolkit's platform plugins the program starts on, and the one
// line it gives when none of them opens a window. On a Wayland desktop that
// also runs XWayland, X comes first: only there can a window be put at its
// saved place and kept above others.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace k52::platform {

// Reads one environment variable; nullopt when it is not set.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

struct PlatformChoice {
  // The plugins in the order they are tried ("xcb", "wayland", ...).
  std::vector<std::string> tried;
  // The toolkit's -platform argument that asks for them; empty where the
  // user's QT_QPA_PLATFORM names them, or where there is nothing to try.
  std::string argument;
};

// With QT_QPA_PLATFORM set, what it names. Else X where DISPLAY is set, then
// Wayland where WAYLAND_DISPLAY is set: the toolkit falls back to Wayland
// only when no X display answers.
PlatformChoice ChoosePlatform(const EnvLookup& env);

// Why no window could be opened, as "no display to open the window on: ...":
// for each plugin tried, that its display is not usable, or, where
// `installed` says the plugin itself is missing, which package brings it.
std::string NoDisplayMessage(const std::vector<std::string>& tried,
                             const std::function<bool(const std::string& plugin)>& installed);

}  // namespace k52::platform

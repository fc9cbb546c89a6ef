/*
 * Works out which platform plugins to try from the environment, and words the error for when none
 * of them starts. ChoosePlatform fills the list of tried plugins, which NoDisplayMessage later
 * takes to give one reason for each. The environment and the plugin check come in as functions, so
 * nothing here touches the system itself.
 */
#include "platform/qt/platform_choice.h"

#include <sstream>

namespace k52::platform {

namespace {

bool IsSet(const std::optional<std::string>& value) { return value && !value->empty(); }

// A search from position 0 can match only at the start, so "wayland-egl" passes as well as
// "wayland".
bool IsWaylandPlugin(const std::string& plugin) { return plugin.rfind("wayland", 0) == 0; }

// Where Debian keeps a plugin; empty for those it has no package of its own for.
std::string PackageOf(const std::string& plugin) {
  if (IsWaylandPlugin(plugin)) return "qt6-wayland";
  if (plugin == "xcb") return "libqt6gui6";
  return {};
}

std::string WhyNot(const std::string& plugin, bool installed) {
  if (!installed) {
    const std::string package = PackageOf(plugin);
    return "Qt's platform plugin \"" + plugin + "\" is not installed" +
           (package.empty() ? "" : " (Debian package " + package + ")");
  }
  if (plugin == "xcb") return "DISPLAY is not usable";
  if (IsWaylandPlugin(plugin)) return "WAYLAND_DISPLAY is not usable";
  return "Qt's platform plugin \"" + plugin + "\" could not start";
}

}  // namespace

PlatformChoice ChoosePlatform(const EnvLookup& env) {
  PlatformChoice choice;
  if (const std::optional<std::string> named = env("QT_QPA_PLATFORM"); IsSet(named)) {
    // Each entry may carry the plugin's options after a colon.
    std::istringstream entries(*named);
    for (std::string entry; std::getline(entries, entry, ';');) {
      // Without a colon the whole entry is kept: "wayland;xcb:a=1" gives wayland, then xcb.
      entry = entry.substr(0, entry.find(':'));
      if (!entry.empty()) choice.tried.push_back(entry);
    }
    // A value such as ";" names no plugin, and the display variables are still not consulted.
    return choice;
  }
  if (IsSet(env("DISPLAY"))) choice.tried.push_back("xcb");
  if (IsSet(env("WAYLAND_DISPLAY"))) choice.tried.push_back("wayland");
  // With both displays set this builds "xcb;wayland".
  for (const std::string& plugin : choice.tried) choice.argument += (choice.argument.empty() ? "" : ";") + plugin;
  return choice;
}

std::string NoDisplayMessage(const std::vector<std::string>& tried,
                             const std::function<bool(const std::string& plugin)>& installed) {
  std::string reasons;
  for (const std::string& plugin : tried) reasons += (reasons.empty() ? "" : "; ") + WhyNot(plugin, installed(plugin));
  if (reasons.empty()) reasons = "neither DISPLAY nor WAYLAND_DISPLAY names a display";
  return "no display to open the window on: " + reasons;
}

}  // namespace k52::platform

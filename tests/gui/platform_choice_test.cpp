// Which platform plugins the program asks the toolkit for, by the session's
// variables, and the line it gives when none opens a window.

#include "platform/qt/platform_choice.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace k52::platform {
namespace {

// One session to choose for. A variable missing from env is looked up as nullopt, which keeps
// "unset" apart from "set but empty". The order of tried counts, as the vectors are compared
// element by element.
struct ChoiceCase {
  const char* name;
  std::map<std::string, std::string> env;
  std::vector<std::string> tried;
  std::string argument;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class PlatformChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(PlatformChoiceTest, PutsXFirstAndLeavesTheUsersChoiceAlone) {
  const ChoiceCase& c = GetParam();
  // The lookup reads the case's map and not the real environment, so the session that runs the
  // tests cannot change the result.
  const PlatformChoice choice = ChoosePlatform([&](const char* name) -> std::optional<std::string> {
    const auto found = c.env.find(name);
    return found == c.env.end() ? std::nullopt : std::optional<std::string>(found->second);
  });
  EXPECT_EQ(choice.tried, c.tried);
  EXPECT_EQ(choice.argument, c.argument);
}

// With both displays set, X comes first and the names are joined by a semicolon: "xcb;wayland". An
// empty DISPLAY counts as none. A QT_QPA_PLATFORM of the user's own wins over DISPLAY: its two
// entries are listed in tried without their options (":option=1" is dropped), and argument stays
// empty.
INSTANTIATE_TEST_SUITE_P(
    Sessions, PlatformChoiceTest,
    testing::Values(
        ChoiceCase{"XWaylandBesideWayland",
                   {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_SESSION_TYPE", "wayland"}},
                   {"xcb", "wayland"},
                   "xcb;wayland"},
        ChoiceCase{"OnlyWayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, {"wayland"}, "wayland"},
        ChoiceCase{"OnlyX", {{"DISPLAY", ":1"}}, {"xcb"}, "xcb"},
        ChoiceCase{"EmptyDisplayIsNone", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", "wayland-1"}}, {"wayland"}, "wayland"},
        ChoiceCase{"Nothing", {}, {}, ""},
        ChoiceCase{"TheUsersOwnChoiceWithOptions",
                   {{"QT_QPA_PLATFORM", "wayland-egl:option=1;offscreen"}, {"DISPLAY", ":0"}},
                   {"wayland-egl", "offscreen"},
                   ""}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// A plugin in tried but not in installed is expected to be reported as missing; one in both was
// there but could not open a display.
struct MessageCase {
  const char* name;
  std::vector<std::string> tried;
  std::set<std::string> installed;
  std::string message;
};

class NoDisplayMessageTest : public testing::TestWithParam<MessageCase> {};

TEST_P(NoDisplayMessageTest, NamesAMissingPluginAndItsPackage) {
  const MessageCase& c = GetParam();
  // The predicate answers from the case's set, so the plugins installed on the test machine do not
  // matter. The whole text is compared, including its punctuation.
  EXPECT_EQ(NoDisplayMessage(c.tried, [&](const std::string& plugin) { return c.installed.count(plugin) > 0; }),
            c.message);
}

// Reasons follow the order of tried, separated by semicolons: with xcb and wayland tried and only
// xcb installed, the unusable DISPLAY comes first, then the missing package. An empty tried list
// gives the line about neither variable. An installed plugin tied to neither variable, such as
// vnc, gets the general "could not start".
INSTANTIATE_TEST_SUITE_P(
    Failures, NoDisplayMessageTest,
    testing::Values(
        MessageCase{"WaylandPluginMissing",
                    {"wayland"},
                    {"xcb"},
                    "no display to open the window on: Qt's platform plugin \"wayland\" is not installed "
                    "(Debian package qt6-wayland)"},
        MessageCase{"DeadXAndMissingWayland",
                    {"xcb", "wayland"},
                    {"xcb"},
                    "no display to open the window on: DISPLAY is not usable; Qt's platform plugin \"wayland\" is "
                    "not installed (Debian package qt6-wayland)"},
        MessageCase{"BothThereNeitherAnswers",
                    {"xcb", "wayland"},
                    {"xcb", "wayland"},
                    "no display to open the window on: DISPLAY is not usable; WAYLAND_DISPLAY is not usable"},
        MessageCase{"NothingSet",
                    {},
                    {},
                    "no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY names a display"},
        MessageCase{"AnotherPlugin",
                    {"vnc"},
                    {"vnc"},
                    "no display to open the window on: Qt's platform plugin \"vnc\" could not start"}),
    [](const testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace k52::platform

// The program on a Wayland desktop: under a headless weston alone it runs
// on Qt's Wayland plugin, where the window can neither be placed nor kept
// on top, and leaves "TOPMOST" in the file as it was; without the plugin it
// says which package brings it. (Beside an X display it runs on X: the
// real-window test.) That the window is on Wayland is read from the client
// side of the protocol, which libwayland traces with WAYLAND_DEBUG.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <thread>

#include "tests/support/files.h"
#include "tests/support/temp_folder.h"
#include "tests/support/weston_session.h"

namespace k52::test {
namespace {

// How long the compositor, the program and its exit may each take.
constexpr milliseconds kWaylandWait(30000);
// What libwayland writes once the program's window is a Wayland toplevel
// with the program's title.
constexpr char kWaylandWindow[] = "xdg_toplevel@";
constexpr char kTitleRequest[] = "set_title(\"K52ShuttleNavigate\")";

class WaylandSessionTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(weston.Failure(), "");
    std::filesystem::copy_file(K52_PROGRAM, folder / "K52ShuttleNavigate");
  }

  std::unique_ptr<Process> Start(const EnvChanges& changes = {}) {
    auto program = std::make_unique<Process>(std::vector<std::string>{(folder / "K52ShuttleNavigate").string()},
                                             With(weston.Env(), changes),
                                             ProcessOptions{.folder = folder.Path(), .output = Output()});
    EXPECT_EQ(program->Failure(), "");
    return program;
  }

  std::filesystem::path Output() const { return folder / "output"; }

  std::string Written() const { return std::filesystem::exists(Output()) ? ReadBytes(Output()) : std::string(); }

  // True once the program has asked the compositor for its titled window;
  // what it wrote and the compositor's log are reported when it did not
  // within the wait.
  bool WaitForWaylandWindow(Process& program) {
    const auto deadline = Clock::now() + kWaylandWait;
    for (;;) {
      const std::string written = Written();
      if (written.find(kTitleRequest) != std::string::npos && written.find(kWaylandWindow) != std::string::npos)
        return true;
      if (!program.Running() || Clock::now() >= deadline) {
        ADD_FAILURE() << "no Wayland window of pid " << program.Pid() << "; it wrote: " << written.substr(0, 4000)
                      << "\nweston's log: " << weston.Log();
        return false;
      }
      std::this_thread::sleep_for(milliseconds(20));
    }
  }

  // The program's exit status once it has ended; what it last wrote and
  // the compositor's log are reported when it did not end within the wait.
  std::optional<int> Ended(Process& program) {
    const auto status = program.WaitExit(kWaylandWait);
    if (!status) {
      const std::string written = Written();
      ADD_FAILURE() << "pid " << program.Pid() << " still runs; it last wrote: "
                    << written.substr(written.size() > 4000 ? written.size() - 4000 : 0)
                    << "\nweston's log: " << weston.Log();
    }
    return status;
  }

  WestonSession weston;
  TempFolder folder{"k52-wayland"};
};

struct FileCase {
  const char* name;
  const char* before;  // null: no file
  const char* after;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class WaylandSettingsTest : public WaylandSessionTest, public testing::WithParamInterface<FileCase> {};

// Closed by SIGTERM, which saves as closing the window does.
TEST_P(WaylandSettingsTest, TopMostIsNeitherWrittenNorChangedAndThePlaceIsKept) {
  const FileCase& c = GetParam();
  if (c.before) folder.Write(c.before);
  auto program = Start({{"WAYLAND_DEBUG", "client"}});
  ASSERT_TRUE(WaitForWaylandWindow(*program));
  program->Signal(SIGTERM);
  EXPECT_EQ(Ended(*program), 0);
  EXPECT_EQ(ReadBytes(folder.SettingsFile()), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Files, WaylandSettingsTest,
    testing::Values(FileCase{"NoFile", nullptr, "[SETTING]\nSPINPOS=0\nPOSX=0\nPOSY=0\n"},
                    FileCase{"WithoutTopMost", "[OTHER]\nA=1\n[SETTING]\nSPINPOS=3\nPOSX=100\nPOSY=80\n",
                             "[OTHER]\nA=1\n[SETTING]\nSPINPOS=3\nPOSX=100\nPOSY=80\n"},
                    FileCase{"TopMostChosenUnderX", "[SETTING]\nSPINPOS=3\nPOSX=100\nPOSY=80\nTOPMOST=1\n",
                             "[SETTING]\nSPINPOS=3\nPOSX=100\nPOSY=80\nTOPMOST=1\n"},
                    FileCase{"TopMostOffInTheMiddle", "[SETTING]\nTOPMOST=0\nSPINPOS=499\nPOSX=-20\nPOSY=2147483647\n",
                             "[SETTING]\nTOPMOST=0\nSPINPOS=499\nPOSX=-20\nPOSY=2147483647\n"}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST_F(WaylandSessionTest, ADisplayNoXServerAnswersFallsBackToWayland) {
  // A display number no server of this machine has.
  ASSERT_FALSE(std::filesystem::exists("/tmp/.X11-unix/X4093"));
  auto program = Start({{"WAYLAND_DEBUG", "client"}, {"DISPLAY", ":4093"}});
  ASSERT_TRUE(WaitForWaylandWindow(*program));
  program->Signal(SIGTERM);
  EXPECT_EQ(Ended(*program), 0);
}

TEST_F(WaylandSessionTest, WithoutTheWaylandPluginItNamesThePluginAndItsPackage) {
  // qt.conf beside the program points the toolkit at a plugin folder that
  // has no platform plugin at all.
  std::filesystem::create_directories(folder / "plugins" / "platforms");
  WriteBytes(folder / "qt.conf", "[Paths]\nPlugins=" + (folder / "plugins").string() + "\n");
  for (const EnvChanges& env : {EnvChanges{}, EnvChanges{{"DISPLAY", ":4093"}}}) {
    auto program = Start(env);
    EXPECT_EQ(Ended(*program), 1);
    const std::vector<std::string> output = FileLines(Output());
    ASSERT_EQ(output.size(), 1u) << Written();
    EXPECT_NE(output[0].find("no display to open the window on"), std::string::npos) << output[0];
    EXPECT_NE(output[0].find("platform plugin \"wayland\" is not installed"), std::string::npos) << output[0];
    EXPECT_NE(output[0].find("qt6-wayland"), std::string::npos) << output[0];
  }
  EXPECT_FALSE(std::filesystem::exists(folder.SettingsFile()));
}

}  // namespace
}  // namespace k52::test

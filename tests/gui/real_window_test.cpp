// The program itself in a real X window: Xvfb, openbox, and xdotool and
// wmctrl to drive it, as a user on a Linux desktop would. Positions and
// frames, which the offscreen platform only fakes, are checked here.

#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/dialog_font.h"
#include "platform/dialog_units.h"
#include "res/dialogs/main_dialog_template.h"
#include "tests/gui/modal_run.h"
#include "tests/gui/x_session.h"

namespace k52::test {
namespace {

constexpr char kTitle[] = "K52ShuttleNavigate";
constexpr char kAboutTitle[] = "バージョン情報 K52ShuttleNavigate";
constexpr milliseconds kWait(15000);

// The template's rectangles in pixels of the dialog's font on this machine.
QRect Pixels(res::DialogRect r) {
  const platform::DialogBaseUnits base =
      platform::BaseUnitsOf(platform::DialogFont(res::kMainDialogTemplate.font));
  const platform::CRect c = platform::MapDialogRect(r, base);
  return {c.left, c.top, c.Width(), c.Height()};
}

class RealWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(x.Failure(), "");
    // The settings file lives beside the executable: each test has its own copy.
    std::filesystem::copy_file(K52_PROGRAM, Program());
  }

  std::filesystem::path Program() const { return folder.Path() / "K52ShuttleNavigate"; }

  std::unique_ptr<Process> Start(const EnvChanges& extra = {}, std::vector<std::string> args = {}) {
    EnvChanges env = x.Env();
    for (const auto& [name, value] : extra) env[name] = value;
    args.insert(args.begin(), Program().string());
    return std::make_unique<Process>(args, env, folder.Path().string(),
                                     (folder.Path() / ("output-" + std::to_string(++m_runs))).string());
  }

  std::string OneWindow(const std::string& title = kTitle) {
    const auto windows = x.WaitForWindows(title, 1, kWait);
    return windows.empty() ? std::string() : windows.front();
  }

  // True once at most `count` visible windows have this title, within kWait.
  bool WaitForAtMost(const std::string& title, std::size_t count) {
    const auto deadline = Clock::now() + kWait;
    do {
      const std::string ids = x.Tool({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"}).output;
      if (static_cast<std::size_t>(std::count(ids.begin(), ids.end(), '\n')) <= count) return true;
      std::this_thread::sleep_for(milliseconds(20));
    } while (Clock::now() < deadline);
    return false;
  }

  // The visible windows of the program, menus included.
  std::size_t ProgramWindows() {
    const std::string ids = x.Tool({"xdotool", "search", "--onlyvisible", "--class", kTitle}).output;
    return static_cast<std::size_t>(std::count(ids.begin(), ids.end(), '\n'));
  }

  void Screenshot(const WindowGeometry& g, const std::string& name) {
    const std::filesystem::path dir = K52_ARTIFACT_DIR;
    std::filesystem::create_directories(dir);
    const int w = g.width + g.left + g.right, h = g.height + g.top + g.bottom;
    const std::string crop = std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(g.FrameX()) +
                             "+" + std::to_string(g.FrameY());
    const RunResult shot = x.Tool({"import", "-window", "root", "-crop", crop, "+repage", (dir / name).string()});
    EXPECT_EQ(shot.status, 0) << shot.output;
  }

  // The three keys in the order a fresh file gets them, between other lines.
  void ExpectSettings(int spinPos, int posX, int posY, const std::vector<std::string>& before = {},
                      const std::vector<std::string>& after = {}) {
    std::vector<std::string> want = before;
    want.push_back("[SETTING]");
    for (const std::string& line : {"SPINPOS=" + std::to_string(spinPos), "POSX=" + std::to_string(posX),
                                    "POSY=" + std::to_string(posY)})
      want.push_back(line);
    want.insert(want.end(), after.begin(), after.end());
    EXPECT_EQ(FileLines(folder.SettingsFile()), want);
  }

  struct Running {
    std::unique_ptr<Process> program;
    std::string window;
    WindowGeometry geometry;
  };
  // The visible window of `program` (by its _NET_WM_PID) titled `title`
  // (read as UTF-8), once there is one within kWait; empty otherwise. A
  // window of a copy that has just ended may linger on the display, and is
  // not taken for it.
  std::string WindowOf(const Process& program, const std::string& title = kTitle) {
    const auto deadline = Clock::now() + kWait;
    do {
      std::istringstream ids(
          x.Tool({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(program.Pid())}).output);
      for (std::string id; ids >> id;) {
        const std::string name = x.Tool({"xprop", "-id", id, "_NET_WM_NAME"}).output;
        if (name.find("= \"" + title + "\"") != std::string::npos) return id;
      }
      std::this_thread::sleep_for(milliseconds(20));
    } while (Clock::now() < deadline);
    return {};
  }

  // Writes `settings`, starts the program and waits until its window has
  // settled in its frame; empty when it never does.
  std::optional<Running> StartWith(const std::string& settings) {
    folder.Write(settings);
    Running run{Start(), "", {}};
    run.window = WindowOf(*run.program);
    if (run.window.empty()) return std::nullopt;
    const auto g = x.SettledGeometry(run.window, kWait);
    if (!g) return std::nullopt;
    run.geometry = *g;
    return run;
  }

  // True once the window's _NET_WM_STATE has (or lacks) "above", within kWait.
  bool WaitForAbove(const std::string& window, bool above) {
    const auto deadline = Clock::now() + kWait;
    do {
      const std::string state = x.Tool({"xprop", "-id", window, "_NET_WM_STATE"}).output;
      if ((state.find("_NET_WM_STATE_ABOVE") != std::string::npos) == above) return true;
      std::this_thread::sleep_for(milliseconds(20));
    } while (Clock::now() < deadline);
    return false;
  }

  // Opens the window menu with a right-click on the background beside the
  // last board and waits until the menu is up; false if it never is. The
  // main window keeps the keyboard focus, and the toolkit gives the keys to
  // its open menu.
  bool OpenWindowMenu(const std::string& window) {
    if (x.Tool({"xdotool", "windowactivate", "--sync", window}).status != 0) return false;
    const std::size_t before = ProgramWindows();
    const QRect background = Pixels({180, 380, 1, 1});
    x.Tool({"xdotool", "mousemove", "--window", window, std::to_string(background.x()),
            std::to_string(background.y()), "click", "3"});
    const auto deadline = Clock::now() + kWait;
    do {
      if (ProgramWindows() > before && x.Tool({"xdotool", "getwindowfocus"}).output == window + "\n") return true;
      std::this_thread::sleep_for(milliseconds(20));
    } while (Clock::now() < deadline);
    return false;
  }

  XSession x;
  TempFolder folder;
  int m_runs = 0;
};

TEST_F(RealWindowTest, OpensAtTheSavedPlaceAndKeepsThreeUpClicksAfterEsc) {
  folder.Write("[OTHER]\nA=1\n[SETTING]\nSPINPOS=250\nPOSX=100\nPOSY=80\n[LAST]\nB=2\n");
  auto program = Start({}, {"--geometry", "10x10+0+0", "-x"});
  const std::string window = OneWindow();
  ASSERT_NE(window, "");
  const auto g = x.SettledGeometry(window, kWait);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->FrameX(), 100);
  EXPECT_EQ(g->FrameY(), 80);
  EXPECT_GT(g->top, 0) << "the window manager gave it a caption";
  const QRect client = Pixels({0, 0, 239, 438});
  EXPECT_EQ(g->width, client.width());
  EXPECT_EQ(g->height, client.height());
  Screenshot(*g, "main-window.png");

  // The up arrow: the top half of the spinner inside the right end of the offset field.
  const QRect field = Pixels({40, 5, 25, 12});
  const int spinnerWidth = Pixels({65, 5, 10, 10}).width();
  const int arrowX = field.right() - spinnerWidth / 2, arrowY = field.top() + field.height() / 4;
  EXPECT_EQ(x.Tool({"xdotool", "windowactivate", "--sync", window}).status, 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(x.Tool({"xdotool", "mousemove", "--window", window, std::to_string(arrowX),
                      std::to_string(arrowY), "click", "1"})
                  .status,
              0);
  }
  EXPECT_EQ(x.Tool({"xdotool", "key", "Escape"}).status, 0);
  EXPECT_EQ(program->WaitExit(kWait), 0);
  ExpectSettings(253, 100, 80, {"[OTHER]", "A=1"}, {"[LAST]", "B=2"});
}

TEST_F(RealWindowTest, AFirstRunIsCentredAndACloseRequestFromTheWindowManagerSaves) {
  auto program = Start();
  const std::string window = OneWindow();
  ASSERT_NE(window, "");
  const auto g = x.SettledGeometry(window, kWait);
  ASSERT_TRUE(g);
  const int outerW = g->width + g->left + g->right, outerH = g->height + g->top + g->bottom;
  // The frame's centre on the work area's (the whole screen here) within a
  // pixel: the window manager told the frame before the window was shown.
  EXPECT_GT(g->top, 0) << "a frame to leave out would hide the fault";
  EXPECT_NEAR(g->FrameX() * 2 + outerW, 1280, 2);
  EXPECT_NEAR(g->FrameY() * 2 + outerH, 1024, 2);
  EXPECT_EQ(x.Tool({"wmctrl", "-i", "-c", window}).status, 0);
  EXPECT_EQ(program->WaitExit(kWait), 0);
  ExpectSettings(0, g->FrameX(), g->FrameY());
}

TEST_F(RealWindowTest, SigtermSavesAsEscDoes) {
  folder.Write("[SETTING]\nPOSX=300\nPOSY=200\nSPINPOS=500\n");
  auto program = Start();
  const std::string window = OneWindow();
  ASSERT_NE(window, "");
  ASSERT_TRUE(x.SettledGeometry(window, kWait));
  program->Signal(SIGTERM);
  EXPECT_EQ(program->WaitExit(kWait), 0);
  // The keys keep their places in the file.
  EXPECT_EQ(FileLines(folder.SettingsFile()),
            (std::vector<std::string>{"[SETTING]", "POSX=300", "POSY=200", "SPINPOS=500"}));
}

TEST_F(RealWindowTest, UnderTheCLocaleTheJapaneseStillRendersAndAltF4Saves) {
  folder.Write("[SETTING]\nPOSX=40\nPOSY=30\nSPINPOS=7\n");
  auto program = Start({{"LANG", "C"}, {"LC_ALL", "C"}, {"LANGUAGE", std::nullopt}});
  const std::string window = OneWindow();
  ASSERT_NE(window, "");
  const auto g = x.SettledGeometry(window, kWait);
  ASSERT_TRUE(g);
  Screenshot(*g, "main-window-lang-c.png");
  EXPECT_EQ(x.Tool({"xdotool", "windowactivate", "--sync", window}).status, 0);
  EXPECT_EQ(x.Tool({"xdotool", "key", "alt+F4"}).status, 0);
  EXPECT_EQ(program->WaitExit(kWait), 0);
  EXPECT_EQ(FileLines(folder.SettingsFile()),
            (std::vector<std::string>{"[SETTING]", "POSX=40", "POSY=30", "SPINPOS=7"}));
}

TEST_F(RealWindowTest, TheWindowMenuOpensTheAboutBoxCentredOverTheWindowAndF1SaysHelpIsMissing) {
  folder.Write("[SETTING]\nSPINPOS=30\nPOSX=260\nPOSY=120\n");
  auto program = Start();
  const std::string window = OneWindow();
  ASSERT_NE(window, "");
  const auto g = x.SettledGeometry(window, kWait);
  ASSERT_TRUE(g);
  EXPECT_EQ(x.Tool({"xdotool", "windowactivate", "--sync", window}).status, 0);
  const std::size_t before = ProgramWindows();

  // A right-click on the background beside the last board, then the about
  // entry by its access key once the menu is up.
  const QRect background = Pixels({180, 380, 1, 1});
  EXPECT_EQ(x.Tool({"xdotool", "mousemove", "--window", window, std::to_string(background.x()),
                    std::to_string(background.y()), "click", "3"})
                .status,
            0);
  const auto deadline = Clock::now() + kWait;
  while (ProgramWindows() <= before && Clock::now() < deadline) std::this_thread::sleep_for(milliseconds(20));
  ASSERT_GT(ProgramWindows(), before) << "no window menu";
  EXPECT_EQ(x.Tool({"xdotool", "key", "a"}).status, 0);

  const std::string about = OneWindow(kAboutTitle);
  ASSERT_NE(about, "");
  const auto a = x.SettledGeometry(about, kWait);
  ASSERT_TRUE(a);
  Screenshot(*a, "about-box.png");
  const int mainCentre = g->FrameX() + (g->left + g->width + g->right) / 2;
  const int aboutCentre = a->FrameX() + (a->left + a->width + a->right) / 2;
  EXPECT_NEAR(aboutCentre, mainCentre, 2) << "centred over the main window";
  EXPECT_GE(a->FrameY(), 0);
  EXPECT_LE(a->FrameY() + a->top + a->height + a->bottom, 1024);
  // A click on the main window's up arrow is not taken while the box is up.
  const QRect field = Pixels({40, 5, 25, 12});
  const std::string arrowX = std::to_string(field.right() - Pixels({65, 5, 10, 10}).width() / 2);
  const std::string arrowY = std::to_string(field.top() + field.height() / 4);
  EXPECT_EQ(x.Tool({"xdotool", "mousemove", "--window", window, arrowX, arrowY, "click", "1"}).status, 0);
  EXPECT_EQ(x.Tool({"xdotool", "windowactivate", "--sync", about}).status, 0);
  EXPECT_EQ(x.Tool({"xdotool", "key", "Return"}).status, 0);
  EXPECT_TRUE(WaitForAtMost(kAboutTitle, 0)) << "Enter closes the box";

  // No help file beside the program: F1 shows the message box, captioned
  // like the program's window.
  EXPECT_EQ(x.Tool({"xdotool", "windowactivate", "--sync", window}).status, 0);
  EXPECT_EQ(x.Tool({"xdotool", "key", "F1"}).status, 0);
  const auto titled = x.WaitForWindows(kTitle, 2, kWait);
  ASSERT_EQ(titled.size(), 2u) << "a message box beside the main window";
  const std::string box = titled[0] == window ? titled[1] : titled[0];
  const auto m = x.SettledGeometry(box, kWait);
  ASSERT_TRUE(m);
  Screenshot(*m, "help-message.png");
  EXPECT_EQ(x.Tool({"xdotool", "windowactivate", "--sync", box}).status, 0);
  EXPECT_EQ(x.Tool({"xdotool", "key", "Return"}).status, 0);
  EXPECT_TRUE(WaitForAtMost(kTitle, 1));

  EXPECT_EQ(x.Tool({"xdotool", "windowactivate", "--sync", window}).status, 0);
  EXPECT_EQ(x.Tool({"xdotool", "key", "Escape"}).status, 0);
  EXPECT_EQ(program->WaitExit(kWait), 0);
  ExpectSettings(30, g->FrameX(), g->FrameY());
}

TEST_F(RealWindowTest, TwoCopiesRunAtOnceEachWithItsWindow) {
  auto first = Start();
  auto second = Start();
  EXPECT_EQ(x.WaitForWindows(kTitle, 2, kWait).size(), 2u);
  first->Signal(SIGTERM);
  second->Signal(SIGINT);
  EXPECT_EQ(first->WaitExit(kWait), 0);
  EXPECT_EQ(second->WaitExit(kWait), 0);
  EXPECT_EQ(FileLines(folder.SettingsFile()).size(), 4u);
}

TEST_F(RealWindowTest, WithoutADisplayItSaysSoInOneLineAndExitsWithOne) {
  const std::vector<EnvChanges> noDisplay = {
      {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", std::nullopt}},
      {{"DISPLAY", ":4093"}, {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", std::nullopt}}};
  for (const EnvChanges& env : noDisplay) {
    auto program = Start(env);
    EXPECT_EQ(program->WaitExit(kWait), 1);
    const auto output = FileLines(folder.Path() / ("output-" + std::to_string(m_runs)));
    ASSERT_EQ(output.size(), 1u);
    EXPECT_NE(output[0].find("display"), std::string::npos) << output[0];
  }
  EXPECT_FALSE(std::filesystem::exists(folder.SettingsFile()));
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(RealWindowTest, AlwaysOnTopTogglesTheAboveStateAndTheNextStartRestoresIt) {
  const std::string untouched = "[OTHER]\nA=1\n[SETTING]\nSPINPOS=3\nPOSX=100\nPOSY=80\n";
  {
    // A run that never uses the entry leaves the file as it was, byte for byte.
    auto run = StartWith(untouched);
    ASSERT_TRUE(run);
    const std::string& window = run->window;
    auto& program = run->program;
    EXPECT_TRUE(WaitForAbove(window, false));
    EXPECT_EQ(x.Tool({"xdotool", "windowactivate", "--sync", window}).status, 0);
    EXPECT_EQ(x.Tool({"xdotool", "key", "Escape"}).status, 0);
    EXPECT_EQ(program->WaitExit(kWait), 0);
    EXPECT_EQ(FileBytes(folder.SettingsFile()), untouched);
  }
  for (const bool turnOn : {true, false}) {
    auto program = Start();
    const std::string window = WindowOf(*program);
    ASSERT_NE(window, "");
    ASSERT_TRUE(x.SettledGeometry(window, kWait));
    EXPECT_TRUE(WaitForAbove(window, !turnOn)) << "the saved state at start";
    ASSERT_TRUE(OpenWindowMenu(window));
    EXPECT_EQ(x.Tool({"xdotool", "key", "t"}).status, 0);
    EXPECT_TRUE(WaitForAbove(window, turnOn)) << "after the entry";
    EXPECT_EQ(x.Tool({"xdotool", "windowactivate", "--sync", window}).status, 0);
    EXPECT_EQ(x.Tool({"xdotool", "key", "Escape"}).status, 0);
    EXPECT_EQ(program->WaitExit(kWait), 0);
    ExpectSettings(3, 100, 80, {"[OTHER]", "A=1"}, {turnOn ? "TOPMOST=1" : "TOPMOST=0"});
  }
}

TEST_F(RealWindowTest, TheUpArrowHeldForSixSecondsFromZeroReaches500AndStopsThere) {
  auto run = StartWith("[SETTING]\nSPINPOS=0\nPOSX=100\nPOSY=80\n");
  ASSERT_TRUE(run);
  const std::string& window = run->window;
  auto& program = run->program;
  const QRect field = Pixels({40, 5, 25, 12});
  const int arrowX = field.right() - Pixels({65, 5, 10, 10}).width() / 2, arrowY = field.top() + field.height() / 4;
  EXPECT_EQ(x.Tool({"xdotool", "windowactivate", "--sync", window}).status, 0);
  EXPECT_EQ(x.Tool({"xdotool", "mousemove", "--window", window, std::to_string(arrowX), std::to_string(arrowY)}).status,
            0);
  // The hold itself is what is tested: one step, ones to 2 s, fives to 5 s,
  // then twenties, which pass 500 at 5.4 s and must stop there.
  EXPECT_EQ(x.Tool({"xdotool", "mousedown", "1"}).status, 0);
  std::this_thread::sleep_for(milliseconds(6000));
  EXPECT_EQ(x.Tool({"xdotool", "mouseup", "1"}).status, 0);
  EXPECT_EQ(x.Tool({"xdotool", "key", "Escape"}).status, 0);
  EXPECT_EQ(program->WaitExit(kWait), 0);
  ExpectSettings(500, 100, 80);
}

// True once `window` has held the keyboard focus for several looks in a
// row, within kWait.
bool HoldsFocus(XSession& x, const std::string& window) {
  const auto deadline = Clock::now() + kWait;
  int steady = 0;
  do {
    steady = x.Tool({"xdotool", "getwindowfocus"}).output == window + "\n" ? steady + 1 : 0;
    if (steady >= 5) return true;
    std::this_thread::sleep_for(milliseconds(30));
  } while (Clock::now() < deadline);
  return false;
}

// The visible windows of `program`, by its _NET_WM_PID.
std::vector<std::string> VisibleWindowsOf(XSession& x, const Process& program) {
  std::vector<std::string> ids;
  std::istringstream out(x.Tool({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(program.Pid())}).output);
  for (std::string id; out >> id;) ids.push_back(id);
  return ids;
}

// A window of `program` other than `except`, titled `title` (read as
// UTF-8), once one is up within kWait; empty otherwise.
std::string OtherWindowOf(XSession& x, const Process& program, const std::string& except, const std::string& title) {
  const auto deadline = Clock::now() + kWait;
  do {
    for (const std::string& id : VisibleWindowsOf(x, program))
      if (id != except &&
          x.Tool({"xprop", "-id", id, "_NET_WM_NAME"}).output.find("= \"" + title + "\"") != std::string::npos)
        return id;
    std::this_thread::sleep_for(milliseconds(20));
  } while (Clock::now() < deadline);
  return {};
}

bool WaitGone(XSession& x, const Process& program, const std::string& window) {
  const auto deadline = Clock::now() + kWait;
  do {
    const std::vector<std::string> ids = VisibleWindowsOf(x, program);
    if (std::find(ids.begin(), ids.end(), window) == ids.end()) return true;
    std::this_thread::sleep_for(milliseconds(20));
  } while (Clock::now() < deadline);
  return false;
}

TEST_F(RealWindowTest, AClickOnTheMainWindowGivesTheOpenBoxBackTheKeyboardAndEscOrEnterClosesIt) {
  auto run = StartWith("[SETTING]\nSPINPOS=9\nPOSX=260\nPOSY=120\n");
  ASSERT_TRUE(run);
  const std::string& window = run->window;
  auto& program = run->program;
  struct Box {
    const char* name;
    const char* title;
    const char* closingKey;
  };
  for (const Box& b : {Box{"about box", kAboutTitle, "Escape"}, Box{"help message", kTitle, "Return"}}) {
    SCOPED_TRACE(b.name);
    if (std::string(b.name) == "about box") {
      ASSERT_TRUE(OpenWindowMenu(window));
      EXPECT_EQ(x.Tool({"xdotool", "key", "a"}).status, 0);
    } else {
      // No help file beside the program: F1 gives the message box.
      EXPECT_EQ(x.Tool({"xdotool", "windowactivate", "--sync", window}).status, 0);
      EXPECT_EQ(x.Tool({"xdotool", "key", "F1"}).status, 0);
    }
    const std::string box = OtherWindowOf(x, *program, window, b.title);
    ASSERT_NE(box, "");
    ASSERT_TRUE(x.SettledGeometry(box, kWait));
    ASSERT_TRUE(HoldsFocus(x, box));

    // On the clock field, well outside the box, which stands over the window's middle.
    const QRect clock = Pixels({5, 5, 30, 12});
    EXPECT_EQ(x.Tool({"xdotool", "mousemove", "--window", window, std::to_string(clock.center().x()),
                      std::to_string(clock.center().y()), "click", "1"})
                  .status,
              0);
    EXPECT_TRUE(HoldsFocus(x, box)) << "the box has the keyboard again";
    EXPECT_EQ(x.Tool({"xdotool", "key", b.closingKey}).status, 0);
    EXPECT_TRUE(WaitGone(x, *program, box)) << b.closingKey << " closes the box";
    EXPECT_TRUE(program->Running()) << "and only the box";
  }

  EXPECT_EQ(x.Tool({"xdotool", "windowactivate", "--sync", window}).status, 0);
  EXPECT_EQ(x.Tool({"xdotool", "key", "Escape"}).status, 0);
  EXPECT_EQ(program->WaitExit(kWait), 0);
  ExpectSettings(9, run->geometry.FrameX(), run->geometry.FrameY());
}

// The grey levels (0 to 255) of the window's client pixels in column `x`
// from `top` to `bottom`, from a screenshot.
std::vector<int> ColumnGreys(XSession& x, const std::string& window, int column, int top, int bottom) {
  const std::string crop = "1x" + std::to_string(bottom - top + 1) + "+" + std::to_string(column) + "+" +
                           std::to_string(top);
  const std::string text = x.Tool({"import", "-window", window, "-crop", crop, "-depth", "8", "txt:-"}).output;
  std::vector<int> greys;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    int r = 0, g = 0, b = 0;
    const auto open = line.find(": (");
    if (open == std::string::npos || std::sscanf(line.c_str() + open, ": (%d,%d,%d", &r, &g, &b) != 3) continue;
    greys.push_back((r + g + b) / 3);
  }
  return greys;
}

TEST_F(RealWindowTest, TheOffsetFieldKeepsItsRightBorderAt0And42And500) {
  for (const int offset : {0, 42, 500}) {
    SCOPED_TRACE(offset);
    auto run = StartWith("[SETTING]\nSPINPOS=" + std::to_string(offset) + "\nPOSX=100\nPOSY=80\n");
    ASSERT_TRUE(run);
    const std::string& window = run->window;
    auto& program = run->program;
    // The field's last column, just left of the spinner inside the template place.
    const QRect field = Pixels({40, 5, 25, 12});
    const int border = field.right() - Pixels({65, 5, 10, 10}).width();
    const std::vector<int> column = ColumnGreys(x, window, border, field.top() + 2, field.bottom() - 2);
    ASSERT_EQ(column.size(), static_cast<std::size_t>(field.height() - 4));
    // A border line: every pixel of the column darker than the field's white
    // inside, which is what shows there when the field has grown under the
    // spinner.
    int drawn = 0;
    for (const int grey : column) drawn += grey + 24 < 255 ? 1 : 0;
    EXPECT_EQ(drawn, static_cast<int>(column.size())) << "no border at x " << border;
    EXPECT_EQ(x.Tool({"xdotool", "windowactivate", "--sync", window}).status, 0);
    EXPECT_EQ(x.Tool({"xdotool", "key", "Escape"}).status, 0);
    EXPECT_EQ(program->WaitExit(kWait), 0);
  }
}

// The width in pixels of the caption that the window manager draws in the
// title bar of the frame `g`: the widest run of columns with ink on the
// bar's own background (the window icon and the buttons are narrower runs).
int CaptionInkWidth(XSession& x, const WindowGeometry& g) {
  const int width = g.left + g.width + g.right, top = g.FrameY() + 2, rows = g.top - 4;
  const std::string crop = std::to_string(width) + "x" + std::to_string(rows) + "+" + std::to_string(g.FrameX()) +
                           "+" + std::to_string(top);
  const std::string text = x.Tool({"import", "-window", "root", "-crop", crop, "-depth", "8", "txt:-"}).output;
  std::vector<std::vector<int>> grey(static_cast<std::size_t>(rows), std::vector<int>(static_cast<std::size_t>(width)));
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    int cx = 0, cy = 0, r = 0, gr = 0, b = 0;
    if (std::sscanf(line.c_str(), "%d,%d: (%d,%d,%d", &cx, &cy, &r, &gr, &b) == 5 && cy < rows && cx < width)
      grey[static_cast<std::size_t>(cy)][static_cast<std::size_t>(cx)] = (r + gr + b) / 3;
  }
  std::vector<bool> ink(static_cast<std::size_t>(width), false);
  for (const std::vector<int>& row : grey) {
    std::map<int, int> counts;
    for (int v : row) ++counts[v];
    const int background =
        std::max_element(counts.begin(), counts.end(), [](auto a, auto b) { return a.second < b.second; })->first;
    for (std::size_t c = 0; c < row.size(); ++c) ink[c] = ink[c] || std::abs(row[c] - background) > 48;
  }
  // Runs of ink, letters a few pixels apart counting as one.
  int widest = 0, start = -1, last = -100;
  for (int c = 0; c < width; ++c) {
    if (!ink[static_cast<std::size_t>(c)]) continue;
    if (c - last > 5) start = c;
    last = c;
    widest = std::max(widest, last - start + 1);
  }
  return widest;
}

TEST_F(RealWindowTest, TheHelpMessageShowsItsWholeCaptionAsTheMainWindowDoes) {
  const auto run = StartWith("[SETTING]\nSPINPOS=1\nPOSX=200\nPOSY=100\n");
  ASSERT_TRUE(run);
  EXPECT_EQ(x.Tool({"xdotool", "windowactivate", "--sync", run->window}).status, 0);
  const int mainCaption = CaptionInkWidth(x, run->geometry);
  EXPECT_GT(mainCaption, 40) << "the main window's caption, in full";
  EXPECT_EQ(x.Tool({"xdotool", "key", "F1"}).status, 0);
  const std::string box = OtherWindowOf(x, *run->program, run->window, kTitle);
  ASSERT_NE(box, "");
  const auto m = x.SettledGeometry(box, kWait);
  ASSERT_TRUE(m);
  ASSERT_TRUE(HoldsFocus(x, box));
  // Both frames active when measured, so that the bars are drawn alike.
  EXPECT_NEAR(CaptionInkWidth(x, *m), mainCaption, 3) << "the same caption, not shortened";
  EXPECT_EQ(x.Tool({"xdotool", "key", "Return"}).status, 0);
  EXPECT_TRUE(WaitGone(x, *run->program, box));
  EXPECT_EQ(x.Tool({"xdotool", "windowactivate", "--sync", run->window}).status, 0);
  EXPECT_EQ(x.Tool({"xdotool", "key", "Escape"}).status, 0);
  EXPECT_EQ(run->program->WaitExit(kWait), 0);
}

}  // namespace
}  // namespace k52::test

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // This process only measures fonts; the program under test gets the X display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}

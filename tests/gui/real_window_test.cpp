// The program itself in a real X window: Xvfb, openbox, and xdotool and
// wmctrl to drive it, as a user on a Linux desktop would. Positions and
// frames, which the offscreen platform only fakes, are checked here. Its
// windows are known by its process id and their titles read as UTF-8, so
// nothing here depends on the locale of whoever runs the tests.

#include "tests/support/real_window.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <thread>

#include "platform/qt/dialog_font.h"
#include "res/dialogs/main_dialog_template.h"
#include "tests/gui/font_measuring_main.h"
#include "tests/gui/template_pixels.h"
#include "tests/support/files.h"
#include "tests/support/weston_session.h"

namespace k52::test {
namespace {

constexpr char kTitle[] = "K52ShuttleNavigate";
constexpr char kAboutTitle[] = "バージョン情報 K52ShuttleNavigate";
constexpr milliseconds kWait = kRealWindowWait;

// The template's rectangles in pixels of the dialog's font on this machine.
QRect Pixels(res::DialogRect r) { return TemplatePixels(platform::DialogFont(res::kMainDialogTemplate.font), r); }

class RealWindowTest : public RealWindowFixture {
 protected:
  RealWindowTest() : RealWindowFixture(K52_PROGRAM, K52_ARTIFACT_DIR, kTitle) {}

  // Opens the window menu with a right-click on the background beside the
  // last board.
  bool OpenWindowMenu(const Process& program, WindowId window) {
    const QRect background = Pixels({180, 380, 1, 1});
    return RealWindowFixture::OpenWindowMenu(program, window, background.x(), background.y());
  }
};

TEST_F(RealWindowTest, OpensAtTheSavedPlaceAndKeepsThreeUpClicksAfterEsc) {
  folder.Write("[OTHER]\nA=1\n[SETTING]\nSPINPOS=250\nPOSX=100\nPOSY=80\n[LAST]\nB=2\n");
  auto program = Start({}, {"--geometry", "10x10+0+0", "-x"});
  const WindowId window = WindowOf(*program);
  ASSERT_NE(window, 0u);
  const auto g = Settled(window);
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
  ASSERT_TRUE(x.Activate(window, kWait)) << x.Report();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(ClickIn(window, arrowX, arrowY, "1"));
  ASSERT_TRUE(PressOn(window, "Escape"));
  EXPECT_EQ(Ended(*program), 0);
  ExpectSettings(253, 100, 80, {"[OTHER]", "A=1"}, {"[LAST]", "B=2"});
}

TEST_F(RealWindowTest, AFirstRunIsCentredAndACloseRequestFromTheWindowManagerSaves) {
  auto program = Start();
  const WindowId window = WindowOf(*program);
  ASSERT_NE(window, 0u);
  const auto g = Settled(window);
  ASSERT_TRUE(g);
  const int outerW = g->width + g->left + g->right, outerH = g->height + g->top + g->bottom;
  // The frame's centre on the work area's (the whole screen here) within a
  // pixel: the window manager told the frame before the window was shown.
  EXPECT_GT(g->top, 0) << "a frame to leave out would hide the fault";
  EXPECT_NEAR(g->FrameX() * 2 + outerW, 1280, 2);
  EXPECT_NEAR(g->FrameY() * 2 + outerH, 1024, 2);
  EXPECT_TRUE(Tool({"wmctrl", "-i", "-c", std::to_string(window)}));
  EXPECT_EQ(Ended(*program), 0);
  ExpectSettings(0, g->FrameX(), g->FrameY());
}

// Each way a user, the window manager or the system ends the program, as
// under Wine (tests/wine/real_window_test.py): the program ends with 0 and
// saves. The file has no SPINPOS, so that the save shows: the key joins the
// end of its section, the other lines keep their places.
enum class Way { kCloseButton, kEnter, kEsc, kAltF4, kWindowManager, kSigterm, kSigint, kSighup };

struct ClosingWay {
  const char* name;
  Way way;
};

void PrintTo(const ClosingWay& c, std::ostream* os) { *os << c.name; }

class WindowClosingTest : public RealWindowTest, public testing::WithParamInterface<ClosingWay> {
 protected:
  bool Close(Process& program, WindowId window, Way way) {
    switch (way) {
      case Way::kCloseButton: {
        const QRect button = Pixels({195, 5, 40, 15});  // IDOK, "終了"
        return x.Activate(window, kWait) && ClickIn(window, button.center().x(), button.center().y(), "1");
      }
      case Way::kEnter:
        return PressOn(window, "Return");
      case Way::kEsc:
        return PressOn(window, "Escape");
      case Way::kAltF4:
        // The window manager's key binding closes the window holding the focus.
        return PressOn(window, "alt+F4");
      case Way::kWindowManager:
        return Tool({"wmctrl", "-i", "-c", std::to_string(window)});
      case Way::kSigterm:
        program.Signal(SIGTERM);
        return true;
      case Way::kSigint:
        program.Signal(SIGINT);
        return true;
      case Way::kSighup:
        program.Signal(SIGHUP);
        return true;
    }
    return false;
  }
};

TEST_P(WindowClosingTest, EndsTheProgramAndSavesTheSettings) {
  folder.Write("[SETTING]\nPOSX=300\nPOSY=200\n[LAST]\nB=2\n");
  auto program = Start();
  const WindowId window = WindowOf(*program);
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(Settled(window));
  ASSERT_TRUE(Close(*program, window, GetParam().way)) << x.Report();
  EXPECT_EQ(Ended(*program), 0);
  EXPECT_EQ(FileLines(folder.SettingsFile()),
            (std::vector<std::string>{"[SETTING]", "POSX=300", "POSY=200", "SPINPOS=0", "[LAST]", "B=2"}));
}

INSTANTIATE_TEST_SUITE_P(Ways, WindowClosingTest,
                         testing::Values(ClosingWay{"CloseButton", Way::kCloseButton}, ClosingWay{"Enter", Way::kEnter},
                                         ClosingWay{"Esc", Way::kEsc}, ClosingWay{"AltF4", Way::kAltF4},
                                         ClosingWay{"WindowManagerCloseRequest", Way::kWindowManager},
                                         ClosingWay{"Sigterm", Way::kSigterm}, ClosingWay{"Sigint", Way::kSigint},
                                         ClosingWay{"Sighup", Way::kSighup}),
                         [](const testing::TestParamInfo<ClosingWay>& info) { return std::string(info.param.name); });

TEST_F(RealWindowTest, UnderTheCLocaleTheJapaneseStillRendersAndAltF4Saves) {
  folder.Write("[SETTING]\nPOSX=40\nPOSY=30\nSPINPOS=7\n");
  auto program = Start({{"LANG", "C"}, {"LC_ALL", "C"}});
  const WindowId window = WindowOf(*program);
  ASSERT_NE(window, 0u);
  const auto g = Settled(window);
  ASSERT_TRUE(g);
  Screenshot(*g, "main-window-lang-c.png");
  // The window manager's key binding closes the window holding the focus.
  ASSERT_TRUE(PressOn(window, "alt+F4"));
  EXPECT_EQ(Ended(*program), 0);
  EXPECT_EQ(FileLines(folder.SettingsFile()),
            (std::vector<std::string>{"[SETTING]", "POSX=40", "POSY=30", "SPINPOS=7"}));
}

TEST_F(RealWindowTest, TheWindowMenuOpensTheAboutBoxCentredOverTheWindowAndF1SaysHelpIsMissing) {
  folder.Write("[SETTING]\nSPINPOS=30\nPOSX=260\nPOSY=120\n");
  auto program = Start();
  const WindowId window = WindowOf(*program);
  ASSERT_NE(window, 0u);
  const auto g = Settled(window);
  ASSERT_TRUE(g);
  ASSERT_TRUE(x.Activate(window, kWait)) << x.Report();

  // A right-click on the background beside the last board, then the about
  // entry by its access key once the menu is up and holds the keyboard.
  const QRect background = Pixels({180, 380, 1, 1});
  ASSERT_TRUE(ClickIn(window, background.x(), background.y(), "3"));
  ASSERT_TRUE(x.WaitForWindow(MenuOf(*program), kWait)) << "no window menu; " << x.Report();
  ASSERT_TRUE(x.WaitForKeyboardGrab(kWait)) << "the menu does not hold the keyboard; " << x.Report();
  ASSERT_TRUE(Tool({"xdotool", "key", "a"}));

  const WindowId about = WindowOf(*program, kAboutTitle);
  ASSERT_NE(about, 0u);
  EXPECT_TRUE(x.WaitUntilNone(MenuOf(*program), kWait)) << "the menu closed; " << x.Report();
  const auto a = Settled(about);
  ASSERT_TRUE(a);
  EXPECT_TRUE(x.WaitForFocus(about, kWait)) << "the box takes the focus; " << x.Report();
  Screenshot(*a, "about-box.png");
  const int mainCentre = g->FrameX() + (g->left + g->width + g->right) / 2;
  const int aboutCentre = a->FrameX() + (a->left + a->width + a->right) / 2;
  EXPECT_NEAR(aboutCentre, mainCentre, 2) << "centred over the main window";
  EXPECT_GE(a->FrameY(), 0);
  EXPECT_LE(a->FrameY() + a->top + a->height + a->bottom, 1024);
  // A click on the main window's up arrow is not taken while the box is up.
  const QRect field = Pixels({40, 5, 25, 12});
  const int arrowX = field.right() - Pixels({65, 5, 10, 10}).width() / 2;
  const int arrowY = field.top() + field.height() / 4;
  EXPECT_TRUE(ClickIn(window, arrowX, arrowY, "1"));
  ASSERT_TRUE(PressOn(about, "Return"));
  EXPECT_TRUE(x.WaitUntilNone(TitledWindowOf(*program, kAboutTitle), kWait)) << "Enter closes the box; " << x.Report();

  // No help file beside the program: F1 shows the message box, captioned
  // like the program's window.
  ASSERT_TRUE(PressOn(window, "F1"));
  const WindowId box = WindowOf(*program, kTitle, window);
  ASSERT_NE(box, 0u) << "a message box beside the main window";
  const auto m = Settled(box);
  ASSERT_TRUE(m);
  Screenshot(*m, "help-message.png");
  ASSERT_TRUE(PressOn(box, "Return"));
  EXPECT_TRUE(x.WaitUntilNone(TitledWindowOf(*program, kTitle, window), kWait)) << "Enter closes it; " << x.Report();

  ASSERT_TRUE(PressOn(window, "Escape"));
  EXPECT_EQ(Ended(*program), 0);
  ExpectSettings(30, g->FrameX(), g->FrameY());
}

TEST_F(RealWindowTest, TwoCopiesRunAtOnceEachWithItsWindow) {
  auto first = Start();
  auto second = Start();
  EXPECT_NE(WindowOf(*first), 0u);
  EXPECT_NE(WindowOf(*second), 0u);
  first->Signal(SIGTERM);
  second->Signal(SIGINT);
  EXPECT_EQ(Ended(*first), 0);
  EXPECT_EQ(Ended(*second), 0);
  EXPECT_EQ(FileLines(folder.SettingsFile()).size(), 4u);
}

TEST_F(RealWindowTest, WithoutADisplayItSaysSoInOneLineAndExitsWithOne) {
  // A display number no server of this machine has.
  ASSERT_FALSE(std::filesystem::exists("/tmp/.X11-unix/X4093"));
  const std::vector<EnvChanges> noDisplay = {{{"DISPLAY", std::nullopt}}, {{"DISPLAY", ":4093"}}};
  for (const EnvChanges& env : noDisplay) {
    auto program = Start(env);
    EXPECT_EQ(Ended(*program), 1);
    const auto output = FileLines(LastOutput());
    ASSERT_EQ(output.size(), 1u);
    EXPECT_NE(output[0].find("display"), std::string::npos) << output[0];
  }
  EXPECT_FALSE(std::filesystem::exists(folder.SettingsFile()));
}

TEST_F(RealWindowTest, AlwaysOnTopTogglesTheAboveStateAndTheNextStartRestoresIt) {
  const std::string untouched = "[OTHER]\nA=1\n[SETTING]\nSPINPOS=3\nPOSX=100\nPOSY=80\n";
  {
    // A run that never uses the entry leaves the file as it was, byte for byte.
    auto run = StartWith(untouched);
    ASSERT_TRUE(run);
    EXPECT_TRUE(WaitForAbove(run->window, false));
    ASSERT_TRUE(PressOn(run->window, "Escape"));
    EXPECT_EQ(Ended(*run->program), 0);
    EXPECT_EQ(ReadBytes(folder.SettingsFile()), untouched);
  }
  for (const bool turnOn : {true, false}) {
    SCOPED_TRACE(turnOn ? "turning it on" : "turning it off");
    auto program = Start();
    const WindowId window = WindowOf(*program);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(Settled(window));
    EXPECT_TRUE(WaitForAbove(window, !turnOn)) << "the saved state at start";
    ASSERT_TRUE(OpenWindowMenu(*program, window)) << x.Report();
    ASSERT_TRUE(Tool({"xdotool", "key", "t"}));
    EXPECT_TRUE(WaitForAbove(window, turnOn)) << "after the entry";
    ASSERT_TRUE(PressOn(window, "Escape"));
    EXPECT_EQ(Ended(*program), 0);
    ExpectSettings(3, 100, 80, {"[OTHER]", "A=1"}, {turnOn ? "TOPMOST=1" : "TOPMOST=0"});
  }
}

// A Wayland desktop with XWayland: a compositor beside the X display, as
// such a session sets both variables. The program takes X, where its saved
// place and always-on-top work; it never speaks to the compositor at all.
TEST_F(RealWindowTest, BesideAWaylandCompositorItRunsOnXWithItsPlaceAndAlwaysOnTop) {
  const WestonSession weston(x.Env().at("XDG_RUNTIME_DIR"));
  ASSERT_EQ(weston.Failure(), "");
  const std::string saved = "[SETTING]\nSPINPOS=4\nPOSX=120\nPOSY=90\nTOPMOST=1\n";
  auto run = StartWith(saved, {{"WAYLAND_DISPLAY", weston.Env().at("WAYLAND_DISPLAY")},
                               {"XDG_SESSION_TYPE", "wayland"},
                               {"WAYLAND_DEBUG", "client"}});
  ASSERT_TRUE(run);
  EXPECT_EQ(run->geometry.FrameX(), 120);
  EXPECT_EQ(run->geometry.FrameY(), 90);
  EXPECT_TRUE(WaitForAbove(run->window, true)) << "kept on top as saved";
  run->program->Signal(SIGTERM);
  EXPECT_EQ(Ended(*run->program), 0);
  EXPECT_EQ(ReadBytes(folder.SettingsFile()), saved);
  EXPECT_EQ(ReadBytes(LastOutput()).find("wl_display@"), std::string::npos) << "no Wayland connection";
}

TEST_F(RealWindowTest, TheUpArrowHeldForSixSecondsFromZeroReaches500AndStopsThere) {
  auto run = StartWith("[SETTING]\nSPINPOS=0\nPOSX=100\nPOSY=80\n");
  ASSERT_TRUE(run);
  const QRect field = Pixels({40, 5, 25, 12});
  const int arrowX = field.right() - Pixels({65, 5, 10, 10}).width() / 2, arrowY = field.top() + field.height() / 4;
  ASSERT_TRUE(x.Activate(run->window, kWait)) << x.Report();
  ASSERT_TRUE(Tool({"xdotool", "mousemove", "--window", std::to_string(run->window), std::to_string(arrowX),
                    std::to_string(arrowY)}));
  // The hold itself is what is tested: one step, ones to 2 s, fives to 5 s,
  // then twenties, which pass 500 at 5.4 s and must stop there.
  ASSERT_TRUE(Tool({"xdotool", "mousedown", "1"}));
  std::this_thread::sleep_for(milliseconds(6000));
  ASSERT_TRUE(Tool({"xdotool", "mouseup", "1"}));
  ASSERT_TRUE(PressOn(run->window, "Escape"));
  EXPECT_EQ(Ended(*run->program), 0);
  ExpectSettings(500, 100, 80);
}

TEST_F(RealWindowTest, AClickOnTheMainWindowGivesTheOpenBoxBackTheKeyboardAndEscOrEnterClosesIt) {
  auto run = StartWith("[SETTING]\nSPINPOS=9\nPOSX=260\nPOSY=120\n");
  ASSERT_TRUE(run);
  Process& program = *run->program;
  const WindowId window = run->window;
  struct Box {
    const char* name;
    const char* title;
    const char* closingKey;
  };
  for (const Box& b : {Box{"about box", kAboutTitle, "Escape"}, Box{"help message", kTitle, "Return"}}) {
    SCOPED_TRACE(b.name);
    if (std::string(b.name) == "about box") {
      ASSERT_TRUE(OpenWindowMenu(program, window)) << x.Report();
      ASSERT_TRUE(Tool({"xdotool", "key", "a"}));
    } else {
      // No help file beside the program: F1 gives the message box.
      ASSERT_TRUE(PressOn(window, "F1"));
    }
    const WindowId box = WindowOf(program, b.title, window);
    ASSERT_NE(box, 0u);
    ASSERT_TRUE(Settled(box));
    ASSERT_TRUE(HoldsFocus(box)) << x.Report();

    // On the clock field, well outside the box, which stands over the window's middle.
    const QRect clock = Pixels({5, 5, 30, 12});
    EXPECT_TRUE(ClickIn(window, clock.center().x(), clock.center().y(), "1"));
    EXPECT_TRUE(HoldsFocus(box)) << "the box has the keyboard again; " << x.Report();
    // The key goes to whichever window has the focus now.
    ASSERT_TRUE(Tool({"xdotool", "key", b.closingKey}));
    EXPECT_TRUE(x.WaitUntilNone(TitledWindowOf(program, b.title, window), kWait))
        << b.closingKey << " closes the box; " << x.Report();
    EXPECT_TRUE(program.Running()) << "and only the box";
  }
  ASSERT_TRUE(PressOn(window, "Escape"));
  EXPECT_EQ(Ended(program), 0);
  ExpectSettings(9, run->geometry.FrameX(), run->geometry.FrameY());
}

// Places beyond X's 16-bit coordinates, or beyond what the toolkit is given:
// the window shows wherever the window system puts it, and the file keeps
// the place it held, byte for byte, while the user does not move the window.
TEST_F(RealWindowTest, APlaceTheWindowSystemCannotTakeIsKeptUntilTheUserMovesTheWindow) {
  const std::string places[][2] = {
      {"16777216", "100"}, {"2147483647", "2147483647"}, {"-16777216", "-40000"}, {"40000", "-2147483648"}};
  for (const auto& [posX, posY] : places) {
    SCOPED_TRACE(posX + ", " + posY);
    const std::string saved = "[SETTING]\nSPINPOS=5\nPOSX=" + posX + "\nPOSY=" + posY + "\n[LAST]\nB=2\n";
    auto run = StartWith(saved);
    ASSERT_TRUE(run);
    run->program->Signal(SIGTERM);
    EXPECT_EQ(Ended(*run->program), 0);
    EXPECT_EQ(ReadBytes(folder.SettingsFile()), saved);
  }

  // Moved by the user, as a pager or a drag asks the window manager: the
  // place it was moved to is saved.
  auto run = StartWith("[SETTING]\nSPINPOS=5\nPOSX=16777216\nPOSY=100\n");
  ASSERT_TRUE(run);
  ASSERT_TRUE(Tool({"wmctrl", "-i", "-r", std::to_string(run->window), "-e", "0,300,200,-1,-1"}));
  const auto moved = MovedFrom(run->window, run->geometry);
  ASSERT_TRUE(moved);
  EXPECT_NEAR(moved->FrameX(), 300, 1);
  EXPECT_NEAR(moved->FrameY(), 200, 1);
  run->program->Signal(SIGTERM);
  EXPECT_EQ(Ended(*run->program), 0);
  ExpectSettings(5, moved->FrameX(), moved->FrameY());
}

// The grey levels (0 to 255) of `window`'s client pixels in `column` from
// `top` to `bottom`, from a screenshot.
std::vector<int> ColumnGreys(XSession& x, WindowId window, int column, int top, int bottom) {
  const std::string crop =
      "1x" + std::to_string(bottom - top + 1) + "+" + std::to_string(column) + "+" + std::to_string(top);
  const std::string text =
      x.Tool({"import", "-silent", "-window", std::to_string(window), "-crop", crop, "-depth", "8", "txt:-"}).output;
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
    // The field's last column, just left of the spinner inside the template place.
    const QRect field = Pixels({40, 5, 25, 12});
    const int border = field.right() - Pixels({65, 5, 10, 10}).width();
    const std::vector<int> column = ColumnGreys(x, run->window, border, field.top() + 2, field.bottom() - 2);
    ASSERT_EQ(column.size(), static_cast<std::size_t>(field.height() - 4));
    // A border line: every pixel of the column darker than the field's white
    // inside, which is what shows there when the field has grown under the
    // spinner.
    int drawn = 0;
    for (const int grey : column) drawn += grey + 24 < 255 ? 1 : 0;
    EXPECT_EQ(drawn, static_cast<int>(column.size())) << "no border at x " << border;
    ASSERT_TRUE(PressOn(run->window, "Escape"));
    EXPECT_EQ(Ended(*run->program), 0);
  }
}

// The width in pixels of the caption that the window manager draws in the
// title bar of the frame `g`: the widest run of columns with ink on the
// bar's own background (the window icon and the buttons are narrower runs).
int CaptionInkWidth(XSession& x, const WindowGeometry& g) {
  const int width = g.left + g.width + g.right, top = g.FrameY() + 2, rows = g.top - 4;
  const std::string crop =
      std::to_string(width) + "x" + std::to_string(rows) + "+" + std::to_string(g.FrameX()) + "+" + std::to_string(top);
  const std::string text =
      x.Tool({"import", "-silent", "-window", "root", "-crop", crop, "-depth", "8", "txt:-"}).output;
  std::vector<std::vector<int>> grey(static_cast<std::size_t>(std::max(rows, 0)),
                                     std::vector<int>(static_cast<std::size_t>(width)));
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
  ASSERT_TRUE(x.Activate(run->window, kWait)) << x.Report();
  const int mainCaption = CaptionInkWidth(x, run->geometry);
  EXPECT_GT(mainCaption, 40) << "the main window's caption, in full";
  ASSERT_TRUE(PressOn(run->window, "F1"));
  const WindowId box = WindowOf(*run->program, kTitle, run->window);
  ASSERT_NE(box, 0u);
  const auto m = Settled(box);
  ASSERT_TRUE(m);
  ASSERT_TRUE(HoldsFocus(box)) << x.Report();
  // Both frames active when measured, so that the bars are drawn alike.
  EXPECT_NEAR(CaptionInkWidth(x, *m), mainCaption, 3) << "the same caption, not shortened";
  ASSERT_TRUE(PressOn(box, "Return"));
  EXPECT_TRUE(x.WaitUntilNone(TitledWindowOf(*run->program, kTitle, run->window), kWait)) << x.Report();
  ASSERT_TRUE(PressOn(run->window, "Escape"));
  EXPECT_EQ(Ended(*run->program), 0);
}

}  // namespace
}  // namespace k52::test

int main(int argc, char** argv) { return k52::test::FontMeasuringMain(argc, argv); }

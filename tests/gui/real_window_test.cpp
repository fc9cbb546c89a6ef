// The program itself in a real X window: Xvfb, openbox, and xdotool and
// wmctrl to drive it, as a user on a Linux desktop would. Positions and
// frames, which the offscreen platform only fakes, are checked here. Its
// windows are known by its process id and their titles read as UTF-8, so
// nothing here depends on the locale of whoever runs the tests.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <csignal>
#include <filesystem>
#include <map>

#include "platform/dialog_font.h"
#include "res/dialogs/main_dialog_template.h"
#include "tests/gui/template_pixels.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"
#include "tests/support/x_session.h"

namespace k52::test {
namespace {

constexpr char kTitle[] = "K52ShuttleNavigate";
constexpr char kAboutTitle[] = "バージョン情報 K52ShuttleNavigate";
// Generous, for a loaded machine: a wait that holds ends as soon as its state is there.
constexpr milliseconds kWait(30000);

// The template's rectangles in pixels of the dialog's font on this machine.
QRect Pixels(res::DialogRect r) { return TemplatePixels(platform::DialogFont(res::kMainDialogTemplate.font), r); }

// A window of `program` that the window manager shows, titled exactly
// `title` (compared as UTF-8 bytes), other than `other`.
WindowTest TitledWindowOf(const Process& program, const std::string& title, WindowId other = 0) {
  return [pid = program.Pid(), title, other](const XWindow& w) {
    return w.pid == pid && w.viewable && !w.overrideRedirect && w.title == title && w.id != other;
  };
}

// An open popup menu of `program`: the one kind of window it shows that the
// window manager does not manage.
WindowTest MenuOf(const Process& program) {
  return [pid = program.Pid()](const XWindow& w) { return w.pid == pid && w.viewable && w.overrideRedirect; };
}

class RealWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(x.Failure(), "");
    // The settings file lives beside the executable: each test has its own copy.
    std::filesystem::copy_file(K52_PROGRAM, Program());
  }

  std::filesystem::path Program() const { return folder.Path() / "K52ShuttleNavigate"; }
  std::filesystem::path Output(int run) const { return folder.Path() / ("output-" + std::to_string(run)); }

  // The program on the session's display, in the session's environment
  // with `changes` made to it.
  std::unique_ptr<Process> Start(const EnvChanges& changes = {}, std::vector<std::string> args = {}) {
    args.insert(args.begin(), Program().string());
    auto program = std::make_unique<Process>(args, With(x.Env(), changes),
                                             ProcessOptions{.folder = folder.Path(), .output = Output(++m_runs)});
    EXPECT_EQ(program->Failure(), "");
    m_outputs[program->Pid()] = Output(m_runs);
    return program;
  }

  // The window of `program` titled `title`; 0, with the display's state
  // reported, when none came within the wait.
  WindowId WindowOf(const Process& program, const std::string& title = kTitle, WindowId other = 0) {
    const auto window = x.WaitForWindow(TitledWindowOf(program, title, other), kWait);
    if (!window) ADD_FAILURE() << "no window \"" << title << "\" of pid " << program.Pid() << "; " << x.Report();
    return window ? window->id : 0;
  }

  std::optional<WindowGeometry> Settled(WindowId window) {
    const auto g = x.SettledGeometry(window, kWait);
    if (!g) ADD_FAILURE() << "window " << window << " did not settle; " << x.Report();
    return g;
  }

  // Gives `window` the focus and waits until it holds it, then presses
  // `keys`: a key sent before that would reach whichever window had it.
  bool PressOn(WindowId window, const std::string& keys) {
    if (!x.Activate(window, kWait)) {
      ADD_FAILURE() << "window " << window << " did not get the focus for " << keys << "; " << x.Report();
      return false;
    }
    return Tool({"xdotool", "key", keys});
  }

  // Moves the pointer to (x, y) in `window` and clicks `button` there.
  bool ClickIn(WindowId window, int px, int py, const std::string& button) {
    return Tool({"xdotool", "mousemove", "--window", std::to_string(window), std::to_string(px), std::to_string(py),
                 "click", button});
  }

  bool Tool(const std::vector<std::string>& argv) {
    const RunResult result = x.Tool(argv);
    EXPECT_EQ(result.failure, "");
    return result.failure.empty();
  }

  // The program's exit status once it has ended; what it wrote and what the
  // display showed are reported when it did not end within the wait.
  std::optional<int> Ended(Process& program) {
    const auto status = program.WaitExit(kWait);
    if (!status)
      ADD_FAILURE() << "pid " << program.Pid() << " still runs; it wrote: "
                    << ReadAll(m_outputs[program.Pid()]) << "; " << x.Report();
    return status;
  }

  static std::string ReadAll(const std::filesystem::path& path) {
    std::string text;
    for (const std::string& line : FileLines(path)) text += line + "\n";
    return text;
  }

  void Screenshot(const WindowGeometry& g, const std::string& name) {
    const std::filesystem::path dir = K52_ARTIFACT_DIR;
    std::filesystem::create_directories(dir);
    const int w = g.width + g.left + g.right, h = g.height + g.top + g.bottom;
    const std::string crop = std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(g.FrameX()) +
                             "+" + std::to_string(g.FrameY());
    Tool({"import", "-silent", "-window", "root", "-crop", crop, "+repage", (dir / name).string()});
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

  XSession x;
  TempFolder folder;
  int m_runs = 0;
  std::map<pid_t, std::filesystem::path> m_outputs;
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
  // Centred as the window's size is known before the frame is: within the frame's own extents.
  EXPECT_NEAR(g->FrameX(), (1280 - outerW) / 2, g->left + g->right);
  EXPECT_NEAR(g->FrameY(), (1024 - outerH) / 2, g->top + g->bottom);
  EXPECT_TRUE(Tool({"wmctrl", "-i", "-c", std::to_string(window)}));
  EXPECT_EQ(Ended(*program), 0);
  ExpectSettings(0, g->FrameX(), g->FrameY());
}

TEST_F(RealWindowTest, SigtermSavesAsEscDoes) {
  folder.Write("[SETTING]\nPOSX=300\nPOSY=200\nSPINPOS=500\n");
  auto program = Start();
  const WindowId window = WindowOf(*program);
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(Settled(window));
  program->Signal(SIGTERM);
  EXPECT_EQ(Ended(*program), 0);
  // The keys keep their places in the file.
  EXPECT_EQ(FileLines(folder.SettingsFile()),
            (std::vector<std::string>{"[SETTING]", "POSX=300", "POSY=200", "SPINPOS=500"}));
}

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
    const auto output = FileLines(Output(m_runs));
    ASSERT_EQ(output.size(), 1u);
    EXPECT_NE(output[0].find("display"), std::string::npos) << output[0];
  }
  EXPECT_FALSE(std::filesystem::exists(folder.SettingsFile()));
}

}  // namespace
}  // namespace k52::test

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // This process only measures fonts, in the locale the program under test
  // gets; the program gets the X display.
  setenv("LC_ALL", "C.UTF-8", 1);
  unsetenv("LANGUAGE");
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}

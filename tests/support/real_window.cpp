/*
 * Starts the program on the fixture's X display and drives it as a user would, through the
 * command-line tools xdotool, xprop and import. StartWith chains the usual opening: write the
 * settings, start the copy, find its window by pid and title, wait for a steady geometry. The
 * window id it yields feeds the input and waiting steps. Several steps both record a gtest failure
 * and return an empty or false value, so a caller has to stop on that value itself. m_runs and
 * m_outputs tie each process to its output file, which Ended quotes.
 */
#include "tests/support/real_window.h"

#include <thread>
#include <utility>

#include "tests/support/files.h"

namespace k52::test {

namespace {

// Joins the lines again for a failure message; a missing file has no lines and so gives an empty
// string.
std::string Lines(const std::filesystem::path& path) {
  std::string text;
  for (const std::string& line : FileLines(path)) text += line + "\n";
  return text;
}

}  // namespace

WindowTest TitledWindowOf(const Process& program, const std::string& title, WindowId other) {
  // The pid and title are captured by value, so the returned test stays valid after the arguments
  // are gone.
  return [pid = program.Pid(), title, other](const XWindow& w) {
    return w.pid == pid && w.viewable && !w.overrideRedirect && w.title == title && w.id != other;
  };
}

WindowTest MenuOf(const Process& program) {
  // Override-redirect is the X attribute that keeps a window away from the window manager, which
  // separates menus from the windows TitledWindowOf accepts.
  return [pid = program.Pid()](const XWindow& w) { return w.pid == pid && w.viewable && w.overrideRedirect; };
}

RealWindowFixture::RealWindowFixture(std::filesystem::path program, std::filesystem::path artefacts,
                                     std::string mainTitle)
    : m_program(std::move(program)), m_artefacts(std::move(artefacts)), m_mainTitle(std::move(mainTitle)) {}

void RealWindowFixture::SetUp() {
  // The assertion returns from SetUp, so nothing is copied when the session failed to start.
  ASSERT_EQ(x.Failure(), "");
  std::filesystem::copy_file(m_program, Program());
}

std::unique_ptr<Process> RealWindowFixture::Start(const EnvChanges& changes, std::vector<std::string> args) {
  // The program's path goes in front because argv[0] names the executable.
  args.insert(args.begin(), Program().string());
  // The counter rises before use: the first run writes to output-1, the second to output-2, and
  // LastOutput follows the newest.
  auto program = std::make_unique<Process>(args, With(x.Env(), changes),
                                           ProcessOptions{.folder = folder.Path(), .output = Output(++m_runs)});
  EXPECT_EQ(program->Failure(), "");
  // Kept by pid, since a test may start several programs and Ended must quote the right one.
  m_outputs[program->Pid()] = Output(m_runs);
  return program;
}

WindowId RealWindowFixture::WindowOf(const Process& program, const std::string& title, WindowId other) {
  const std::string& wanted = title.empty() ? m_mainTitle : title;
  const auto window = x.WaitForWindow(TitledWindowOf(program, wanted, other), kRealWindowWait);
  if (!window) ADD_FAILURE() << "no window \"" << wanted << "\" of pid " << program.Pid() << "; " << x.Report();
  return window ? window->id : 0;
}

std::optional<WindowGeometry> RealWindowFixture::Settled(WindowId window) {
  const auto g = x.SettledGeometry(window, kRealWindowWait);
  if (!g) ADD_FAILURE() << "window " << window << " did not settle; " << x.Report();
  // Empty after a recorded failure, so callers check it before reading the geometry.
  return g;
}

bool RealWindowFixture::PressOn(WindowId window, const std::string& keys) {
  if (!x.Activate(window, kRealWindowWait)) {
    ADD_FAILURE() << "window " << window << " did not get the focus for " << keys << "; " << x.Report();
    return false;
  }
  return Tool({"xdotool", "key", keys});
}

bool RealWindowFixture::ClickIn(WindowId window, int px, int py, const std::string& button) {
  // Move and click go in one xdotool command, in that order, so the click lands at the new pointer
  // position.
  return Tool({"xdotool", "mousemove", "--window", std::to_string(window), std::to_string(px), std::to_string(py),
               "click", button});
}

bool RealWindowFixture::Tool(const std::vector<std::string>& argv) {
  const RunResult result = x.Tool(argv);
  // The failure is recorded here, so callers need only pass the result on.
  EXPECT_EQ(result.failure, "");
  return result.failure.empty();
}

std::optional<int> RealWindowFixture::Ended(Process& program) {
  const auto status = program.WaitExit(kRealWindowWait);
  if (!status)
    ADD_FAILURE() << "pid " << program.Pid() << " still runs; it wrote: " << Lines(m_outputs[program.Pid()]) << "; "
                  << x.Report();
  return status;
}

void RealWindowFixture::Screenshot(const WindowGeometry& g, const std::string& name) {
  std::filesystem::create_directories(m_artefacts);
  // The geometry's width and height exclude the frame: a width of 300 with borders of 4 left and
  // right gives a crop 308 wide.
  const int w = g.width + g.left + g.right, h = g.height + g.top + g.bottom;
  const std::string crop =
      std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(g.FrameX()) + "+" + std::to_string(g.FrameY());
  Tool({"import", "-silent", "-window", "root", "-crop", crop, "+repage", (m_artefacts / name).string()});
}

void RealWindowFixture::ExpectSettings(int spinPos, int posX, int posY, const std::vector<std::string>& before,
                                       const std::vector<std::string>& after) {
  // The expected file is built line by line, so order counts: with SPINPOS 3 and a position of 10,
  // 20 it is `before`, [SETTING], SPINPOS=3, POSX=10, POSY=20, then `after`.
  std::vector<std::string> want = before;
  want.push_back("[SETTING]");
  for (const std::string& line :
       {"SPINPOS=" + std::to_string(spinPos), "POSX=" + std::to_string(posX), "POSY=" + std::to_string(posY)})
    want.push_back(line);
  want.insert(want.end(), after.begin(), after.end());
  EXPECT_EQ(FileLines(folder.SettingsFile()), want);
}

std::optional<RealWindowFixture::Running> RealWindowFixture::StartWith(const std::string& settings,
                                                                       const EnvChanges& changes) {
  // The file has to be in place before the program starts.
  folder.Write(settings);
  Running run{Start(changes), 0, {}};
  run.window = WindowOf(*run.program);
  // WindowOf has already recorded the failure, and 0 stands for no window.
  if (run.window == 0) return std::nullopt;
  const auto g = Settled(run.window);
  if (!g) return std::nullopt;
  run.geometry = *g;
  return run;
}

std::optional<WindowGeometry> RealWindowFixture::MovedFrom(WindowId window, const WindowGeometry& from) {
  const auto deadline = Clock::now() + kRealWindowWait;
  // Any difference ends this loop, even the first step of a longer move, which is why Settled runs
  // afterwards with a wait of its own.
  while (x.Display().Geometry(window) == from) {
    if (Clock::now() >= deadline) {
      ADD_FAILURE() << "window " << window << " did not move; " << x.Report();
      return std::nullopt;
    }
    std::this_thread::sleep_for(milliseconds(10));
  }
  return Settled(window);
}

bool RealWindowFixture::WaitForAbove(WindowId window, bool above) {
  const auto deadline = Clock::now() + kRealWindowWait;
  // The state is looked at once before the deadline is checked.
  do {
    const std::string state = x.Tool({"xprop", "-id", std::to_string(window), "_NET_WM_STATE"}).output;
    if ((state.find("_NET_WM_STATE_ABOVE") != std::string::npos) == above) return true;
    std::this_thread::sleep_for(milliseconds(20));
  } while (Clock::now() < deadline);
  // No failure is recorded here, so the caller must assert on the result.
  return false;
}

bool RealWindowFixture::OpenWindowMenu(const Process& program, WindowId window, int px, int py) {
  if (!x.Activate(window, kRealWindowWait)) return false;
  // The order matters: the right-click opens the menu, and the keyboard grab is waited for last
  // because keys sent earlier could miss the menu.
  return ClickIn(window, px, py, "3") && x.WaitForWindow(MenuOf(program), kRealWindowWait) &&
         x.WaitForKeyboardGrab(kRealWindowWait);
}

bool RealWindowFixture::HoldsFocus(WindowId window) {
  // Five looks with a 30 ms sleep after each, so success takes at least 150 ms.
  for (int look = 0; look < 5; ++look) {
    if (!x.WaitForFocus(window, kRealWindowWait)) return false;
    std::this_thread::sleep_for(milliseconds(30));
  }
  return true;
}

}  // namespace k52::test

#pragma once
// The fixture of the real-window tests: the program itself on a private X
// display (XSession), each test with its own copy of the program in a folder
// of its own (the settings file lives beside the executable), and the steps a
// user takes, each waiting, within a bound, for the state it acts on.
// Failures report what the display showed and what the program wrote.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/x_session.h"

namespace k52::test {

// Generous, for a loaded machine: a wait that holds ends as soon as its state is there.
inline constexpr milliseconds kRealWindowWait(30000);

// A window of `program` that the window manager shows, titled exactly
// `title` (compared as UTF-8 bytes), other than `other`.
WindowTest TitledWindowOf(const Process& program, const std::string& title, WindowId other = 0);
// An open popup menu of `program`: the one kind of window it shows that the
// window manager does not manage.
WindowTest MenuOf(const Process& program);

class RealWindowFixture : public testing::Test {
 protected:
  // `program` is copied into the test's folder; screenshots go to `artefacts`.
  RealWindowFixture(std::filesystem::path program, std::filesystem::path artefacts, std::string mainTitle);
  void SetUp() override;

  std::filesystem::path Program() const { return folder.Path() / m_program.filename(); }
  std::filesystem::path Output(int run) const { return folder.Path() / ("output-" + std::to_string(run)); }
  // What the latest program started wrote to its standard output and error.
  std::filesystem::path LastOutput() const { return Output(m_runs); }

  // The program on the session's display, in the session's environment
  // with `changes` made to it.
  std::unique_ptr<Process> Start(const EnvChanges& changes = {}, std::vector<std::string> args = {});
  // The window of `program` titled `title` (the main window's title when
  // empty); 0, with the display's state reported, when none came within the wait.
  WindowId WindowOf(const Process& program, const std::string& title = {}, WindowId other = 0);
  std::optional<WindowGeometry> Settled(WindowId window);

  // Gives `window` the focus and waits until it holds it, then presses
  // `keys`: a key sent before that would reach whichever window had it.
  bool PressOn(WindowId window, const std::string& keys);
  // Moves the pointer to (x, y) in `window` and clicks `button` there.
  bool ClickIn(WindowId window, int x, int y, const std::string& button);
  bool Tool(const std::vector<std::string>& argv);

  // The program's exit status once it has ended; what it wrote and what the
  // display showed are reported when it did not end within the wait.
  std::optional<int> Ended(Process& program);

  // The frame `g` with its window, from the screen, into the artefacts folder.
  void Screenshot(const WindowGeometry& g, const std::string& name);
  // The three keys in the order a fresh file gets them, between other lines.
  void ExpectSettings(int spinPos, int posX, int posY, const std::vector<std::string>& before = {},
                      const std::vector<std::string>& after = {});

  struct Running {
    std::unique_ptr<Process> program;
    WindowId window = 0;
    WindowGeometry geometry;
  };
  // Writes `settings`, starts the program (with `changes` to the session's
  // environment) and waits until its window has settled in its frame; empty
  // when it never does.
  std::optional<Running> StartWith(const std::string& settings, const EnvChanges& changes = {});
  // The window's geometry once it has left `from` and settled again; empty,
  // with the display's state reported, when it does not within the wait.
  std::optional<WindowGeometry> MovedFrom(WindowId window, const WindowGeometry& from);

  // True once the window's _NET_WM_STATE has (or lacks) "above", within the wait.
  bool WaitForAbove(WindowId window, bool above);
  // Opens the window menu with a right-click at (x, y) in `window`; true
  // once the menu is up and holds the keyboard.
  bool OpenWindowMenu(const Process& program, WindowId window, int x, int y);
  // True once `window` has held the focus for several looks in a row: a
  // focus that only passes through it does not count.
  bool HoldsFocus(WindowId window);

  XSession x;
  TempFolder folder;

 private:
  std::filesystem::path m_program;
  std::filesystem::path m_artefacts;
  std::string m_mainTitle;
  int m_runs = 0;
  std::map<pid_t, std::filesystem::path> m_outputs;
};

}  // namespace k52::test

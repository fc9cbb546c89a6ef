// A marked departure told of on a real desktop: the program on Xvfb with
// openbox and a session bus of the test's own (dbus-daemon). With Debian's
// dunst as the notification service, a double-click on a row marks it (the
// row drawn marked, and exactly as before once a second double-click takes
// the mark off) and the notification dunst received carries the board's
// texts. With no service on the bus, nothing hangs and the window, not the
// active one, asks for attention.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "platform/qt/dialog_font.h"
#include "platform/qt/report_list.h"
#include "res/dialogs/main_dialog_template.h"
#include "tests/gui/font_measuring_main.h"
#include "tests/gui/template_pixels.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"
#include "tests/support/x_session.h"

namespace k52::test {
namespace {

constexpr char kTitle[] = "K52ShuttleNavigate";
// Generous, for a loaded machine: a wait that holds ends as soon as its state is there.
constexpr milliseconds kWait(30000);
constexpr milliseconds kPoll(20);
// The program ticks once a second; a board that looks the same for three
// seconds has been left alone by several ticks, even on a loaded machine.
constexpr milliseconds kThreeTicks(3000);
// With five minutes' lead every row near the top of a board is told of as
// soon as it is marked.
constexpr char kSettings[] = "[SETTING]\nALERTLEAD=300\n";

QRect Pixels(res::DialogRect r) { return TemplatePixels(platform::DialogFont(res::kMainDialogTemplate.font), r); }

// Polls `done` until it holds or `timeout` has passed.
bool WaitFor(const std::function<bool()>& done, milliseconds timeout = kWait) {
  const auto deadline = Clock::now() + timeout;
  do {
    if (done()) return true;
    std::this_thread::sleep_for(kPoll);
  } while (Clock::now() < deadline);
  return done();
}

// A bus that starts no service by itself, so that the only notification
// service on it is the one a test starts.
constexpr char kBusConfig[] = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=@SOCKET@</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

class NotificationWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(x.Failure(), "");
    std::filesystem::copy_file(K52_PROGRAM, folder / "K52ShuttleNavigate");
    folder.Write(kSettings);
    const std::filesystem::path socket = folder / "bus";
    std::string config = kBusConfig;
    config.replace(config.find("@SOCKET@"), 8, socket.string());
    std::ofstream(folder / "bus.conf") << config;
    bus = std::make_unique<Process>(
        std::vector<std::string>{"dbus-daemon", "--nofork", "--config-file", (folder / "bus.conf").string()}, x.Env(),
        ProcessOptions{.output = folder / "bus.log"});
    ASSERT_EQ(bus->Failure(), "");
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(socket); }))
        << "no bus: " << ReadBytes(folder / "bus.log");
    env = With(x.Env(), {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + socket.string()}});
  }

  void StartDunst() {
    std::ofstream(folder / "dunstrc") << "[global]\n    monitor = 0\n";
    dunst = std::make_unique<Process>(std::vector<std::string>{"dunst", "-conf", (folder / "dunstrc").string()}, env,
                                      ProcessOptions{.output = folder / "dunst.log"});
    ASSERT_EQ(dunst->Failure(), "");
    ASSERT_TRUE(WaitFor([&] {
      return k52::test::Run({"dunstctl", "is-paused"}, env).failure.empty();
    })) << "dunst did not come up: "
        << ReadBytes(folder / "dunst.log");
  }

  // The program, once its window has settled in its frame. Its clock
  // starts at 12:00:05 UTC (libfaketime, for the program alone: the bus and
  // the service keep the machine's time). Once the first ticks have pruned
  // the 12:00 rows, one a tick, board 0 holds still until 12:01, so that
  // no row moves between the clicks of a test.
  void StartProgram() {
    const Environment programEnv = With(env, {{"TZ", "UTC"},
                                              {"LD_PRELOAD", K52_LIBFAKETIME},
                                              {"FAKETIME", "@2026-12-18 12:00:05"},
                                              {"FAKETIME_DONT_FAKE_MONOTONIC", "1"}});
    program = std::make_unique<Process>(std::vector<std::string>{(folder / "K52ShuttleNavigate").string()}, programEnv,
                                        ProcessOptions{.folder = folder.Path(), .output = folder / "program.log"});
    ASSERT_EQ(program->Failure(), "");
    const auto found = x.WaitForWindow(
        [pid = program->Pid()](const XWindow& w) {
          return w.pid == pid && w.viewable && !w.overrideRedirect && w.title == kTitle;
        },
        kWait);
    ASSERT_TRUE(found) << x.Report();
    window = found->id;
    const auto g = x.SettledGeometry(window, kWait);
    ASSERT_TRUE(g) << x.Report();
    geometry = *g;
  }

  // Board 0 in the window's client pixels.
  QRect Board0() const { return Pixels({10, 40, 105, 75}); }
  // The middle of row `row` of board 0, where a list of the same font and
  // style, laid out here, has it.
  QPoint RowCentre(int row) const {
    platform::ReportList list(nullptr, res::main_dialog::kBoard);
    list.setFont(platform::DialogFont(res::kMainDialogTemplate.font));
    list.resize(Board0().size());
    for (int c = 0; c < 3; ++c) list.Rows().InsertColumn(c, QStringLiteral("時刻"));
    for (int r = 0; r < 12; ++r) list.Rows().InsertRow(r, QStringLiteral("12:00"));
    list.show();
    const QRect cell = list.visualRect(list.model()->index(row, 0));
    return Board0().topLeft() + list.viewport()->mapTo(&list, cell.center());
  }

  // Board 0 as the screen shows it now.
  QImage BoardLook() {
    const QRect b = Board0();
    const std::filesystem::path file = folder / "board.png";
    const std::string crop = std::to_string(b.width()) + "x" + std::to_string(b.height()) + "+" +
                             std::to_string(geometry.clientX + b.left()) + "+" +
                             std::to_string(geometry.clientY + b.top());
    if (!x.Tool({"import", "-silent", "-window", "root", "-crop", crop, "+repage", file.string()}).failure.empty())
      return {};
    return QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
  }
  // Board 0 once it passes `want` and has looked the same for `hold`: two
  // looks in a row are enough where only our own input changes it.
  std::optional<QImage> SteadyLook(const std::function<bool(const QImage&)>& want, milliseconds timeout,
                                   milliseconds hold = milliseconds(0)) {
    std::optional<QImage> found;
    QImage last;
    auto since = Clock::now();
    WaitFor(
        [&] {
          QImage now = BoardLook();
          if (now.isNull() || now != last) since = Clock::now();
          const bool steady = !now.isNull() && now == last && Clock::now() - since >= hold && want(now);
          last = std::move(now);
          if (steady) found = last;
          return steady;
        },
        timeout);
    return found;
  }
  bool Tool(const std::vector<std::string>& argv) {
    const RunResult r = x.Tool(argv);
    EXPECT_EQ(r.failure, "") << argv[0];
    return r.failure.empty();
  }
  // One click on row `row` of board 0 (selecting it), or a double-click.
  bool ClickRow(int row, bool twice = false) {
    const QPoint p = RowCentre(row);
    std::vector<std::string> argv{
        "xdotool", "mousemove", "--window", std::to_string(window), std::to_string(p.x()), std::to_string(p.y()),
        "click"};
    if (twice) argv.insert(argv.end(), {"--repeat", "2", "--delay", "40"});
    argv.push_back("1");
    return Tool(argv);
  }
  // Board 0's looks as row `row` is marked: once it holds still, one click
  // selects the row (the look the mark must come back to), then a
  // double-click draws it marked. Empty, with the step that failed reported,
  // when one does not come within the wait.
  struct MarkedLooks {
    QImage selected, marked;
  };
  std::optional<MarkedLooks> MarkRow(int row) {
    // Still across several ticks: past the pruning of the rows of the
    // minute the program started in.
    const auto still = SteadyLook([](const QImage&) { return true; }, kWait, kThreeTicks);
    if (!still) return Fail("board 0 never held still");
    if (!ClickRow(row)) return std::nullopt;
    const auto selected = SteadyLook([&](const QImage& look) { return look != *still; }, kWait);
    if (!selected) return Fail("the click selected no row");
    if (!ClickRow(row, true)) return std::nullopt;
    const auto marked = SteadyLook([&](const QImage& look) { return look != *selected; }, kWait);
    if (!marked) return Fail("the double-click did not draw the row marked");
    return MarkedLooks{*selected, *marked};
  }
  static std::nullopt_t Fail(const char* what) {
    ADD_FAILURE() << what;
    return std::nullopt;
  }
  int Displayed() {
    const RunResult r = k52::test::Run({"dunstctl", "count", "displayed"}, env);
    return r.failure.empty() ? std::atoi(r.output.c_str()) : -1;
  }
  bool WindowState(const char* atom) {
    return x.Tool({"xprop", "-id", std::to_string(window), "_NET_WM_STATE"}).output.find(atom) != std::string::npos;
  }
  void EndProgram() {
    ASSERT_TRUE(x.Activate(window, kWait)) << x.Report();
    ASSERT_TRUE(Tool({"xdotool", "key", "Escape"}));
    const auto status = program->WaitExit(kWait);
    ASSERT_TRUE(status) << "the program still runs: " << ReadBytes(folder / "program.log");
    EXPECT_EQ(*status, 0) << ReadBytes(folder / "program.log");
  }

  XSession x;
  TempFolder folder{"k52-notify"};
  std::unique_ptr<Process> bus, dunst, program;
  Environment env;
  WindowId window = 0;
  WindowGeometry geometry;
};

// The rows in which two looks of a board differ: top and bottom pixel rows.
std::pair<int, int> ChangedRows(const QImage& a, const QImage& b) {
  int top = -1, bottom = -1;
  for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
    for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
      if (a.pixel(x, y) == b.pixel(x, y)) continue;
      if (top < 0) top = y;
      bottom = y;
      break;
    }
  }
  return {top, bottom};
}

TEST_F(NotificationWindowTest, ADoubleClickedRowIsDrawnMarkedAndToldOfByTheService) {
  StartDunst();
  StartProgram();
  ASSERT_TRUE(x.Activate(window, kWait)) << x.Report();
  const int line = QFontMetrics(platform::DialogFont(res::kMainDialogTemplate.font)).height();
  const auto looks = MarkRow(1);
  ASSERT_TRUE(looks);
  ASSERT_TRUE(WaitFor([&] { return Displayed() > 0; }))
      << "no notification; dunst counts " << k52::test::Run({"dunstctl", "count"}, env).output
      << ReadBytes(folder / "dunst.log") << ReadBytes(folder / "program.log");
  ASSERT_TRUE(ClickRow(1, true));
  const auto unmarked = SteadyLook([&](const QImage& look) { return look == looks->selected; }, kWait);
  EXPECT_TRUE(unmarked) << "the second double-click did not draw the row as before";
  // Only the one row changed, and it was drawn in more ink (bold).
  const auto [top, bottom] = ChangedRows(looks->marked, looks->selected);
  EXPECT_GE(top, 0);
  EXPECT_LE(bottom - top, line + 2) << "one row's height";

  // What dunst received: the board's own texts.
  ASSERT_TRUE(k52::test::Run({"dunstctl", "close-all"}, env).failure.empty());
  const RunResult history = k52::test::Run({"dunstctl", "history"}, env);
  ASSERT_EQ(history.failure, "");
  const QJsonArray received = QJsonDocument::fromJson(QByteArray::fromStdString(history.output))
                                  .object()[QStringLiteral("data")]
                                  .toArray()[0]
                                  .toArray();
  ASSERT_FALSE(received.isEmpty()) << history.output;
  const std::regex title(
      "ポインドラ宇宙港 ([01][0-9]|2[0-3]):[0-5][0-9] 発 (ゲルニア|ガルド|バルチャー|ベネブ|シャーオック)行き");
  const std::regex body("あと [0-9]+ 秒 \\(制限: (ルーキー|軍曹)\\)");
  for (const QJsonValue& n : received) {
    const QJsonObject o = n.toObject();
    const auto field = [&](const char* key) {
      return o[QLatin1String(key)].toObject()[QStringLiteral("data")].toString().toStdString();
    };
    EXPECT_TRUE(std::regex_match(field("summary"), title)) << field("summary");
    EXPECT_TRUE(std::regex_match(field("body"), body)) << field("body");
    EXPECT_EQ(field("appname"), kTitle);
    const int left = std::atoi(field("body").c_str() + std::string("あと ").size());
    EXPECT_LE(left, 300) << "within the lead";
  }
  EndProgram();
}

TEST_F(NotificationWindowTest, WithoutAServiceNothingHangsAndTheWindowAsksForAttention) {
  // Board 0's top row leaves at 12:01; with 25 seconds' lead its alert is
  // due at 12:00:35, half a minute after the program's start, time enough
  // on a loaded machine to mark the row while the window is active: the alert
  // comes once another window is.
  folder.Write("[SETTING]\nALERTLEAD=25\n");
  StartProgram();
  std::filesystem::create_directory(folder / "other");
  std::filesystem::copy_file(K52_PROGRAM, folder / "other" / "K52ShuttleNavigate");
  std::ofstream(folder / "other" / "K52Shattle.ini") << "[SETTING]\nPOSX=860\nPOSY=100\n";
  Process other({(folder / "other" / "K52ShuttleNavigate").string()}, x.Env(),
                ProcessOptions{.folder = folder / "other"});
  const auto otherWindow = x.WaitForWindow(
      [pid = other.Pid()](const XWindow& w) { return w.pid == pid && w.viewable && !w.overrideRedirect; }, kWait);
  ASSERT_TRUE(otherWindow) << x.Report();
  ASSERT_TRUE(x.Activate(window, kWait)) << x.Report();
  EXPECT_FALSE(WindowState("_NET_WM_STATE_DEMANDS_ATTENTION"));
  ASSERT_TRUE(MarkRow(0));
  ASSERT_TRUE(x.Activate(otherWindow->id, kWait)) << x.Report();
  // Its alert is due half a minute after the start.
  EXPECT_TRUE(WaitFor([&] { return WindowState("_NET_WM_STATE_DEMANDS_ATTENTION"); }, 2 * kWait))
      << "no call for attention; " << x.Report() << ReadBytes(folder / "program.log");
  EXPECT_EQ(x.Display().ActiveWindow(), otherWindow->id) << "the program took the focus; " << x.Report();
  EXPECT_FALSE(WindowState("_NET_WM_STATE_DEMANDS_ATTENTION") && x.Display().ActiveWindow() == window) << x.Report();
  EndProgram();
  other.Signal(SIGTERM);
  EXPECT_TRUE(other.WaitExit(kWait));
}

}  // namespace
}  // namespace k52::test

int main(int argc, char** argv) { return k52::test::FontMeasuringMain(argc, argv); }

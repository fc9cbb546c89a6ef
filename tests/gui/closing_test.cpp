// Every way of ending the main dialog writes SPINPOS, POSX and POSY, in
// that order, once.

#include <QPushButton>

#include "platform/common/termination_signals.h"
#include "tests/gui/closing_ways.h"
#include "tests/gui/dialog_rig.h"

namespace k52::test {
namespace {

// Ends the main dialog in each way that Close knows and compares the whole settings file
// afterwards, then checks two properties of the save itself: the window is hidden before it
// starts, and other sections, other keys and the order of the keys stay as they were. Where the
// position is compared, the frame is read before closing, because POSX and POSY must match the
// place where the window last stood.
struct ClosingCase {
  Closing closing;
  int result;
  const char* name;
};

class ClosingTest : public DialogRig, public testing::WithParamInterface<ClosingCase> {};

TEST_P(ClosingTest, WritesTheOffsetThenThePosition) {
  // Has to exist before a signal is raised: by default SIGTERM, SIGINT and SIGHUP end the process,
  // and the test run with it.
  const platform::TerminationSignals endOnSignals;
  CK52ShuttleDlg dialog(clock, profile);
  platform::CRect frame;
  const int result = RunModal(dialog, [&] {
    platform::DialogWindow& w = Window(dialog);
    platform::UpDownWidget& spinner = Spinner(w);
    for (int i = 0; i < 3; ++i) QTest::mouseClick(&spinner, Qt::LeftButton, {}, QPoint(spinner.width() / 2, 2));
    frame = w.FrameRect();
    EXPECT_FALSE(folder.SettingsFile().has_filename() && std::filesystem::exists(folder.SettingsFile()))
        << "nothing is written before the window goes";
    Close(w, GetParam().closing);
  });
  EXPECT_EQ(result, GetParam().result);
  // Comparing all lines checks the order and that no key appears twice. The three clicks above
  // take the offset from 0 to 3.
  EXPECT_EQ(FileLines(folder.SettingsFile()),
            (std::vector<std::string>{"[SETTING]", "SPINPOS=3", "POSX=" + std::to_string(frame.left),
                                      "POSY=" + std::to_string(frame.top)}));
  ProcessPendingEvents();
}

INSTANTIATE_TEST_SUITE_P(EveryWay, ClosingTest,
                         testing::Values(ClosingCase{Closing::kButton, res::IDOK, "CloseButton"},
                                         ClosingCase{Closing::kEnter, res::IDOK, "Enter"},
                                         ClosingCase{Closing::kEsc, res::IDCANCEL, "Esc"},
                                         ClosingCase{Closing::kEnterOnList, res::IDOK, "EnterOnList"},
                                         ClosingCase{Closing::kWindowManager, res::IDCANCEL, "WindowManager"},
                                         ClosingCase{Closing::kSigterm, res::IDCANCEL, "Sigterm"},
                                         ClosingCase{Closing::kSigint, res::IDCANCEL, "Sigint"},
                                         ClosingCase{Closing::kSighup, res::IDCANCEL, "Sighup"}),
                         [](const testing::TestParamInfo<ClosingCase>& info) { return info.param.name; });

// Records whether the window was still on screen when the settings were written.
class WatchedDestroy final : public CK52ShuttleDlg {
 public:
  using CK52ShuttleDlg::CK52ShuttleDlg;
  // Starts as true so that the test also fails if OnDestroy never runs.
  bool shownWhileSaving = true;

 protected:
  void OnDestroy() override {
    // Read before the base handler, which writes the settings; read afterwards, it would say
    // nothing about the moment of saving.
    shownWhileSaving = platform::WindowOf(*this)->isVisible();
    CK52ShuttleDlg::OnDestroy();
  }
};

TEST_F(DialogRig, TheWindowIsGoneBeforeTheSettingsAreWritten) {
  // So that a save kept waiting (a lock on the folder held elsewhere) shows
  // no window that does not answer.
  WatchedDestroy dialog(clock, profile);
  RunModal(dialog, [&] { QTest::keyClick(&Window(dialog), Qt::Key_Escape); });
  EXPECT_FALSE(dialog.shownWhileSaving);
  EXPECT_EQ(FileLines(folder.SettingsFile()).size(), 4u);
}

TEST_F(DialogRig, OtherSectionsAndKeysSurviveAndTheKeysKeepTheirPlaces) {
  // The keys stand in another order than a fresh file gets, with KEEP between them, so rewriting
  // the section instead of replacing values in place would show. SPINPOS stays 12 because the
  // spinner is not touched.
  folder.Write("[OTHER]\nA=1\n[SETTING]\nPOSY=7\nKEEP=x\nSPINPOS=12\nPOSX=9\n[LAST]\nB=2\n");
  CK52ShuttleDlg dialog(clock, profile);
  platform::CRect frame;
  RunModal(dialog, [&] {
    frame = Window(dialog).FrameRect();
    QTest::keyClick(&Window(dialog), Qt::Key_Escape);
  });
  EXPECT_EQ(FileLines(folder.SettingsFile()),
            (std::vector<std::string>{"[OTHER]", "A=1", "[SETTING]", "POSY=" + std::to_string(frame.top), "KEEP=x",
                                      "SPINPOS=12", "POSX=" + std::to_string(frame.left), "[LAST]", "B=2"}));
}

}  // namespace
}  // namespace k52::test

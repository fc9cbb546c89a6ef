// The window menu's always-on-top entry: the state it starts in, what its
// toggling does to the window and to the check mark, and when "TOPMOST" is
// written (only once it is in the file or the entry has been used).

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include "tests/gui/dialog_rig.h"

namespace k52::test {
namespace {

struct TopMostCase {
  const char* name;
  const char* file;  // before the run; null: no file
  int toggles;
  bool onAtStart;
  std::vector<std::string> after;
};

void PrintTo(const TopMostCase& c, std::ostream* os) { *os << c.name; }

class TopMostTest : public DialogRig, public testing::WithParamInterface<TopMostCase> {};

// Chooses the entry through the window menu, as the user does.
void ChooseTopMost(platform::DialogWindow& w) {
  QTest::keyClick(&w, Qt::Key_Menu);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QAction* entry = nullptr;
  for (QAction* action : menu->actions())
    if (action->text() == QString::fromUtf16(u"常に手前に表示(&T)")) entry = action;
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(entry->isEnabled());
  entry->trigger();
  menu->close();
  ProcessPendingEvents();
}

TEST_P(TopMostTest, StartsAsSavedTogglesAndIsWrittenOnlyOnceUsed) {
  const TopMostCase& c = GetParam();
  if (c.file) folder.Write(c.file);
  CK52ShuttleDlg dialog(clock, profile);
  RunModal(dialog, [&] {
    platform::DialogWindow& w = Window(dialog);
    const platform::CMenu::Item& item = dialog.GetSystemMenu(false)->Items()[2];
    EXPECT_EQ(item.id, IDM_TOPMOST);
    EXPECT_EQ(item.checked, c.onAtStart);
    EXPECT_EQ(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.onAtStart);
    bool on = c.onAtStart;
    for (int i = 0; i < c.toggles; ++i) {
      ChooseTopMost(w);
      on = !on;
      EXPECT_EQ(dialog.GetSystemMenu(false)->Items()[2].checked, on) << "toggle " << i;
      EXPECT_EQ(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint), on) << "toggle " << i;
      EXPECT_TRUE(w.isVisible()) << "the window stays up";
    }
    QTest::keyClick(&w, Qt::Key_Escape);
  });
  EXPECT_EQ(SettingsLinesAfter(4), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Uses, TopMostTest,
    testing::Values(
        TopMostCase{"NeverUsedWritesNothing", kSavedAt10And20, 0, false, {}},
        TopMostCase{"NoFileNeverUsed", nullptr, 0, false, {}},
        TopMostCase{"TurnedOnIsWrittenAsOne", kSavedAt10And20, 1, false, {"TOPMOST=1"}},
        TopMostCase{"OnAndOffAgainIsWrittenAsZero", kSavedAt10And20, 2, false, {"TOPMOST=0"}},
        TopMostCase{"SavedOnStartsOnAndStaysSaved",
                    "[SETTING]\nSPINPOS=1\nPOSX=10\nPOSY=20\nTOPMOST=1\n",
                    0,
                    true,
                    {"TOPMOST=1"}},
        TopMostCase{"SavedOffIsRewrittenEvenUnused",
                    "[SETTING]\nSPINPOS=1\nPOSX=10\nPOSY=20\nTOPMOST=0\n",
                    0,
                    false,
                    {"TOPMOST=0"}},
        TopMostCase{"SavedOnTurnedOff", "[SETTING]\nSPINPOS=1\nPOSX=10\nPOSY=20\nTOPMOST=1\n", 1, true, {"TOPMOST=0"}}),
    [](const testing::TestParamInfo<TopMostCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace k52::test

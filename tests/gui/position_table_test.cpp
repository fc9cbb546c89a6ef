// Saved positions from one end of the int range to the other, through the
// main dialog's restore and save: the window takes each without undefined
// behaviour (the sanitizer build runs this table too), keeps its size, and
// writes back the position it was given where the window system left it there.

#include <QTest>
#include <climits>
#include <string>

#include "tests/gui/dialog_rig.h"

namespace k52::test {
namespace {

struct Position {
  int x;
  int y;
};

void PrintTo(const Position& p, std::ostream* os) { *os << p.x << ", " << p.y; }

class PositionTableTest : public DialogRig, public testing::WithParamInterface<Position> {};

TEST_P(PositionTableTest, IsRestoredAndSavedUnchanged) {
  const Position saved = GetParam();
  folder.Write("[SETTING]\nPOSX=" + std::to_string(saved.x) + "\nPOSY=" + std::to_string(saved.y) + "\n");
  CK52ShuttleDlg dialog(clock, profile);
  platform::CRect shown;
  QSize outerSize;
  RunModal(dialog, [&] {
    platform::DialogWindow& w = Window(dialog);
    shown = w.FrameRect();
    outerSize = w.frameGeometry().size();
    QTest::keyClick(&w, Qt::Key_Escape);
  });
  EXPECT_EQ(shown.left, saved.x);
  EXPECT_EQ(shown.top, saved.y);
  EXPECT_EQ(shown.Width(), outerSize.width()) << "the size does not change";
  EXPECT_EQ(shown.Height(), outerSize.height());
  EXPECT_EQ(FileLines(folder.SettingsFile()),
            (std::vector<std::string>{"[SETTING]", "POSX=" + std::to_string(saved.x), "POSY=" + std::to_string(saved.y),
                                      "SPINPOS=0"}));
}

// 0, 0 is the one saved place that is not kept: the window is centred.
INSTANTIATE_TEST_SUITE_P(EndsOfTheRange, PositionTableTest,
                         testing::Values(Position{INT_MIN, INT_MIN}, Position{-32769, -1}, Position{-1, 32768},
                                         Position{0, INT_MAX}, Position{32768, 2147483230},
                                         Position{2147483230, INT_MIN}, Position{INT_MAX, INT_MAX},
                                         Position{INT_MAX, 0}, Position{INT_MIN, 0}, Position{-32769, 2147483230}));

// Once the window has been shown, a move (the window manager's, for the
// user) is what is saved, also from a place the toolkit could not be given.
TEST_F(DialogRig, APlaceTheUserMovedTheWindowToIsSaved) {
  folder.Write("[SETTING]\nPOSX=2147483647\nPOSY=100\n");
  CK52ShuttleDlg dialog(clock, profile);
  RunModal(dialog, [&] {
    platform::DialogWindow& w = Window(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.repaint();  // painted where it was shown
    w.move(300, 200);
    QTest::keyClick(&w, Qt::Key_Escape);
  });
  EXPECT_EQ(FileLines(folder.SettingsFile()),
            (std::vector<std::string>{"[SETTING]", "POSX=300", "POSY=200", "SPINPOS=0"}));
}

}  // namespace
}  // namespace k52::test

// The dialog base hosts a second template above the running main dialog:
// a system menu, an icon static and a default button, centred over its owner,
// which it blocks while the owner's timer keeps running.

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "res/dialogs/about_dialog_template.h"
#include "tests/gui/dialog_rig.h"

namespace k52::test {
namespace {

using DialogHostTest = DialogRig;

// Runs a plain CDialog with the about template inside the main dialog's modal loop, once ended by
// Return and once by Escape, and checks its owner, modality, position and result each time. The
// main dialog has to outlive both rounds and still save its settings when it ends. A second test
// asks for an id that has no template and expects -1 and no window.
TEST_F(DialogHostTest, ASecondDialogCentresOverItsBlockedOwnerAndEndsOnItsKeys) {
  CK52ShuttleDlg dialog(clock, profile);
  RunModal(dialog, [&] {
    platform::DialogWindow& main = Window(dialog);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
      // A new dialog object for each key, so nothing carries over from the round before.
      platform::CDialog about(res::IDD_ABOUTBOX);
      const int result = RunModal(about, [&] {
        platform::DialogWindow& box = *platform::WindowOf(about);
        EXPECT_EQ(box.parentWidget(), &main) << "owned by the running dialog";
        EXPECT_TRUE(box.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_TRUE(box.windowFlags() & Qt::WindowSystemMenuHint);
        EXPECT_NE(box.windowModality(), Qt::NonModal);
        EXPECT_TRUE(main.isEnabled()) << "the owner keeps its look";

        auto* icon = qobject_cast<QLabel*>(box.Controls()[0].second);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->pixmap().size(), QSize(32, 32));
        auto* ok = qobject_cast<QPushButton*>(box.Control(res::IDOK));
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->isDefault());
        EXPECT_TRUE(ok->focusPolicy() & Qt::TabFocus);

        const platform::CRect outer = box.FrameRect();
        const QRect owner = main.frameGeometry();
        // Two pixels of tolerance cover the integer halves and QRect::center(), which counts the
        // right edge as the last pixel inside.
        EXPECT_NEAR((outer.left + outer.right) / 2, owner.center().x(), 2);

        const QString before = Edit(main, res::IDC_EDIT_CLOCK).text();
        clock.AdvanceMs(1000);
        // Delivered straight to the owner's window; the clock has moved a whole second, so the
        // field's text has to change.
        main.DeliverTimer(kClockTimer);
        EXPECT_NE(Edit(main, res::IDC_EDIT_CLOCK).text(), before) << "the owner still ticks";
        QTest::keyClick(&box, key);
      });
      // Return presses the default button and gives IDOK, Escape gives IDCANCEL.
      EXPECT_EQ(result, key == Qt::Key_Return ? res::IDOK : res::IDCANCEL);
      EXPECT_TRUE(main.isVisible()) << "the main dialog runs on";
    }
    QTest::keyClick(&main, Qt::Key_Escape);
  });
  EXPECT_EQ(FileLines(folder.SettingsFile()).size(), 4u);
}

TEST_F(DialogHostTest, AMissingTemplateRunsNothing) {
  platform::CDialog missing(4242);
  EXPECT_EQ(missing.DoModal(), -1);
  EXPECT_EQ(platform::WindowOf(missing), nullptr);
}

}  // namespace
}  // namespace k52::test

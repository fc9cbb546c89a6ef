// The up-down control with its buddy field.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTimerEvent>
#include <QWheelEvent>
#include <memory>

#include "platform/qt/up_down_widget.h"
#include "res/dialogs/main_dialog_template.h"

namespace k52::platform {
namespace {

// Drives the spinner and its buddy field with simulated mouse, key, wheel and timer events, then
// reads back the position, the field's text and the repeat timer's id. The hold tests replace the
// spinner's clock with the fixture's counter and deliver the timer events themselves, so seconds
// or years of holding pass without waiting. Their order matters: set the clock, press, move the
// counter, then deliver a repeat. The two derived fixtures run these steps over tables of holds
// and clock gaps.
class UpDownTest : public testing::Test {
 protected:
  UpDownTest() {
    window.resize(300, 100);
    field = new QLineEdit(&window);
    field->setReadOnly(true);
    field->setGeometry(40, 5, 50, 20);
    spinner = new UpDownWidget(&window, res::main_dialog::kSpinner);
    spinner->setGeometry(120, 5, 17, 17);
    window.show();
  }

  // Repeats are timed by this clock, which only the test moves.
  void UseTestClock() {
    // The lambda reads the member at each call, so a later change to `now` is what the spinner
    // sees next.
    spinner->SetHoldClock([this] { return now; });
  }
  void DeliverRepeat() {
    // The event carries the spinner's current timer id, and sendEvent returns only after it is
    // handled, so the position can be checked straight away.
    QTimerEvent repeat(spinner->RepeatTimerId());
    QCoreApplication::sendEvent(spinner, &repeat);
  }

  QPoint UpArrow() const { return {spinner->width() / 2, 2}; }
  // Two pixels above the bottom row. The height is read at each call because attaching the buddy
  // changes it, here from 17 to 20.
  QPoint DownArrow() const { return {spinner->width() / 2, spinner->height() - 3}; }
  void Click(QPoint at) { QTest::mouseClick(spinner, Qt::LeftButton, {}, at); }

  QWidget window;
  QLineEdit* field;
  UpDownWidget* spinner;
  std::int64_t now = 1000000;
};

TEST_F(UpDownTest, AttachingTheBuddyPutsTheSpinnerInsideItsRightEnd) {
  spinner->SetBuddy(field);
  // The field covers x 40 to 89. The spinner keeps its width of 17, takes the field's top and
  // height, and ends where the field ended: 90 - 17 = 73. The field gives up those 17 pixels.
  EXPECT_EQ(spinner->geometry(), QRect(90 - 17, 5, 17, 20));
  EXPECT_EQ(field->geometry(), QRect(40, 5, 50 - 17, 20));
  EXPECT_EQ(field->text(), "0");
}

TEST_F(UpDownTest, APositionGivenBeforeTheRangeIsBroughtIntoIt) {
  struct Case {
    int saved, shown;
  } cases[] = {{500, 500}, {250, 250}, {0, 0}, {-5, 0}, {-32768, 0}, {600, 500}, {32767, 500}};
  for (const Case& c : cases) {
    // Both widgets live on the stack with `window` as parent; they leave its list of children when
    // destroyed at the end of each round, so they are not deleted twice.
    UpDownWidget fresh(&window, res::main_dialog::kSpinner);
    QLineEdit buddy(&window);
    fresh.SetBuddy(&buddy);
    fresh.SetPos(c.saved);
    // Setting the range is what settles the position: 600 becomes 500 and -5 becomes 0, while 500
    // has to survive the earlier SetPos unchanged.
    fresh.SetRange(0, 500);
    EXPECT_EQ(fresh.Pos(), c.shown) << c.saved;
    EXPECT_EQ(buddy.text(), QString::number(c.shown)) << c.saved;
  }
}

TEST_F(UpDownTest, ArrowsStepOnceAndStopAtTheEndsWithoutWrapping) {
  spinner->SetBuddy(field);
  spinner->SetPos(499);
  spinner->SetRange(0, 500);
  Click(UpArrow());
  EXPECT_EQ(spinner->Pos(), 500);
  Click(UpArrow());
  EXPECT_EQ(spinner->Pos(), 500);
  EXPECT_EQ(field->text(), "500");
  Click(DownArrow());
  EXPECT_EQ(spinner->Pos(), 499);
  spinner->SetPos(0);
  Click(DownArrow());
  EXPECT_EQ(spinner->Pos(), 0);
  EXPECT_EQ(field->text(), "0");
}

TEST_F(UpDownTest, AHeldArrowRepeatsUntilReleasedOrAtTheEnd) {
  spinner->SetBuddy(field);
  spinner->SetPos(497);
  spinner->SetRange(0, 500);
  UseTestClock();
  QTest::mousePress(spinner, Qt::LeftButton, {}, UpArrow());
  EXPECT_EQ(spinner->Pos(), 498);
  // A zero id means no timer is running, and the deliveries below would then prove nothing, so the
  // test ends here in that case.
  ASSERT_NE(spinner->RepeatTimerId(), 0);
  now += UpDownWidget::kRepeatDelayMs;
  DeliverRepeat();
  EXPECT_EQ(spinner->Pos(), 499);
  now += UpDownWidget::kRepeatIntervalMs;
  DeliverRepeat();
  EXPECT_EQ(spinner->Pos(), 500);
  EXPECT_EQ(spinner->RepeatTimerId(), 0) << "stops at the end of the range";
  QTest::mouseRelease(spinner, Qt::LeftButton, {}, UpArrow());

  QTest::mousePress(spinner, Qt::LeftButton, {}, DownArrow());
  QTest::mouseRelease(spinner, Qt::LeftButton, {}, DownArrow());
  EXPECT_EQ(spinner->Pos(), 499);
  EXPECT_EQ(spinner->RepeatTimerId(), 0) << "stops on release";
}

// Held from `from` for `heldMs`, with the timer coming at every repeat or
// only once at the end (a late timer catches up).
struct HoldCase {
  const char* name;
  int from;
  bool up;
  int heldMs;
  // Includes the step made by the press. From 0 held for 4999 ms: 1 + 32 ones + 60 fives = 333; at
  // 5000 ms one repeat of twenty makes it 353.
  int expected;
};

class HeldArrowTest : public UpDownTest, public testing::WithParamInterface<HoldCase> {};

TEST_P(HeldArrowTest, SpeedsUpWithTheTimeHeldAndStopsAtTheEnds) {
  const HoldCase& c = GetParam();
  // Both rounds must end at the same position, which holds only if steps follow from the time held
  // and not from the number of timer events.
  for (const bool everyRepeat : {true, false}) {
    spinner->SetRange(0, 500);
    spinner->SetPos(c.from);
    UseTestClock();
    const QPoint arrow = c.up ? UpArrow() : DownArrow();
    const std::int64_t pressed = now;
    QTest::mousePress(spinner, Qt::LeftButton, {}, arrow);
    if (everyRepeat) {
      // Reaching an end of the range stops the timer, so the loop also ends on a zero id.
      for (int t = UpDownWidget::kRepeatDelayMs; t <= c.heldMs && spinner->RepeatTimerId() != 0;
           t += UpDownWidget::kRepeatIntervalMs) {
        now = pressed + t;
        DeliverRepeat();
      }
    }
    now = pressed + c.heldMs;
    // In the first round this may come at the same clock time as the loop's last repeat, and it
    // must not step again: held for 400 ms, the position stays 2. At 399 ms it arrives before any
    // repeat is due.
    if (spinner->RepeatTimerId() != 0) DeliverRepeat();
    QTest::mouseRelease(spinner, Qt::LeftButton, {}, arrow);
    EXPECT_EQ(spinner->Pos(), c.expected) << (everyRepeat ? "timer at every repeat" : "one late timer");
    // Moves the clock on so that the second round's hold is timed from its own press and starts
    // again with steps of one.
    now += 100000;
  }
}

// Repeats fall due 400 ms after the press and every 50 ms after that: 32 of
// one up to 2 s, 60 of five up to 5 s, then twenty each.
INSTANTIATE_TEST_SUITE_P(Holds, HeldArrowTest,
                         testing::Values(HoldCase{"AClickIsOneStep", 0, true, 0, 1},
                                         HoldCase{"BeforeTheFirstRepeat", 0, true, 399, 1},
                                         HoldCase{"FirstRepeat", 0, true, 400, 2},
                                         HoldCase{"OnesUpToTwoSeconds", 0, true, 1999, 33},
                                         HoldCase{"FivesFromTwoSeconds", 0, true, 2000, 38},
                                         HoldCase{"FivesUpToFiveSeconds", 0, true, 4999, 333},
                                         HoldCase{"TwentiesFromFiveSeconds", 0, true, 5000, 353},
                                         HoldCase{"SixSecondsFromZeroEndsAt500", 0, true, 6000, 500},
                                         HoldCase{"ClampedAt500WithoutWrapping", 495, true, 6000, 500},
                                         HoldCase{"DownSpeedsUpAlike", 500, false, 4999, 167},
                                         HoldCase{"ClampedAt0WithoutWrapping", 30, false, 6000, 0}),
                         [](const testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.name); });

// A jump of years in the clock while an arrow is held (a machine that slept
// with the button down): the repeats due are made at once, by the size each
// has, and the position stays inside the range; off the arrow none steps,
// and back on it the next repeat steps as one after such a hold does.
struct GapCase {
  const char* name;
  int from;
  bool up;
  bool onTheArrow;
  int afterGap;
  int afterReturn;  // once the pointer is back on the arrow, one repeat later
};

class ClockGapTest : public UpDownTest, public testing::WithParamInterface<GapCase> {};

TEST_P(ClockGapTest, IsCaughtUpAtOnceInsideTheRange) {
  // The 64-bit first factor keeps the whole product out of int arithmetic. The gap is
  // 948,672,000,000 ms, or about 19 billion repeats of 50 ms, so even their count does not fit in
  // 32 bits.
  constexpr std::int64_t kYearsMs = std::int64_t{30} * 366 * 24 * 3600 * 1000;
  const GapCase& c = GetParam();
  spinner->SetRange(0, 500);
  spinner->SetPos(c.from);
  UseTestClock();
  const QPoint arrow = c.up ? UpArrow() : DownArrow();
  QTest::mousePress(spinner, Qt::LeftButton, {}, arrow);
  // Read before the pointer moves or the clock jumps, to tell the press's own step from those of
  // the repeats.
  const int afterPress = spinner->Pos();
  if (!c.onTheArrow) QTest::mouseMove(spinner, {spinner->width() + 20, spinner->height() + 20});
  now += kYearsMs;
  DeliverRepeat();
  EXPECT_EQ(spinner->Pos(), c.afterGap);
  // Only a position at the end it was heading for stops the timer. Off the arrow it is still
  // inside the range, so the hold goes on and `afterReturn` is checked in the other branch.
  if (spinner->Pos() == (c.up ? 500 : 0)) {
    EXPECT_EQ(spinner->RepeatTimerId(), 0) << "stops at the end of the range";
  } else {
    ASSERT_NE(spinner->RepeatTimerId(), 0) << "still repeating";
    QTest::mouseMove(spinner, arrow);
    // One interval makes one repeat due, as those of the gap were used up off the arrow. The hold
    // is far past five seconds, so that repeat is worth twenty: 101 becomes 121.
    now += UpDownWidget::kRepeatIntervalMs;
    DeliverRepeat();
    EXPECT_EQ(spinner->Pos(), c.afterReturn);
  }
  QTest::mouseRelease(spinner, Qt::LeftButton, {}, arrow);
  EXPECT_EQ(afterPress, c.from + (c.up ? 1 : -1)) << "the press itself steps once";
}

INSTANTIATE_TEST_SUITE_P(Gaps, ClockGapTest,
                         testing::Values(GapCase{"UpOnTheArrowEndsAt500", 0, true, true, 500, 500},
                                         GapCase{"DownOnTheArrowEndsAt0", 500, false, true, 0, 0},
                                         GapCase{"UpOffTheArrowStaysThenStepsTwenty", 100, true, false, 101, 121},
                                         GapCase{"DownOffTheArrowStaysThenStepsTwenty", 400, false, false, 399, 379}),
                         [](const testing::TestParamInfo<GapCase>& info) { return std::string(info.param.name); });

TEST_F(UpDownTest, KeysAndTheWheelDoNotMoveIt) {
  spinner->SetBuddy(field);
  // The middle of the range leaves room both ways, so a step in either direction would show.
  spinner->SetPos(250);
  spinner->SetRange(0, 500);
  EXPECT_EQ(spinner->focusPolicy(), Qt::NoFocus);
  for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown}) {
    // QTest sends the key to the given widget whether or not it has focus, so the spinner's own
    // handling is tried despite NoFocus.
    QTest::keyClick(spinner, key);
    QTest::keyClick(field, key);
  }
  QTest::keyClicks(field, "7");
  QWheelEvent wheel(QPointF(UpArrow()), QPointF(spinner->mapToGlobal(UpArrow())), {}, {0, 120}, Qt::NoButton, {},
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(spinner, &wheel);
  EXPECT_EQ(spinner->Pos(), 250);
  EXPECT_EQ(field->text(), "250");
}

}  // namespace
}  // namespace k52::platform

/*
 * Runs the board engine on a simulated clock and checks which time texts appear, in what order and
 * on which tick. StartAt sets the clock and fills the boards; after that a tick removes at most
 * one due row from a board and adds at most one departure per route. The state between ticks sits
 * in the route slots: m_nAhead grows to 3 while a route catches up, and m_nLastMinute stops the
 * same minute from being listed twice running. Many expectations depend on exact tick counts, with
 * 600 ticks to a minute.
 */
#include "timetable/engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "tests/support/scoped_time_zone.h"
#include "timetable/engine_harness.h"

namespace k52 {
namespace {

using test::LocalTimeValue;
using test::ScopedTimeZone;
using Texts = std::vector<std::u16string>;

// Board 0's slots: two 1-minute routes, three 5-minute routes, one 10-minute.
constexpr std::size_t kOneMinute[] = {0, 1};
constexpr std::size_t kFiveMinute[] = {2, 3, 4};
constexpr std::size_t kTenMinute = 5;

using FullRow = std::tuple<std::u16string, std::u16string, std::u16string>;

// A multiset keeps repeated rows but drops their order, because the order among rows of equal time
// depends on when they were inserted.
std::multiset<FullRow> RowSet(const std::vector<MemoryBoard::Row>& board) {
  std::multiset<FullRow> rows;
  for (const auto& r : board) rows.emplace(r[0], r[1], r[2]);
  return rows;
}

// How many rows of a board carry this time text.
int CountText(const std::vector<MemoryBoard::Row>& board, std::u16string_view text) {
  return static_cast<int>(std::count_if(board.begin(), board.end(), [&](const auto& row) { return row[0] == text; }));
}

// The comparison is strict, so rows of equal time pass; only a later time above an earlier one
// fails.
bool InTimeOrder(const std::vector<MemoryBoard::Row>& board) {
  return std::is_sorted(board.begin(), board.end(),
                        [](const auto& a, const auto& b) { return CompareTimeText(a[0], b[0]) < 0; });
}

class EngineTest : public ::testing::Test {
 protected:
  // Declared before rig_, so it is constructed first and destroyed last; the local times and texts
  // in these tests are all read in this zone.
  ScopedTimeZone zone_{"UTC"};
  EngineHarness rig_;

  // Skipping in SetUp keeps the test body from running, so a machine that cannot switch zones does
  // not fail on wrong hours.
  void SetUp() override {
    if (!zone_.Active()) GTEST_SKIP() << "runs in UTC";
  }

  // The clock has to be set before the fill, which lists from the current minute on. A test that
  // needs an offset sets it before calling this.
  void StartAt(int hour, int minute, int second) {
    rig_.SetTime(LocalTimeValue(2026, 12, 18, hour, minute, second));
    rig_.Fill();
  }
};

TEST_F(EngineTest, FillAtHalfPastTheMinuteListsElevenRowsOnBoardZero) {
  StartAt(12, 0, 30);
  const std::multiset<FullRow> expected = {
      {u"12:00", u"ゲルニア", u"ルーキー"},   {u"12:00", u"ガルド", u"ルーキー"},
      {u"12:00", u"バルチャー", u"ルーキー"}, {u"12:00", u"ベネブ", u"ルーキー"},
      {u"12:00", u"ベネブ", u"軍曹"},         {u"12:00", u"シャーオック", u"ルーキー"},
      {u"12:01", u"ゲルニア", u"ルーキー"},   {u"12:01", u"ガルド", u"ルーキー"},
      {u"12:05", u"バルチャー", u"ルーキー"}, {u"12:05", u"ベネブ", u"ルーキー"},
      {u"12:05", u"ベネブ", u"軍曹"},
  };
  EXPECT_EQ(RowSet(rig_.Rows(0)), expected);
  EXPECT_TRUE(InTimeOrder(rig_.Rows(0)));
  // m_nAhead counts what the fill listed: 12:00 and 12:01 for a one-minute route, 12:00 and 12:05
  // for a five-minute one, but 12:00 alone for the ten-minute route, as 12:10 lies beyond the ten
  // minutes the fill covers.
  for (std::size_t s : kOneMinute) EXPECT_EQ(rig_.Slots()[s].m_nAhead, 2);
  for (std::size_t s : kFiveMinute) EXPECT_EQ(rig_.Slots()[s].m_nAhead, 2);
  EXPECT_EQ(rig_.Slots()[kTenMinute].m_nAhead, 1);
  EXPECT_EQ(rig_.Rows(1).size(), 5u * 2 - 1) << "board 1: five routes, one of 10 min";

  // The six 12:00 rows equal the now text and leave one per tick.
  for (int tick = 1; tick <= 6; ++tick) {
    rig_.Tick();
    EXPECT_EQ(CountText(rig_.Rows(0), u"12:00"), 6 - tick) << "after tick " << tick;
  }
  // Six ticks also complete the catch-up at one departure per route and tick: the ten-minute route
  // needs three (12:10, 12:20, 12:30), the others two.
  for (std::size_t s : kOneMinute) EXPECT_EQ(rig_.RouteTexts(s), (Texts{u"12:01", u"12:02", u"12:03"}));
  for (std::size_t s : kFiveMinute) EXPECT_EQ(rig_.RouteTexts(s), (Texts{u"12:05", u"12:10", u"12:15"}));
  EXPECT_EQ(rig_.RouteTexts(kTenMinute), (Texts{u"12:10", u"12:20", u"12:30"}));
}

TEST_F(EngineTest, FillOnTheMinuteWaitsForTheNextDepartureMinute) {
  StartAt(12, 1, 0);
  for (std::size_t s : kFiveMinute) EXPECT_EQ(rig_.RouteTexts(s), (Texts{u"12:05", u"12:10"}));
  EXPECT_EQ(rig_.RouteTexts(kTenMinute), (Texts{u"12:10"}));

  // Nothing is added meanwhile: a five-minute route with two departures listed probes ten minutes
  // ahead, at 12:11 to 12:14, and none of those minutes divides by 5.
  rig_.Tick(4 * 600);  // up to 12:04:59.9
  for (std::size_t s : kFiveMinute) EXPECT_EQ(rig_.RouteTexts(s), (Texts{u"12:05", u"12:10"}));
  EXPECT_EQ(rig_.RouteTexts(kTenMinute), (Texts{u"12:10"}));

  // A tick updates first and advances the clock afterwards, so the clock already reads 12:05
  // although no update has run in that minute.
  ASSERT_EQ(MakeNowText(rig_.Corrected()), u"12:05");
  const int due = CountText(rig_.Rows(0), u"12:05");
  EXPECT_EQ(due, 5) << "three 5-minute rows and two 1-minute rows";
  rig_.Tick();
  EXPECT_EQ(CountText(rig_.Rows(0), u"12:05"), due - 1);
  for (std::size_t s : kFiveMinute) EXPECT_EQ(rig_.RouteTexts(s).back(), u"12:15");
  rig_.Tick();
  EXPECT_EQ(CountText(rig_.Rows(0), u"12:05"), due - 2);
  for (std::size_t s : kFiveMinute) EXPECT_EQ(rig_.RouteTexts(s).back(), u"12:20");
  EXPECT_EQ(rig_.RouteTexts(kTenMinute), (Texts{u"12:10"})) << "10-minute route waits for 12:10";
}

TEST_F(EngineTest, ProbesLateInTheMinuteNameTheFollowingMinute) {
  StartAt(12, 0, 55);
  // 56 s + 5 s crosses into the next minute; 56 s + 1 s does not.
  for (std::size_t s : kFiveMinute) EXPECT_EQ(rig_.RouteTexts(s), (Texts{u"12:01", u"12:06"}));
  for (std::size_t s : kOneMinute) EXPECT_EQ(rig_.RouteTexts(s), (Texts{u"12:00", u"12:01"}));

  // The shift applies to these rows too: the departures of 12:10 and 12:15 are listed as 12:11 and
  // 12:16.
  rig_.Tick(2);  // the catch-up ticks at 12:00:55
  for (std::size_t s : kFiveMinute) EXPECT_EQ(rig_.RouteTexts(s), (Texts{u"12:01", u"12:06", u"12:11", u"12:16"}));

  // The shifted 12:01 rows (departures at 12:00) stay until 12:01 is due.
  rig_.Tick(45);  // 12:00:59.7
  for (std::size_t s : kFiveMinute) EXPECT_EQ(rig_.RouteTexts(s).front(), u"12:01");
  rig_.Tick(20);  // into 12:01: every due row has gone, one per tick
  for (std::size_t s : kFiveMinute) EXPECT_EQ(rig_.RouteTexts(s), (Texts{u"12:06", u"12:11", u"12:16"}));

  // Departures listed at the first tick of a departure minute show their own minute.
  rig_.SetTime(LocalTimeValue(2026, 12, 18, 12, 5, 0));
  rig_.Tick();
  for (std::size_t s : kFiveMinute) EXPECT_EQ(rig_.RouteTexts(s).back(), u"12:20");
}

// Whether a row is due is decided by comparing texts, so "00:00" counts as past at 23:45. It sorts
// to the top of the board and is removed fifteen minutes before its departure.
TEST_F(EngineTest, RowsAfterMidnightArePrunedAtOnce) {
  constexpr std::size_t kRoute = kFiveMinute[0];
  rig_.SetTime(LocalTimeValue(2026, 12, 18, 23, 40, 30));
  rig_.Fill();
  struct Sample {
    int day, hour, minute, second;
    Texts texts;
  };
  // Samples must stay in time order, since the loop only ticks forward. After midnight the list
  // begins at 00:15, because the three earlier departures were used up before midnight and a
  // settled route probes only three intervals ahead.
  const Sample samples[] = {
      {18, 23, 44, 30, {u"23:45", u"23:50", u"23:55"}},
      {18, 23, 45, 30, {u"23:50", u"23:55"}},  // 00:00 listed and pruned
      {18, 23, 50, 30, {u"23:55"}},            // 00:05 likewise
      {18, 23, 55, 30, {}},                    // 00:10 likewise, 23:55 due
      {18, 23, 59, 59, {}},
      {19, 0, 0, 30, {u"00:15"}},
      {19, 0, 5, 30, {u"00:15", u"00:20"}},
      {19, 0, 10, 30, {u"00:15", u"00:20", u"00:25"}},
  };
  for (const auto& s : samples) {
    const TimeValue target = LocalTimeValue(2026, 12, s.day, s.hour, s.minute, s.second);
    while (rig_.Corrected() < target) rig_.Tick();
    EXPECT_EQ(rig_.RouteTexts(kRoute), s.texts) << s.hour << ":" << s.minute;
  }
}

TEST_F(EngineTest, DueRowsLeaveOnePerTickAndEmptyBoardsStayEmpty) {
  StartAt(12, 0, 30);
  rig_.Tick(10);
  // Jump ahead so that every row of board 0 is due at once.
  rig_.SetTime(LocalTimeValue(2026, 12, 18, 12, 59, 59));
  // The limit stays at 12:59 while the clock runs on past 13:00, so departures listed during the
  // countdown are not counted.
  const auto due = [&] {
    int n = 0;
    for (const auto& row : rig_.Rows(0)) n += CompareTimeText(row[0], u"12:59") <= 0;
    return n;
  };
  const int before = due();
  // The ten ticks removed the six 12:00 rows and brought all six routes to three rows each, which
  // makes 18; the latest of them is 12:30.
  ASSERT_EQ(before, 18);
  for (int tick = 1; tick <= before; ++tick) {
    rig_.Tick();
    EXPECT_EQ(due(), before - tick);
  }

  MemoryBoard empty;
  Boards boards{&empty, &empty, &empty, &empty, &empty, &empty, &empty};
  // One board fills all seven places, so a row listed through any pointer would show up in it.
  RouteSlots none;  // every slot disabled
  UpdateBoards(none, boards, 0);
  EXPECT_TRUE(empty.Rows().empty());
}

TEST_F(EngineTest, SlotElevenNeverLists) {
  StartAt(12, 0, 30);
  rig_.Tick(6000);
  // The slot's state must still be as loaded. -2 is neither a clock minute (0 to 59) nor the -1 of
  // a failed conversion.
  EXPECT_EQ(rig_.Slots()[11].m_nAhead, 0);
  EXPECT_EQ(rig_.Slots()[11].m_nLastMinute, -2);
  std::set<std::pair<std::u16string, std::u16string>> routes;
  for (const auto& row : rig_.Rows(1)) routes.emplace(row[1], row[2]);
  EXPECT_EQ(routes.size(), 5u);
}

TEST_F(EngineTest, LoweringTheOffsetListsAMinuteAgain) {
  rig_.SetOffset(100);
  StartAt(12, 0, 30);  // corrected 12:02:10
  rig_.Tick(10);
  EXPECT_EQ(rig_.RouteTexts(kOneMinute[0]), (Texts{u"12:03", u"12:04", u"12:05"}));
  // Only the last listed minute is remembered, not the rows on the board. That minute is 5, so a
  // probe of minute 3 looks new and is listed beside the 12:03 row already there.
  rig_.SetOffset(0);  // corrected 12:00:31: the probe moves back to 12:03
  rig_.Tick(10);
  EXPECT_EQ(rig_.RouteTexts(kOneMinute[0]), (Texts{u"12:03", u"12:03", u"12:04", u"12:05"}));
}

TEST_F(EngineTest, RaisingTheOffsetSkipsMinutesJumpedOver) {
  StartAt(12, 0, 30);
  rig_.Tick(10);
  EXPECT_EQ(rig_.RouteTexts(kOneMinute[0]), (Texts{u"12:01", u"12:02", u"12:03"}));
  // A settled route probes only three intervals ahead and does not fill gaps: its probe jumps from
  // 12:03 to 12:08. The loop then collects every text shown over two minutes.
  rig_.SetOffset(300);  // corrected 12:05:31
  std::set<std::u16string> seen;
  for (int i = 0; i < 1200; ++i) {
    rig_.Tick();
    for (const auto& t : rig_.RouteTexts(kOneMinute[0])) seen.insert(t);
  }
  for (const auto* skipped : {u"12:04", u"12:05", u"12:06", u"12:07"}) {
    EXPECT_FALSE(seen.count(skipped)) << "listed a minute jumped over";
  }
  EXPECT_TRUE(seen.count(u"12:08"));
}

// The guard against repeats compares the minute without the hour, so 13:15 is taken for the 12:15
// already listed. Listing resumes at 13:05, when the probe reads minute 20.
TEST_F(EngineTest, AfterAPauseTheSameMinuteOfALaterHourIsNotListed) {
  StartAt(12, 0, 30);
  rig_.Tick(10);
  ASSERT_EQ(rig_.Slots()[kFiveMinute[0]].m_nLastMinute, 15);
  rig_.SetTime(LocalTimeValue(2026, 12, 18, 13, 0, 30));  // the machine slept
  // A hundred ticks are ample to remove the old rows one by one, and they end at 13:00:40, before
  // the next departure minute.
  rig_.Tick(100);
  const Texts texts = rig_.RouteTexts(kFiveMinute[0]);
  EXPECT_TRUE(texts.empty()) << "13:15 matches the last minute 15; earlier rows are due";
  rig_.SetTime(LocalTimeValue(2026, 12, 18, 13, 5, 0));
  rig_.Tick();
  EXPECT_EQ(rig_.RouteTexts(kFiveMinute[0]), (Texts{u"13:20"}));
}

TEST_F(EngineTest, FailedConversionsListEmptyRowsThatLeaveAtOnce) {
  // Before 1970 a conversion gives minute -1 and an empty text. -1 % 1 is 0 but -1 % 5 is -1, so
  // only one-minute routes list. The empty text orders even before the now text "-1:-1", which
  // makes the row due.
  rig_.SetTime(-600);
  rig_.Tick();
  EXPECT_EQ(rig_.RouteTexts(kOneMinute[0]), (Texts{u""}));
  EXPECT_EQ(rig_.RouteTexts(kOneMinute[1]), (Texts{u""}));
  EXPECT_EQ(rig_.Slots()[kOneMinute[0]].m_nLastMinute, -1);
  // Both rows outlast the tick that listed them, so pruning does not reach rows added in the same
  // tick.
  EXPECT_EQ(rig_.Rows(0).size(), 2u) << "-1 passes only a 1-minute interval";
  rig_.Tick();
  EXPECT_EQ(rig_.Rows(0).size(), 1u);
  rig_.Tick();
  EXPECT_TRUE(rig_.Rows(0).empty()) << "minute -1 is not listed twice in a row";
}

TEST_F(EngineTest, FillReadsTheClockOncePerSlotAndAddsTheOffset) {
  // Each read is a minute later than the one before, so the texts tell which read a slot used; a
  // single read for the whole fill would give slots 0 and 1 the same rows.
  class SteppingClock : public Clock {
   public:
    explicit SteppingClock(TimeValue start) : m_start(start) {}
    TimeValue Now() override { return m_start + 60 * m_nReads++; }
    TimeValue m_start;
    int m_nReads = 0;
  } clock(LocalTimeValue(2026, 12, 18, 12, 0, 0));
  rig_.SetOffset(500);
  rig_.Fill(clock);
  // The disabled slot 11 costs a read too: 41 routes are enabled, yet 42 reads are made.
  EXPECT_EQ(clock.m_nReads, 42);
  // Slot 0 read 12:00:00 and slot 1 12:01:00, each plus 8 min 20 s.
  EXPECT_EQ(rig_.RouteTexts(0), (Texts{u"12:08", u"12:09"}));
  EXPECT_EQ(rig_.RouteTexts(1), (Texts{u"12:09", u"12:10"}));
  // Slot 2 read 12:02:00 + 500 s = 12:10:20: minutes 10 to 19.
  EXPECT_EQ(rig_.RouteTexts(2), (Texts{u"12:10", u"12:15"}));
}

}  // namespace
}  // namespace k52

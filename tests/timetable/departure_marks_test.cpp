// Marked departures on an injected clock: a mark follows its departure as
// rows leave and come, ends when its row is pruned, and raises one alert at
// the departure less the lead time (at once when marked late, earlier with a
// raised offset, never again after the offset is lowered).

#include "timetable/departure_marks.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/scoped_time_zone.h"
#include "timetable/engine_harness.h"

namespace k52 {
namespace {

using test::LocalTimeValue;

constexpr std::size_t kBoard0 = 0;
constexpr std::size_t kBoard2 = 2;

// 2026-12-18 in the zone the test runs in.
TimeValue At(int hour, int minute, int second) { return LocalTimeValue(2026, 12, 18, hour, minute, second); }

// The row of `board` with these texts; -1 when there is none.
int RowOf(const EngineHarness& rig, std::size_t board, std::u16string_view time, std::u16string_view destination,
          std::u16string_view limit) {
  const auto& rows = rig.Rows(board);
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (rows[r][0] == time && rows[r][1] == destination && rows[r][2] == limit) return static_cast<int>(r);
  return -1;
}

// The rows of `board` that show a marked departure.
std::vector<int> MarkedRows(const EngineHarness& rig, std::size_t board) {
  std::vector<int> marked;
  for (int r = 0; r < rig.Board(board).RowCount(); ++r)
    if (rig.Marks().IsMarked(rig.Slots(), board, rig.Board(board), r)) marked.push_back(r);
  return marked;
}

// Starts the boards at 12:05:10 and runs them a second, so that every route
// has caught up: board 0 then shows 12:10 for its 5-minute routes.
class MarksTest : public testing::Test {
 protected:
  void Start(TimeValue start = At(12, 5, 10), ClockOffset offset = 0) {
    rig.SetTime(start);
    rig.SetOffset(offset);
    rig.Fill();
    rig.Tick(10);
  }
  // Ticks until the clock (without the offset) reaches `until`.
  void RunUntil(TimeValue until) { rig.Tick((until * 1000 - rig.TimeMs()) / EngineHarness::kTickMs); }

  EngineHarness rig;
};

TEST_F(MarksTest, FollowsItsDepartureAsRowsLeaveAndEndsWithItsRow) {
  K52_TIME_ZONE("UTC");
  Start();
  const int row = RowOf(rig, kBoard0, u"12:10", u"ベネブ", u"ルーキー");
  ASSERT_GE(row, 0);
  ASSERT_EQ(rig.Mark(kBoard0, row), DepartureMarks::Change::kMarked);
  // Minute by minute the 1-minute routes' rows leave the top and new rows
  // come in below; the mark stays on the one row of its departure.
  std::set<int> places{row};
  for (int minute = 6; minute <= 9; ++minute) {
    RunUntil(At(12, minute, 5));
    const int now = RowOf(rig, kBoard0, u"12:10", u"ベネブ", u"ルーキー");
    ASSERT_GE(now, 0) << "12:" << minute;
    EXPECT_EQ(MarkedRows(rig, kBoard0), std::vector<int>{now}) << "12:" << minute;
    places.insert(now);
  }
  EXPECT_GT(places.size(), 1u) << "the departure's row moved";
  // At 12:10 the board's six 12:10 rows leave one per tick.
  RunUntil(At(12, 10, 0));
  ASSERT_FALSE(rig.Marks().Empty());
  int ticks = 0;
  while (!rig.Marks().Empty() && ticks < 20) {
    rig.Tick();
    ++ticks;
    if (!rig.Marks().Empty()) {
      EXPECT_GE(RowOf(rig, kBoard0, u"12:10", u"ベネブ", u"ルーキー"), 0) << "the mark outlives its row";
    }
  }
  EXPECT_TRUE(rig.Marks().Empty()) << "the mark ends with its row";
  EXPECT_LE(ticks, 6);
  EXPECT_EQ(RowOf(rig, kBoard0, u"12:10", u"ベネブ", u"ルーキー"), -1);
  EXPECT_TRUE(MarkedRows(rig, kBoard0).empty());
}

struct AlertCase {
  const char* name;
  int lead;
  ClockOffset offset;                 // at the start
  std::optional<TimeValue> changeAt;  // system time of an offset change
  ClockOffset changedOffset;
  TimeValue expectedAt;  // system time of the one alert
  TimeValue secondsLeft;
  const char16_t* body;
};

void PrintTo(const AlertCase& c, std::ostream* os) { *os << c.name; }

class AlertTest : public MarksTest, public testing::WithParamInterface<AlertCase> {};

// One mark on board 0's 12:10 departure of ベネブ (ルーキー), made at
// 12:05:11 corrected; the clock then runs to 12:12.
TEST_P(AlertTest, RaisesOneAlertAtTheDepartureLessTheLead) {
  K52_TIME_ZONE("UTC");
  const AlertCase& c = GetParam();
  Start(At(12, 5, 10) - c.offset, c.offset);
  rig.SetAlertLead(c.lead);
  ASSERT_EQ(rig.Mark(kBoard0, RowOf(rig, kBoard0, u"12:10", u"ベネブ", u"ルーキー")), DepartureMarks::Change::kMarked);
  std::vector<std::pair<std::int64_t, DepartureAlert>> alerts;
  for (DepartureAlert& a : rig.TakeAlerts()) alerts.emplace_back(rig.TimeMs(), a);
  while (rig.TimeMs() < At(12, 12, 0) * 1000) {
    if (c.changeAt && rig.TimeMs() == *c.changeAt * 1000) rig.SetOffset(c.changedOffset);
    const std::int64_t tickAt = rig.TimeMs();
    rig.Tick();
    for (DepartureAlert& a : rig.TakeAlerts()) alerts.emplace_back(tickAt, a);
  }
  ASSERT_EQ(alerts.size(), 1u);
  // The alert comes on the first tick of its second, or at the mark itself.
  EXPECT_EQ(alerts[0].first, c.expectedAt * 1000);
  const DepartureAlert& a = alerts[0].second;
  EXPECT_EQ(a.board, kBoard0);
  EXPECT_EQ(a.slot, 3u);
  EXPECT_EQ(a.departure, At(12, 10, 0));
  EXPECT_EQ(a.secondsLeft, c.secondsLeft);
  EXPECT_EQ(a.title, u"ポインドラ宇宙港 12:10 発 ベネブ行き");
  EXPECT_EQ(a.body, c.body);
}

INSTANTIATE_TEST_SUITE_P(
    Leads, AlertTest,
    testing::Values(
        AlertCase{"OneMinute", 60, 0, std::nullopt, 0, At(12, 9, 0), 60, u"あと 60 秒 (制限: ルーキー)"},
        AlertCase{"HalfAMinute", 30, 0, std::nullopt, 0, At(12, 9, 30), 30, u"あと 30 秒 (制限: ルーキー)"},
        AlertCase{"FiveMinutesMarkedLateIsAtOnce", 300, 0, std::nullopt, 0, At(12, 5, 11), 289,
                  u"あと 289 秒 (制限: ルーキー)"},
        AlertCase{"ZeroLeadAtTheDeparture", 0, 0, std::nullopt, 0, At(12, 10, 0), 0, u"あと 0 秒 (制限: ルーキー)"},
        // The same departure seen with 100 s of offset: the system clock is 100 s behind.
        AlertCase{"WithAnOffset", 60, 100, std::nullopt, 0, At(12, 9, 0) - 100, 60, u"あと 60 秒 (制限: ルーキー)"},
        // Raised by 40 s at 12:07: the corrected clock jumps, the alert comes 40 s sooner.
        AlertCase{"RaisedOffsetBringsItEarlier", 60, 0, At(12, 7, 0), 40, At(12, 9, 0) - 40, 60,
                  u"あと 60 秒 (制限: ルーキー)"},
        // Raised across the alert's moment: it comes at once with what is left.
        AlertCase{"RaisedPastTheLead", 60, 0, At(12, 8, 30), 45, At(12, 8, 30), 45, u"あと 45 秒 (制限: ルーキー)"},
        // Lowered just after the alert: the clock goes back before it, and
        // reaches it again, but the departure is not announced twice.
        AlertCase{"LoweredAfterTheAlertNeverTwice", 60, 100, At(12, 9, 0) - 90, 0, At(12, 9, 0) - 100, 60,
                  u"あと 60 秒 (制限: ルーキー)"}),
    [](const testing::TestParamInfo<AlertCase>& info) { return std::string(info.param.name); });

TEST_F(MarksTest, MarksOnTwoBoardsAlertEachAtItsOwnTime) {
  K52_TIME_ZONE("UTC");
  Start();
  // Board 2's 1-minute route to ポイーン, and board 0's 5-minute ベネブ (軍曹).
  ASSERT_EQ(rig.Mark(kBoard2, RowOf(rig, kBoard2, u"12:07", u"ポイーン", u"ルーキー")),
            DepartureMarks::Change::kMarked);
  ASSERT_EQ(rig.Mark(kBoard0, RowOf(rig, kBoard0, u"12:10", u"ベネブ", u"軍曹")), DepartureMarks::Change::kMarked);
  EXPECT_EQ(MarkedRows(rig, kBoard2).size(), 1u);
  EXPECT_EQ(MarkedRows(rig, kBoard0).size(), 1u);
  EXPECT_TRUE(MarkedRows(rig, 1).empty());
  std::vector<std::pair<std::int64_t, std::u16string>> alerts;
  while (rig.TimeMs() < At(12, 11, 0) * 1000) {
    const std::int64_t tickAt = rig.TimeMs();
    rig.Tick();
    for (const DepartureAlert& a : rig.TakeAlerts()) alerts.emplace_back(tickAt, a.title + u" / " + a.body);
  }
  const std::vector<std::pair<std::int64_t, std::u16string>> expected = {
      {At(12, 6, 0) * 1000, u"ソロネッツ宇宙港 12:07 発 ポイーン行き / あと 60 秒 (制限: ルーキー)"},
      {At(12, 9, 0) * 1000, u"ポインドラ宇宙港 12:10 発 ベネブ行き / あと 60 秒 (制限: 軍曹)"},
  };
  EXPECT_EQ(alerts, expected);
  EXPECT_TRUE(rig.Marks().Empty()) << "both departed";
}

TEST_F(MarksTest, ASecondToggleUnmarksAndRowsWithoutARouteAreLeftAlone) {
  K52_TIME_ZONE("UTC");
  Start();
  DepartureMarks marks;
  MemoryBoard board;
  const auto put = [&](std::u16string_view time, std::u16string_view destination, std::u16string_view limit) {
    const int at = board.InsertRow(time);
    board.SetRowText(at, 1, destination);
    board.SetRowText(at, 2, limit);
  };
  // Each new row goes before the equal ones: bottom to top.
  put(u"12:10", u"ゲルニア", u"軍曹");    // no route of board 0
  put(u"12:10", u"ベネブ", u"ルーキー");  // listed twice after a lowered offset
  put(u"12:10", u"ベネブ", u"ルーキー");
  ASSERT_EQ(board.RowText(2, 1), u"ゲルニア");
  const TimeValue now = At(12, 5, 20);
  EXPECT_EQ(marks.Toggle(rig.Slots(), kBoard0, board, 0, now), DepartureMarks::Change::kMarked);
  EXPECT_TRUE(marks.IsMarked(rig.Slots(), kBoard0, board, 1)) << "the same departure";
  EXPECT_FALSE(marks.IsMarked(rig.Slots(), kBoard0, board, 2));
  EXPECT_FALSE(marks.IsMarked(rig.Slots(), 1, board, 0)) << "another board";
  EXPECT_EQ(marks.Toggle(rig.Slots(), kBoard0, board, 2, now), DepartureMarks::Change::kNone);
  EXPECT_EQ(marks.Toggle(rig.Slots(), kBoard0, board, 3, now), DepartureMarks::Change::kNone) << "no such row";
  EXPECT_EQ(marks.Toggle(rig.Slots(), kBoard0, board, -1, now), DepartureMarks::Change::kNone);
  EXPECT_EQ(marks.Marks().size(), 1u);
  EXPECT_EQ(marks.Toggle(rig.Slots(), kBoard0, board, 1, now), DepartureMarks::Change::kUnmarked);
  EXPECT_TRUE(marks.Empty());
  EXPECT_FALSE(marks.IsMarked(rig.Slots(), kBoard0, board, 0));
}

struct MinuteCase {
  const char* zone;
  TimeValue corrected;
  const char16_t* text;
  std::optional<TimeValue> expected;
};

TEST(DepartureMinute, IsTheNearestMinuteThatTheTextNames) {
  const MinuteCase cases[] = {
      {"UTC", 1797595230 /* 12:00:30 */, u"12:03", 1797595380},
      {"UTC", 1797595230, u"12:00", 1797595200},
      {"UTC", 1797595230, u"11:59", 1797595140},
      // After midnight is the next day, before it the same one.
      {"UTC", 1797638280 /* 23:58:00 */, u"00:05", 1797638700},
      {"UTC", 1797638700 /* 00:05:00 */, u"23:58", 1797638280},
      {"Asia/Tokyo", 1797595230 /* 21:00:30 */, u"21:10", 1797595800},
      // 2026-03-29 01:58 CET: the clocks go from 02:00 to 03:00, so 03:05 is
      // seven minutes on.
      {"Europe/Berlin", 1774745880, u"03:05", 1774746300},
      {"UTC", 1797595230, u"", std::nullopt},
      {"UTC", 1797595230, u"1:05", std::nullopt},
      {"UTC", 1797595230, u"24:00", std::nullopt},
      {"UTC", 1797595230, u"12-03", std::nullopt},
      {"UTC", -5, u"12:03", std::nullopt},
  };
  for (const MinuteCase& c : cases) {
    const test::ScopedTimeZone zone(c.zone);
    if (!zone.Active()) continue;
    EXPECT_EQ(DepartureMinute(c.text, c.corrected), c.expected)
        << c.zone << " " << c.corrected << " "
        << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
  }
}

TEST(AlertLead, HostileValuesFallBackToOneMinute) {
  const std::pair<std::int64_t, int> cases[] = {
      {-1, 60}, {0, 0}, {30, 30}, {300, 300}, {600, 600}, {601, 60}, {-2147483648LL, 60}, {4294967296LL, 60}};
  for (const auto& [read, lead] : cases) EXPECT_EQ(SaneAlertLead(read), lead) << read;
}

}  // namespace
}  // namespace k52

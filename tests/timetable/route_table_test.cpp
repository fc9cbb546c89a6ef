/*
 * Checks the loaded route table slot by slot, then through the rows that a running engine shows on
 * each board. RowsOf expands the expected routes and times into the same multiset form as the rows
 * read from a board, so order is ignored while a missing, extra or repeated row fails. The
 * remaining tests cover the extra integer and what setting a slot changes, keeps and copies.
 */
#include "timetable/route_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/scoped_time_zone.h"
#include "timetable/engine_harness.h"

namespace k52 {
namespace {

TEST(RouteTable, LoadsFortyOneSlotsAndLeavesElevenEmpty) {
  RouteSlots slots;
  LoadRouteTable(slots);
  int enabled = 0;
  // Slots are grouped by board, so slot 11 falls to board 1, which therefore counts five routes
  // where the others have six.
  std::array<int, kBoardCount> perBoard{};
  for (std::size_t s = 0; s < kSlotCount; ++s) {
    if (!slots[s].m_bEnabled) continue;
    ++enabled;
    ++perBoard[s / kSlotsPerBoard];
    // -2 equals neither a clock minute nor the -1 of a failed conversion, so a route's first probe
    // is not taken for a repeat.
    EXPECT_EQ(slots[s].m_nLastMinute, -2) << s;
    EXPECT_EQ(slots[s].m_nAhead, 0) << s;
    EXPECT_TRUE(slots[s].m_nInterval == 1 || slots[s].m_nInterval == 5 || slots[s].m_nInterval == 10) << s;
    EXPECT_FALSE(slots[s].m_strDestination.empty()) << s;
    EXPECT_FALSE(slots[s].m_strLimit.empty()) << s;
  }
  EXPECT_EQ(enabled, 41);
  EXPECT_EQ(perBoard, (std::array<int, kBoardCount>{6, 5, 6, 6, 6, 6, 6}));
  const CShuttle& eleven = slots[11];
  EXPECT_FALSE(eleven.m_bEnabled);
  EXPECT_EQ(eleven.m_nInterval, 0);
  EXPECT_TRUE(eleven.m_strDestination.empty());
  EXPECT_TRUE(eleven.m_strLimit.empty());
}

using Texts = std::vector<std::u16string>;

// What a settled board shows during a departure minute D for a route of
// interval I: D+I, D+2I and D+3I. Here D is 12:40, which every interval divides.
const Texts kEveryMinute{u"12:41", u"12:42", u"12:43"};
const Texts kEveryFive{u"12:45", u"12:50", u"12:55"};
const Texts kEveryTen{u"12:50", u"13:00", u"13:10"};

// The limit is part of a route's identity: one destination can appear twice on a board with
// different limits.
struct Departures {
  std::u16string destination, limit;
  Texts times;
};

using Shown = std::multiset<std::tuple<std::u16string, std::u16string, std::u16string>>;

Shown RowsOf(const std::vector<Departures>& routes) {
  Shown rows;
  for (const auto& r : routes)
    for (const auto& t : r.times) rows.emplace(t, r.destination, r.limit);
  return rows;
}

// Every board as a traveller reads it, started at 12:00:30 Tokyo time and
// looked at 40 minutes on, when the 12:40 rows have left.
TEST(RouteTable, EachBoardShowsItsRoutesAtTheirIntervals) {
  K52_TIME_ZONE("Asia/Tokyo");
  EngineHarness engine(test::LocalTimeValue(2026, 12, 18, 12, 0, 30));
  engine.Fill();
  // This ends at 12:40:30. At most six rows of a board are due at 12:40 and they leave one per
  // tick, so half a minute is ample.
  engine.Tick(40 * 600);
  ASSERT_EQ(FormatLocalTime(engine.Corrected(), kClockPattern), u"12:40:30");

  // Boards 0 to 5 end with the same four routes.
  const std::vector<Departures> shared = {{u"バルチャー", u"ルーキー", kEveryFive},
                                          {u"ベネブ", u"ルーキー", kEveryFive},
                                          {u"ベネブ", u"軍曹", kEveryFive},
                                          {u"シャーオック", u"ルーキー", kEveryTen}};
  struct BoardCase {
    std::vector<Departures> own;
    bool withShared;
  };
  // Entries are in board order; the last board has six routes of its own instead of the shared
  // four.
  const BoardCase boards[kBoardCount] = {
      {{{u"ゲルニア", u"ルーキー", kEveryMinute}, {u"ガルド", u"ルーキー", kEveryMinute}}, true},
      {{{u"デゴ", u"一等兵", kEveryFive}}, true},
      {{{u"ポイーン", u"ルーキー", kEveryMinute}, {u"ガルド", u"上等兵", kEveryFive}}, true},
      {{{u"ポイーン", u"ルーキー", kEveryMinute}, {u"デゴ", u"一等兵", kEveryTen}}, true},
      {{{u"ポイーン", u"ルーキー", kEveryMinute}, {u"ゲルニア", u"兵長", kEveryFive}}, true},
      {{{u"ポイーン", u"軍曹", kEveryTen}, {u"ゲルニア", u"一等兵", kEveryTen}}, true},
      {{{u"ポイーン", u"ルーキー", kEveryFive},
        {u"ゲルニア", u"ルーキー", kEveryFive},
        {u"ガルド", u"ルーキー", kEveryFive},
        {u"デゴ", u"軍曹", kEveryFive},
        {u"バルチャー", u"ルーキー", kEveryFive},
        {u"シャーオック", u"ルーキー", kEveryTen}},
       false},
  };
  for (std::size_t b = 0; b < kBoardCount; ++b) {
    Shown shown;
    for (const auto& row : engine.Rows(b)) shown.emplace(row[0], row[1], row[2]);
    std::vector<Departures> routes = boards[b].own;
    if (boards[b].withShared) routes.insert(routes.end(), shared.begin(), shared.end());
    EXPECT_EQ(shown, RowsOf(routes)) << "board " << b;
  }
}

// The extra integer rides with its route and nothing shown depends on it.
TEST(RouteTable, TheExtraIntegerIsCarriedAndChangesNothingShown) {
  K52_TIME_ZONE("UTC");
  EngineHarness loaded(test::LocalTimeValue(2026, 12, 18, 12, 0, 30));
  EXPECT_EQ(loaded.Slots()[0].m_nExtra, 300);
  EXPECT_EQ(loaded.Slots()[4].m_nExtra, 3000);

  EngineHarness changed(test::LocalTimeValue(2026, 12, 18, 12, 0, 30));
  // Changed before the fill, so both the fill and the twenty minutes of ticks run with the altered
  // value; the two engines are otherwise set up alike.
  for (CShuttle& slot : changed.Slots()) slot.m_nExtra = -7;
  for (EngineHarness* engine : {&loaded, &changed}) {
    engine->Fill();
    engine->Tick(20 * 600);
  }
  EXPECT_EQ(loaded.Rows(), changed.Rows());
}

TEST(RouteTable, SetKeepsTheLookAheadAndOwnsItsTexts) {
  CShuttle slot;
  slot.m_nAhead = 3;
  slot.m_nLastMinute = 17;
  {
    std::u16string destination = u"デゴ";
    // Set enables the slot and resets the last minute from 17 to -2, so the new route's first
    // minute cannot pass for a repeat, but it leaves m_nAhead at 3.
    slot.Set(5, 7, destination, u"軍曹");
    // Changing the source string and then leaving its scope shows that the slot holds its own
    // copy, not a view of the caller's text.
    destination = u"changed";
  }
  EXPECT_EQ(slot.m_nAhead, 3);
  EXPECT_EQ(slot.m_nLastMinute, -2);
  EXPECT_TRUE(slot.m_bEnabled);
  EXPECT_EQ(slot.m_strDestination, u"デゴ");
  EXPECT_EQ(slot.m_nExtra, 7);
}

}  // namespace
}  // namespace k52

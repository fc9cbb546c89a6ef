#include "timetable/route_table.h"

#include <gtest/gtest.h>

namespace k52 {
namespace {

TEST(RouteTable, LoadsFortyOneSlotsAndLeavesElevenEmpty) {
  RouteSlots slots;
  LoadRouteTable(slots);
  int enabled = 0;
  std::array<int, kBoardCount> perBoard{};
  for (std::size_t s = 0; s < kSlotCount; ++s) {
    if (!slots[s].m_bEnabled) continue;
    ++enabled;
    ++perBoard[s / kSlotsPerBoard];
    EXPECT_EQ(slots[s].m_nLastMinute, -2) << s;
    EXPECT_EQ(slots[s].m_nAhead, 0) << s;
    EXPECT_TRUE(slots[s].m_nInterval == 1 || slots[s].m_nInterval == 5 ||
                slots[s].m_nInterval == 10) << s;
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

struct SlotCase {
  std::size_t slot;
  int interval, extra;
  std::u16string destination, limit;
};

TEST(RouteTable, SampledRoutesMatchTheTimetable) {
  RouteSlots slots;
  LoadRouteTable(slots);
  const SlotCase cases[] = {
      {0, 1, 300, u"ゲルニア", u"ルーキー"},   {4, 5, 3000, u"ベネブ", u"軍曹"},
      {5, 10, 20, u"シャーオック", u"ルーキー"}, {6, 5, 1200, u"デゴ", u"一等兵"},
      {13, 5, 500, u"ガルド", u"上等兵"},       {19, 10, 300, u"デゴ", u"一等兵"},
      {25, 5, 500, u"ゲルニア", u"兵長"},       {30, 10, 1200, u"ポイーン", u"軍曹"},
      {31, 10, 600, u"ゲルニア", u"一等兵"},    {39, 5, 3000, u"デゴ", u"軍曹"},
      {41, 10, 20, u"シャーオック", u"ルーキー"},
  };
  for (const auto& c : cases) {
    const CShuttle& s = slots[c.slot];
    EXPECT_EQ(s.m_nInterval, c.interval) << c.slot;
    EXPECT_EQ(s.m_nExtra, c.extra) << c.slot;
    EXPECT_EQ(s.m_strDestination, c.destination) << c.slot;
    EXPECT_EQ(s.m_strLimit, c.limit) << c.slot;
  }
}

TEST(RouteTable, SetKeepsTheLookAheadAndOwnsItsTexts) {
  CShuttle slot;
  slot.m_nAhead = 3;
  slot.m_nLastMinute = 17;
  {
    std::u16string destination = u"デゴ";
    slot.Set(5, 7, destination, u"軍曹");
    destination = u"changed";
  }
  EXPECT_EQ(slot.m_nAhead, 3);
  EXPECT_EQ(slot.m_nLastMinute, -2);
  EXPECT_TRUE(slot.m_bEnabled);
  EXPECT_EQ(slot.m_strDestination, u"デゴ");
  EXPECT_EQ(slot.m_nExtra, 7);
}

TEST(RouteTable, BoardNames) {
  EXPECT_EQ(kBoards[0].spaceport, u"ポインドラ宇宙港");
  EXPECT_EQ(kBoards[4].spaceport, u"クロゴケ宇宙港");
  EXPECT_EQ(kBoards[4].planet, u"ガルド");
  EXPECT_EQ(kBoards[6].spaceport, u"ヤースル宇宙港");
  EXPECT_EQ(kBoards[6].planet, u"ベネブ");
}

}  // namespace
}  // namespace k52

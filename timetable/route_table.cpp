/*
 * Holds the timetable as constant data, checks it while compiling and copies it into the route
 * slots. The checks matter because neither CShuttle::Set nor the engine validates a route: a bad
 * slot number or interval has to be stopped here.
 */
#include "timetable/route_table.h"

#include <algorithm>

namespace k52 {
namespace {

using namespace planet;
constexpr std::u16string_view kVulture = u"バルチャー";
constexpr std::u16string_view kShaook = u"シャーオック";

constexpr std::u16string_view kRookie = u"ルーキー";
constexpr std::u16string_view kPrivate = u"一等兵";
constexpr std::u16string_view kPfc = u"上等兵";
constexpr std::u16string_view kLanceCorporal = u"兵長";
constexpr std::u16string_view kSergeant = u"軍曹";

// Each entry gives slot, interval in minutes, extra, destination and restriction. The slot number
// fixes the board: slot 13 is board 13 / 6 = 2, position 13 % 6 = 1.
constexpr std::array<Route, 41> kRouteData{{
    {0, 1, 300, kGernia, kRookie},
    {1, 1, 300, kGald, kRookie},
    {2, 5, 10, kVulture, kRookie},
    {3, 5, 20, kBeneb, kRookie},
    {4, 5, 3000, kBeneb, kSergeant},
    {5, 10, 20, kShaook, kRookie},
    {6, 5, 1200, kDego, kPrivate},
    {7, 5, 10, kVulture, kRookie},
    {8, 5, 20, kBeneb, kRookie},
    {9, 5, 3000, kBeneb, kSergeant},
    {10, 10, 20, kShaook, kRookie},
    {12, 1, 300, kPoin, kRookie},
    {13, 5, 500, kGald, kPfc},
    {14, 5, 10, kVulture, kRookie},
    {15, 5, 20, kBeneb, kRookie},
    {16, 5, 3000, kBeneb, kSergeant},
    {17, 10, 20, kShaook, kRookie},
    {18, 1, 300, kPoin, kRookie},
    {19, 10, 300, kDego, kPrivate},
    {20, 5, 10, kVulture, kRookie},
    {21, 5, 20, kBeneb, kRookie},
    {22, 5, 3000, kBeneb, kSergeant},
    {23, 10, 20, kShaook, kRookie},
    {24, 1, 300, kPoin, kRookie},
    {25, 5, 500, kGernia, kLanceCorporal},
    {26, 5, 10, kVulture, kRookie},
    {27, 5, 20, kBeneb, kRookie},
    {28, 5, 3000, kBeneb, kSergeant},
    {29, 10, 20, kShaook, kRookie},
    {30, 10, 1200, kPoin, kSergeant},
    {31, 10, 600, kGernia, kPrivate},
    {32, 5, 10, kVulture, kRookie},
    {33, 5, 20, kBeneb, kRookie},
    {34, 5, 3000, kBeneb, kSergeant},
    {35, 10, 20, kShaook, kRookie},
    {36, 5, 3000, kPoin, kRookie},
    {37, 5, 3000, kGernia, kRookie},
    {38, 5, 3000, kGald, kRookie},
    {39, 5, 3000, kDego, kSergeant},
    {40, 5, 10, kVulture, kRookie},
    {41, 10, 20, kShaook, kRookie},
}};

// Strict ascent also rules out duplicates, so 41 entries below 42 without 11 fill every other slot
// exactly once.
constexpr bool SlotsAscendWithoutEleven() {
  for (std::size_t i = 0; i < kRouteData.size(); ++i) {
    if (kRouteData[i].slot >= kSlotCount || kRouteData[i].slot == 11) return false;
    if (i > 0 && kRouteData[i].slot <= kRouteData[i - 1].slot) return false;
  }
  return true;
}
static_assert(SlotsAscendWithoutEleven(), "route slots ascend, fit 42 and leave slot 11 out");
// Departures are found by minute % interval, which restarts each hour. An interval of 5 runs
// evenly from 55 to 0, but 7 would go from 56 to 0 after four minutes, and the look-ahead in
// UpdateBoards counts in whole intervals.
static_assert(std::all_of(kRouteData.begin(), kRouteData.end(),
                          [](const Route& r) { return r.interval == 1 || r.interval == 5 || r.interval == 10; }),
              "every interval divides 60");

}  // namespace

const std::array<Route, 41> kRoutes = kRouteData;

void LoadRouteTable(RouteSlots& slots) {
  // Set leaves m_nAhead alone, so slots that already have two or more listed would get nothing
  // from a later FillBoards. Slot 11 is not touched and stays disabled.
  for (const Route& r : kRoutes) slots[r.slot].Set(r.interval, r.extra, r.destination, r.limit);
}

}  // namespace k52

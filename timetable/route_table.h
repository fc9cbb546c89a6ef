#pragma once
// The built-in timetable: seven boards of six route slots each, 41 of them
// configured (slot 11, board 1 position 5, stays empty).

#include <array>
#include <cstddef>
#include <string_view>

#include "timetable/shuttle.h"

namespace k52 {

inline constexpr std::size_t kBoardCount = 7;
inline constexpr std::size_t kSlotsPerBoard = 6;
inline constexpr std::size_t kSlotCount = kBoardCount * kSlotsPerBoard;

using RouteSlots = std::array<CShuttle, kSlotCount>;

struct Route {
  std::size_t slot;
  std::int32_t interval;
  std::int32_t extra;
  std::u16string_view destination;
  std::u16string_view limit;
};

struct BoardInfo {
  std::u16string_view spaceport;
  std::u16string_view planet;
};

// The five planets, which are also destinations.
namespace planet {
inline constexpr std::u16string_view kPoin = u"ポイーン";
inline constexpr std::u16string_view kGernia = u"ゲルニア";
inline constexpr std::u16string_view kGald = u"ガルド";
inline constexpr std::u16string_view kDego = u"デゴ";
inline constexpr std::u16string_view kBeneb = u"ベネブ";
}  // namespace planet

// The boards in board order, each a spaceport of its planet. The main
// dialog's template names them too; ui/ checks at compile time that both agree.
inline constexpr std::array<BoardInfo, kBoardCount> kBoards{{
    {u"ポインドラ宇宙港", planet::kPoin},
    {u"ポンジャバ宇宙港", planet::kPoin},
    {u"ソロネッツ宇宙港", planet::kGernia},
    {u"アクリル宇宙港", planet::kGernia},
    {u"クロゴケ宇宙港", planet::kGald},
    {u"ルボノス宇宙港", planet::kDego},
    {u"ヤースル宇宙港", planet::kBeneb},
}};

extern const std::array<Route, 41> kRoutes;

// Configures the slots of kRoutes, in ascending slot order, on fresh slots.
void LoadRouteTable(RouteSlots& slots);

}  // namespace k52

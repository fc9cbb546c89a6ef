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

extern const std::array<Route, 41> kRoutes;
extern const std::array<BoardInfo, kBoardCount> kBoards;

// Configures the slots of kRoutes, in ascending slot order, on fresh slots.
void LoadRouteTable(RouteSlots& slots);

}  // namespace k52

#pragma once
// The departure board engine: the start-up fill and the update of one tick.
// It works on the 42 route slots and on seven boards; it trusts its callers.

#include <array>

#include "timetable/board.h"
#include "timetable/clock.h"
#include "timetable/route_table.h"

namespace k52 {

using Boards = std::array<Board*, kBoardCount>;

// Start-up fill on empty boards: per slot one reading of `clock`, then ten
// probes one minute apart, listing while the slot has fewer than two rows out.
// Removes nothing.
void FillBoards(RouteSlots& slots, const Boards& boards, Clock& clock, OffsetSource& offset);

// One tick at corrected clock `corrected`: at most one due row leaves the top
// of each board, then every slot lists at most one departure of its look-ahead.
void UpdateBoards(RouteSlots& slots, const Boards& boards, TimeValue corrected);

}  // namespace k52

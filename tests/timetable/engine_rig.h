#pragma once
// Seven in-memory boards, the loaded route table and a simulated clock, ticked
// as the window's 100 ms timer ticks them.

#include <array>
#include <string>
#include <vector>

#include "timetable/engine.h"
#include "timetable/memory_board.h"
#include "timetable/simulated_clock.h"

namespace k52::testing {

class EngineRig {
 public:
  EngineRig() {
    for (std::size_t b = 0; b < kBoardCount; ++b) pointers[b] = &boards[b];
    LoadRouteTable(slots);
  }

  void Fill() { FillBoards(slots, pointers, clock, offset); }
  TimeValue Corrected() { return CorrectedClock(clock.Now(), offset.Offset()); }
  void Tick(int count = 1) {
    for (int i = 0; i < count; ++i) {
      UpdateBoards(slots, pointers, Corrected());
      clock.AdvanceMs(100);
    }
  }

  // Time texts of one route's rows, top to bottom.
  std::vector<std::u16string> RouteTexts(std::size_t slot) const {
    const CShuttle& s = slots[slot];
    std::vector<std::u16string> texts;
    for (const auto& row : boards[slot / kSlotsPerBoard].Rows()) {
      if (row[1] == s.m_strDestination && row[2] == s.m_strLimit) texts.push_back(row[0]);
    }
    return texts;
  }

  // How many rows of a board carry this time text.
  int CountText(std::size_t board, std::u16string_view text) const {
    int n = 0;
    for (const auto& row : boards[board].Rows()) n += row[0] == text;
    return n;
  }

  RouteSlots slots;
  std::array<MemoryBoard, kBoardCount> boards;
  Boards pointers{};
  SimulatedClock clock;
  FixedOffset offset;
};

using Texts = std::vector<std::u16string>;

}  // namespace k52::testing

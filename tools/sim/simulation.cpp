/*
 * Runs the engine on boards, slots and a clock that it owns; the constructor must link the boards
 * before any fill.
 */
#include "tools/sim/simulation.h"

namespace k52::sim {

Simulation::Simulation() {
  for (std::size_t b = 0; b < kBoardCount; ++b) m_boardPointers[b] = &m_boards[b];
  LoadRouteTable(m_slots);
}

void Simulation::Fill() { FillBoards(m_slots, m_boardPointers, m_clock, m_offset); }

void Simulation::Tick() {
  // Updated before the clock moves, so the first tick sees the time that was set.
  UpdateBoards(m_slots, m_boardPointers, Corrected());
  m_clock.AdvanceMs(kTickMs);
}

}  // namespace k52::sim

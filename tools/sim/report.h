#pragma once
// What the driver prints of a simulation: one JSON line for scripts, or a
// table under the spaceport and planet names for people.

#include <ostream>

#include "timetable/engine_harness.h"

namespace k52::sim {

// {"clock":"..","boards":[[[time,destination,restriction],...],...],"slots":[[last,ahead],...]}
void WriteJson(EngineHarness& simulation, std::ostream& out);

void WriteTable(EngineHarness& simulation, ClockOffset offset, std::ostream& out);

}  // namespace k52::sim

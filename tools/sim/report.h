#pragma once
// What the driver prints of a simulation: one JSON line for scripts, or a
// table under the spaceport and planet names for people.

#include <ostream>

#include "tools/sim/simulation.h"

namespace k52::sim {

// {"clock":"..","boards":[[[time,destination,restriction],...],...],"slots":[[last,ahead],...]}
void WriteJson(Simulation& simulation, std::ostream& out);

void WriteTable(Simulation& simulation, ClockOffset offset, std::ostream& out);

}  // namespace k52::sim

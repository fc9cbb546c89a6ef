#pragma once
// What the driver prints of a simulation: one JSON line for scripts, or a
// table under the spaceport and planet names for people.

#include <ostream>

#include "timetable/engine_harness.h"

namespace k52::sim {

// {"clock":"..","boards":[[[time,destination,restriction],...],...],"slots":[[last,ahead],...]
// without the closing brace, which the caller writes after any further key.
void WriteJson(EngineHarness& simulation, std::ostream& out);
// ,"marks":{"lead":seconds,"marked":[[board,slot,time,departure,alerted],...],
//  "alerts":[[board,slot,time,secondsLeft,title,body],...]}: the marked
// departures, and the alerts raised since the last call, which it takes.
void WriteMarksKey(EngineHarness& simulation, std::ostream& out);

void WriteTable(EngineHarness& simulation, ClockOffset offset, std::ostream& out);

}  // namespace k52::sim

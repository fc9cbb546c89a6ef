#pragma once
// "YYYY-MM-DD HH:MM:SS" as a local time under TZ.

#include <string>
#include <string_view>
#include <variant>

#include "timetable/time_text.h"

namespace k52::sim {

// The time value of a local date and time, or a message saying why there is
// none (malformed, impossible, or skipped by a daylight-saving change).
std::variant<TimeValue, std::string> ParseLocalDateTime(std::string_view text);

}  // namespace k52::sim

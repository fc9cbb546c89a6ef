#pragma once
// The driver's script: one command a line, read from a stream.
//   time T      set the clock to T whole seconds since 1970 (-10^12 to 10^12)
//   offset N    set the clock offset (0 to 500)
//   fill        the start-up fill at the current clock
//   tick [N]    N ticks of 100 ms (default 1, 0 to 10^9)
//   mark B R    mark the departure in row R of board B (0 to 6)
//   unmark B R  take the mark off it
//   lead S      the alerts' lead time, 0 to 600 seconds (60 at first)
//   print       one line of JSON with the clock, the boards and the slots;
//               once marks were used, their key last
// Blank lines and lines starting with '#' are ignored.

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string_view>

namespace k52::sim {

// Runs the script; 0 at its end, 2 after a malformed line (reported on `err`
// with its line number, after whatever was printed before it), 1 where `in`
// cannot be read or `out` written (reported on `err` as standard input or
// output, which is what the driver gives it).
int RunScript(std::istream& in, std::ostream& out, std::ostream& err);

// `status` once `out` is flushed; 1 where it could not be written, reported
// on `err` as standard output with the reason that errno gives (clear errno
// before writing what this flushes).
int Flushed(std::ostream& out, std::ostream& err, int status);

// An optional '-' and decimal digits, nothing else, within [low, high].
std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t low, std::int64_t high);

}  // namespace k52::sim

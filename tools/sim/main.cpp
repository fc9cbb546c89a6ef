// k52shuttle-sim: the departure boards without a window, against a scripted
// clock, or opened at a chosen local moment.

#include <cerrno>
#include <iostream>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#endif

#include "res/version/version.h"
#include "timetable/engine_harness.h"
#include "tools/sim/local_date.h"
#include "tools/sim/report.h"
#include "tools/sim/script.h"

namespace {

// The limits in this text are written out by hand; they repeat the checks in RunAt and RunScript
// and have to change along with them.
constexpr std::string_view kHelp = R"(Usage:
  k52shuttle-sim < SCRIPT
  k52shuttle-sim --at "YYYY-MM-DD HH:MM:SS" [--offset N] [--for SECONDS]
  k52shuttle-sim --version

The first form runs a script from standard input, one command a line:
  time T      set the system clock to T whole seconds since 1970-01-01 00:00:00 UTC
              (an integer from -10^12 to 10^12); before any "time" it is 0
  offset N    set the clock offset, 0 to 500 seconds (initially 0)
  fill        the start-up fill at the current clock; the clock does not move
  tick [N]    N ticks (default 1, up to 10^9): each updates the boards at the
              current clock plus the offset, then moves the clock on 100 ms
  mark B R    mark the departure in row R (from 0, top) of board B (0 to 6); one
              already nearer than the lead time raises its alert at once
  unmark B R  take the mark off the departure in that row
  lead S      tell of a marked departure S seconds before it leaves (0 to 600,
              initially 60)
  print       write the clock, the seven boards and the 42 route slots as one JSON line;
              once a script has used mark, unmark or lead, the line ends with
              "marks": the lead, the marked departures [board,slot,time,departure,
              alerted] and the alerts raised since the last print
              [board,slot,time,seconds left,title,body]
Blank lines and lines starting with '#' are ignored. A malformed line stops the
driver with a message naming its line number, exit status 2. Input that cannot
be read, or output that cannot be written, stops it with exit status 1.

The second form opens the boards at that local moment (time zone from TZ) as the
window would, runs the 100 ms ticks for SECONDS (default 2, up to 86400) and
prints the clock and the boards as a table.
)";

// Gives 2, the status that a malformed script line gives too.
int Usage(std::string_view why) {
  std::cerr << "k52shuttle-sim: " << why << "\nTry 'k52shuttle-sim --help'.\n";
  return 2;
}

// Takes the arguments as pairs of flag and value, hence the step of two. Pairs may come in any
// order, and of a repeated flag the last one counts. Nothing is simulated until all of them have
// been accepted.
int RunAt(int argc, char** argv) {
  std::string_view at;
  std::int64_t offset = 0;
  std::int64_t seconds = 2;
  for (int i = 1; i < argc; i += 2) {
    const std::string_view flag = argv[i];
    // Tested before argv[i + 1] is made into a string_view, since argv[argc] is a null pointer. A
    // lone unknown flag is therefore told that it needs a value.
    if (i + 1 >= argc) return Usage(std::string(flag) + " needs a value");
    const std::string_view value = argv[i + 1];
    if (flag == "--at") {
      at = value;
    } else if (flag == "--offset") {
      const auto n = k52::sim::ParseInteger(value, 0, 500);
      if (!n) return Usage("--offset takes an integer from 0 to 500");
      offset = *n;
    } else if (flag == "--for") {
      const auto n = k52::sim::ParseInteger(value, 0, 86400);
      if (!n) return Usage("--for takes a whole number of seconds from 0 to 86400");
      seconds = *n;
    } else {
      return Usage("unknown option " + std::string(flag));
    }
  }
  // An empty value given to --at counts as missing as well.
  if (at.empty()) return Usage("--at is required with --offset and --for");
  const auto parsed = k52::sim::ParseLocalDateTime(at);
  if (const auto* why = std::get_if<std::string>(&parsed)) return Usage("--at: " + *why);

  k52::EngineHarness simulation;
  // Four-digit years keep the seconds below 10^12, so the product in milliseconds fits 64 bits
  // with ease.
  simulation.SetTimeMs(std::get<k52::TimeValue>(parsed) * 1000);
  // ParseInteger has held the offset to 0 to 500, so narrowing it loses nothing.
  simulation.SetOffset(static_cast<k52::ClockOffset>(offset));
  // Time and offset are set before this, because the fill works from the current clock.
  simulation.Fill();
  // Ten ticks of 100 ms make a second: the default of 2 seconds runs 20 ticks, the limit of 86400
  // runs 864000.
  simulation.Tick(seconds * 10);
  // Cleared so that Flushed does not give an error number left over from the simulation as the
  // reason for a failed write.
  errno = 0;
  k52::sim::WriteTable(simulation, static_cast<k52::ClockOffset>(offset), std::cout);
  return k52::sim::Flushed(std::cout, std::cerr, 0);
}

}  // namespace

// Help and version are answered only as the sole argument; beside others they reach RunAt, which
// knows neither. With no argument at all, standard input is run as a script.
int main(int argc, char** argv) {
#ifdef _WIN32
  // Bytes in and out as on Linux: the JSON is the same file on both, and a
  // stray Ctrl+Z in a script is a malformed line, not its end. The texts are
  // UTF-8, which a console shows only in its UTF-8 code page.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  // The console is the caller's too: its code page is given back at the end.
  struct Utf8Console {
    // The initializer runs before the constructor's body, so this holds the caller's code page and
    // not the one set on the next line.
    UINT previous = GetConsoleOutputCP();
    Utf8Console() { SetConsoleOutputCP(CP_UTF8); }
    ~Utf8Console() { SetConsoleOutputCP(previous); }
  } utf8Console;
#endif
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    errno = 0;
    std::cout << kHelp;
    return k52::sim::Flushed(std::cout, std::cerr, 0);
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    errno = 0;
    std::cout << "k52shuttle-sim (K52ShuttleNavigate) " K52_VERSION "\n";
    return k52::sim::Flushed(std::cout, std::cerr, 0);
  }
  if (argc > 1) return RunAt(argc, argv);
  // Has to come before any input or output on the standard streams, as it does on this path. The
  // script is read a byte at a time, which gains from streams that need not keep step with stdio.
  std::ios::sync_with_stdio(false);
  return k52::sim::RunScript(std::cin, std::cout, std::cerr);
}

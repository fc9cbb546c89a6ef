/*
 * Applies a script to one EngineHarness, which carries the state from command to command.
 * RunScript repeats the same round: flush, read a line, split it into words, pick the command by
 * its name and word count. The first failure ends the run with its status. Numbers pass through
 * ParseInteger, whose limits also make the later casts to narrower types lossless.
 */
#include "tools/sim/script.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "timetable/engine_harness.h"
#include "tools/sim/report.h"

namespace k52::sim {
namespace {

constexpr std::size_t kMaxLine = 4096;
// In milliseconds this is 10^15, still far inside 64 bits.
constexpr std::int64_t kMaxTime = 1'000'000'000'000;
constexpr std::int64_t kMaxTicks = 1'000'000'000;
// Only keeps the row within an int; the board's own row count is the limit that matters.
constexpr std::int64_t kMaxRow = 1'000'000;

// kEnd means that the input ended before any byte of a new line; a last line without its '\n'
// still counts as kLine.
enum class LineRead { kLine, kTooLong, kEnd, kFailed };

// Reads one line, without its '\n', into `line`. A line is known to be too
// long as soon as one byte more than kMaxLine has come that is not its end,
// however much more of it there is.
LineRead ReadLine(std::istream& in, std::string& line) {
  line.clear();
  bool any = false;
  // An int, so that the end of input stays distinct from every byte value, 0xFF included.
  for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
    any = true;
    // Tested before the length, so that a line of exactly 4096 bytes followed by '\n' is accepted.
    if (c == '\n') return LineRead::kLine;
    if (line.size() == kMaxLine) return LineRead::kTooLong;
    line.push_back(static_cast<char>(c));
  }
  // Reaching the end sets the eof and fail bits but not the bad bit, which tells a read error from
  // an ordinary end.
  if (in.bad()) return LineRead::kFailed;
  return any ? LineRead::kLine : LineRead::kEnd;
}

// Names the stream that failed, with the system's reason where it gave one.
int StreamFailed(std::ostream& err, std::string_view what) {
  err << "k52shuttle-sim: " << what;
  if (errno != 0) err << ": " << std::strerror(errno);
  err << '\n';
  return 1;
}

// The words are views into `line` and hold only until it changes. '\r' separates like a blank, so
// lines ending in "\r\n" give the same words as those ending in '\n'.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    // Blanks at the end of the line leave an empty stretch here, which is not a word.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

}  // namespace

// The scan for digits settles the form: "", "-", "+5" and "5x" are refused, while "007" gives 7. A
// number too large for 64 bits passes the scan and is then refused by the error code of
// from_chars, before the limits are compared.
std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t low, std::int64_t high) {
  const std::size_t digits = (!text.empty() && text[0] == '-') ? 1 : 0;
  if (text.size() == digits) return std::nullopt;
  for (std::size_t i = digits; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

int Flushed(std::ostream& out, std::ostream& err, int status) {
  // flush() returns the stream, whose state also remembers an earlier failed write, so the writers
  // need not check each of theirs.
  return out.flush() ? status : StreamFailed(err, "cannot write standard output");
}

int RunScript(std::istream& in, std::ostream& out, std::ostream& err) {
  EngineHarness simulation;
  // The marks' key joins the printed line once a script has used marks.
  bool marksUsed = false;
  std::string line;
  // Blank and comment lines are counted too, since `continue` still runs the increment.
  for (long lineNumber = 1;; ++lineNumber) {
    // What was printed goes out before the next line is read, as a tied
    // stream's would, so that a failed write is seen here with its reason.
    errno = 0;
    if (Flushed(out, err, 0) != 0) return 1;
    const LineRead read = ReadLine(in, line);
    if (read == LineRead::kEnd) break;
    if (read == LineRead::kFailed) return StreamFailed(err, "cannot read standard input");
    const auto fail = [&](std::string_view why) {
      // Flushed first, so that what was printed before the bad line comes ahead of the message
      // where both go to the same place.
      out.flush();
      err << "k52shuttle-sim: line " << lineNumber << ": " << why << '\n';
      return 2;
    };
    if (read == LineRead::kTooLong) return fail("line too long");
    // Comes before the test for '#', so a NUL byte is refused in a comment as well.
    if (line.find('\0') != std::string::npos) return fail("NUL byte in line");
    const auto words = Words(line);
    // Looks at the first word, not the first byte, so a '#' may be indented.
    if (words.empty() || words[0][0] == '#') continue;
    const std::string_view command = words[0];
    if (command == "time") {
      // A wrong word count and a bad number both end as an empty optional and share one message.
      const auto t = words.size() == 2 ? ParseInteger(words[1], -kMaxTime, kMaxTime) : std::nullopt;
      if (!t) return fail("usage: time T, T an integer from -10^12 to 10^12");
      simulation.SetTimeMs(*t * 1000);
    } else if (command == "offset") {
      const auto n = words.size() == 2 ? ParseInteger(words[1], 0, 500) : std::nullopt;
      if (!n) return fail("usage: offset N, N an integer from 0 to 500");
      simulation.SetOffset(static_cast<ClockOffset>(*n));
    } else if (command == "fill" && words.size() == 1) {
      simulation.Fill();
    } else if (command == "tick" && words.size() <= 2) {
      // The default is spelled as an optional so that both branches have the same type.
      const auto n = words.size() == 2 ? ParseInteger(words[1], 0, kMaxTicks) : std::optional<std::int64_t>(1);
      if (!n) return fail("usage: tick [N], N an integer from 0 to 10^9");
      simulation.Tick(*n);
    } else if ((command == "mark" || command == "unmark") && words.size() == 3) {
      const auto board = ParseInteger(words[1], 0, static_cast<std::int64_t>(kBoardCount) - 1);
      const auto row = ParseInteger(words[2], 0, kMaxRow);
      if (!board || !row) return fail(std::string("usage: ").append(command) + " BOARD ROW, BOARD 0 to 6, ROW from 0");
      const auto b = static_cast<std::size_t>(*board);
      const int r = static_cast<int>(*row);
      // Rows count from 0: a board with 5 rows takes 0 to 4. The count is the one at this point of
      // the script.
      if (r >= simulation.Board(b).RowCount())
        return fail(std::string(command) + ": board " + std::to_string(b) + " has no row " + std::to_string(r));
      if (command == "mark") {
        simulation.Mark(b, r);
      } else {
        simulation.Unmark(b, r);
      }
      marksUsed = true;
    } else if (command == "lead" && words.size() == 2) {
      const auto seconds = ParseInteger(words[1], 0, kMaxAlertLead);
      if (!seconds) return fail("usage: lead SECONDS, SECONDS an integer from 0 to 600");
      simulation.SetAlertLead(static_cast<int>(*seconds));
      marksUsed = true;
    } else if (command == "print" && words.size() == 1) {
      // These writes make one line and keep this order: WriteJson leaves the object open, the
      // marks join it, then the brace closes it.
      WriteJson(simulation, out);
      if (marksUsed) WriteMarksKey(simulation, out);
      out << "}\n";
    } else if (command == "fill" || command == "print") {
      // Only a wrong word count gets this far, the right one having been taken by a branch above;
      // the same holds for the usage messages that follow.
      return fail(std::string("usage: ").append(command) + " takes no argument");
    } else if (command == "tick") {
      return fail("usage: tick [N], N an integer from 0 to 10^9");
    } else if (command == "mark" || command == "unmark") {
      return fail(std::string("usage: ").append(command) + " BOARD ROW, BOARD 0 to 6, ROW from 0");
    } else if (command == "lead") {
      return fail("usage: lead SECONDS, SECONDS an integer from 0 to 600");
    } else {
      return fail("unknown command (time, offset, fill, tick, mark, unmark, lead, print)");
    }
  }
  errno = 0;
  return Flushed(out, err, 0);
}

}  // namespace k52::sim

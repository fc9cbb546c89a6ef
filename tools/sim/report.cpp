/*
 * Writes the state of a simulation either as JSON or as an aligned table. The JSON object is put
 * together in steps: WriteJson leaves it open, WriteMarksKey may add one more key, and the caller
 * closes it. Texts stay UTF-16 until Utf8 converts them on the way out. WriteMarksKey also changes
 * the simulation, since it takes the waiting alerts.
 */
#include "tools/sim/report.h"

#include <cstdio>

#include "base/utf8.h"

namespace k52::sim {
namespace {

// The timetable's texts are whole characters; one that were not would print
// as the replacement character.
std::string Utf8(std::u16string_view text) { return base::ToUtf8(text).value_or("\xEF\xBF\xBD"); }

// Escapes byte by byte after the conversion to UTF-8. That works because every byte of a
// multi-byte character is 0x80 or above, so none can pass for a quote, a backslash or a control
// character.
void WriteJsonString(std::u16string_view text, std::ostream& out) {
  out << '"';
  for (char c : Utf8(text)) {
    // Where char is signed, a byte such as 0xE6 would be negative and be escaped as a control
    // character below.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out << '\\' << c;
    } else if (u < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
      out << escaped;
    } else {
      out << c;
    }
  }
  out << '"';
}

// Columns on a terminal: kana and kanji take two.
std::size_t DisplayWidth(std::u16string_view text) {
  std::size_t width = 0;
  for (char16_t c : text) {
    if (c >= 0xDC00 && c < 0xE000) continue;  // second half of a pair
    // The first half of a pair lies above 0x1100, so it counts two for the whole character.
    width += (c >= 0x1100) ? 2 : 1;
  }
  return width;
}

// Pads by columns, not by units or bytes: 時刻 takes 4 columns, so a width of 7 adds three spaces. A
// text wider than its column is written whole.
void WritePadded(std::u16string_view text, std::size_t width, std::ostream& out) {
  out << Utf8(text);
  for (std::size_t w = DisplayWidth(text); w < width; ++w) out << ' ';
}

}  // namespace

void WriteJson(EngineHarness& simulation, std::ostream& out) {
  out << "{\"clock\":";
  // After a failed conversion the clock is an empty string here, where the table shows dashes.
  WriteJsonString(FormatLocalTime(simulation.Corrected(), kClockPattern), out);
  out << ",\"boards\":[";
  for (std::size_t b = 0; b < kBoardCount; ++b) {
    if (b > 0) out << ',';
    out << '[';
    const auto& rows = simulation.Rows(b);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (r > 0) out << ',';
      out << '[';
      for (std::size_t c = 0; c < rows[r].size(); ++c) {
        if (c > 0) out << ',';
        WriteJsonString(rows[r][c], out);
      }
      out << ']';
    }
    out << ']';
  }
  out << "],\"slots\":[";
  const auto& slots = simulation.Slots();
  for (std::size_t s = 0; s < slots.size(); ++s) {
    if (s > 0) out << ',';
    out << '[' << slots[s].m_nLastMinute << ',' << slots[s].m_nAhead << ']';
  }
  out << ']';
}

void WriteMarksKey(EngineHarness& simulation, std::ostream& out) {
  out << ",\"marks\":{\"lead\":" << simulation.AlertLead() << ",\"marked\":[";
  const auto& marks = simulation.Marks().Marks();
  for (std::size_t i = 0; i < marks.size(); ++i) {
    if (i > 0) out << ',';
    out << '[' << marks[i].board << ',' << marks[i].slot << ',';
    WriteJsonString(marks[i].timeText, out);
    out << ',' << marks[i].departure << ',' << (marks[i].alerted ? "true" : "false") << ']';
  }
  out << "],\"alerts\":[";
  // Taken once into a local, because the call removes the alerts from the simulation.
  const std::vector<DepartureAlert> alerts = simulation.TakeAlerts();
  for (std::size_t i = 0; i < alerts.size(); ++i) {
    if (i > 0) out << ',';
    out << '[' << alerts[i].board << ',' << alerts[i].slot << ',';
    WriteJsonString(alerts[i].timeText, out);
    out << ',' << alerts[i].secondsLeft << ',';
    WriteJsonString(alerts[i].title, out);
    out << ',';
    WriteJsonString(alerts[i].body, out);
    out << ']';
  }
  out << "]}";
}

void WriteTable(EngineHarness& simulation, ClockOffset offset, std::ostream& out) {
  const std::u16string clock = FormatLocalTime(simulation.Corrected(), kClockPattern);
  out << Utf8(u"時計 ") << (clock.empty() ? std::string("--:--:--") : Utf8(clock)) << Utf8(u"  (オフセット ") << offset
      << Utf8(u" 秒)") << '\n';
  for (std::size_t b = 0; b < kBoardCount; ++b) {
    out << '\n' << Utf8(kBoards[b].planet) << " / " << Utf8(kBoards[b].spaceport) << '\n';
    out << "  ";
    WritePadded(u"時刻", 7, out);
    WritePadded(u"行先", 14, out);
    out << Utf8(u"制限") << '\n';
    for (const auto& row : simulation.Rows(b)) {
      out << "  ";
      // The widths 7 and 14 have to match those of the heading above, or the columns no longer
      // line up.
      WritePadded(row[0], 7, out);
      WritePadded(row[1], 14, out);
      out << Utf8(row[2]) << '\n';
    }
  }
}

}  // namespace k52::sim

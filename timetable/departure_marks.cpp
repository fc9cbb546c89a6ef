/*
 * Keeps a list of marked departures and matches it against board rows by text, since row indexes
 * shift. Marking and unmarking first resolve a row to a route slot and time text, then search the
 * list for that pair on the board. Marking also fixes the departure minute as a time value,
 * against which due alerts are later measured. Raising an alert leaves its mark in the list; only
 * unmarking or a follow pass over the boards removes it.
 */
#include "timetable/departure_marks.h"

#include <algorithm>

#include "timetable/local_time.h"

namespace k52 {
namespace {

constexpr int kMinutesPerDay = 24 * 60;

// "HH:MM" as minutes of the day.
std::optional<int> MinuteOfDay(std::u16string_view text) {
  const auto digit = [&](std::size_t i) { return text[i] >= u'0' && text[i] <= u'9' ? text[i] - u'0' : -1; };
  // The length is checked before any digit is read, as the lambda indexes without bounds checks.
  if (text.size() != 5 || text[2] != u':') return std::nullopt;
  for (std::size_t i : {0, 1, 3, 4})
    if (digit(i) < 0) return std::nullopt;
  const int hour = digit(0) * 10 + digit(1);
  const int minute = digit(3) * 10 + digit(4);
  if (hour > 23 || minute > 59) return std::nullopt;
  return hour * 60 + minute;
}

bool ShowsMinute(TimeValue value, int minuteOfDay) { return LocalHour(value) * 60 + LocalMinute(value) == minuteOfDay; }

}  // namespace

int SaneAlertLead(std::int64_t seconds) {
  // Compared at 64 bits before narrowing, so a huge value cannot wrap into the allowed range.
  return seconds >= 0 && seconds <= kMaxAlertLead ? static_cast<int>(seconds) : kDefaultAlertLead;
}

std::optional<TimeValue> DepartureMinute(std::u16string_view timeText, TimeValue corrected) {
  const std::optional<int> wanted = MinuteOfDay(timeText);
  const std::optional<std::tm> now = detail::ToLocalFields(corrected);
  if (!wanted || !now) return std::nullopt;
  // Boards reach half an hour ahead, and a due row lingers only a little:
  // the nearest such minute is the one shown.
  int delta = *wanted - (now->tm_hour * 60 + now->tm_min);
  // Brings the difference into -720 to 719 minutes. At 23:50 the text "00:10" gives 10 - 1430 =
  // -1420, which becomes 20: ten past midnight of the next day.
  if (delta >= kMinutesPerDay / 2) delta -= kMinutesPerDay;
  if (delta < -kMinutesPerDay / 2) delta += kMinutesPerDay;
  // Taking off tm_sec lands on the start of the minute.
  const TimeValue guess = corrected - now->tm_sec + static_cast<TimeValue>(delta) * 60;
  // Across a change of daylight-saving time the wall clock moves by an hour.
  for (const TimeValue shift : {TimeValue{0}, TimeValue{-3600}, TimeValue{3600}}) {
    // The unshifted guess is tried first. If clocks go from 02:00 to 03:00, "03:10" seen at 01:50
    // is guessed 80 minutes ahead, where the clock shows 04:10; an hour less is right.
    if (ShowsMinute(guess + shift, *wanted)) return guess + shift;
  }
  // Reached when no candidate shows the minute, as for a time the change of clocks skips.
  return guess;
}

std::optional<DepartureMarks::Found> DepartureMarks::Departure(const RouteSlots& slots, std::size_t board,
                                                               const BoardRows& rows, int row) {
  // The board check also keeps the slot index below within the table.
  if (board >= kBoardCount || row < 0 || row >= rows.RowCount()) return std::nullopt;
  const std::u16string destination = rows.RowText(row, 1);
  const std::u16string limit = rows.RowText(row, 2);
  // A board's routes differ in destination or restriction.
  for (std::size_t p = 0; p < kSlotsPerBoard; ++p) {
    const std::size_t s = board * kSlotsPerBoard + p;
    const CShuttle& slot = slots[s];
    // The first enabled slot with both texts wins.
    if (slot.m_bEnabled && slot.m_strDestination == destination && slot.m_strLimit == limit)
      return Found{s, rows.RowText(row, 0)};
  }
  return std::nullopt;
}

std::vector<DepartureMarks::MarkedDeparture>::const_iterator DepartureMarks::Find(std::size_t board,
                                                                                  const Found& found) const {
  // The departure value is not compared: on one board, slot and time text identify a mark.
  return std::find_if(m_marks.begin(), m_marks.end(), [&](const MarkedDeparture& m) {
    return m.board == board && m.slot == found.slot && m.timeText == found.timeText;
  });
}

DepartureMarks::Change DepartureMarks::Mark(const RouteSlots& slots, std::size_t board, const BoardRows& rows, int row,
                                            TimeValue corrected) {
  const std::optional<Found> found = Departure(slots, board, rows, row);
  // A departure already marked is not added twice, so its alerted state stays as it was.
  if (!found || Find(board, *found) != m_marks.end()) return Change::kNone;
  const std::optional<TimeValue> departure = DepartureMinute(found->timeText, corrected);
  if (!departure) return Change::kNone;
  m_marks.push_back({board, found->slot, *departure, found->timeText, false});
  return Change::kMarked;
}

DepartureMarks::Change DepartureMarks::Unmark(const RouteSlots& slots, std::size_t board, const BoardRows& rows,
                                              int row) {
  const std::optional<Found> found = Departure(slots, board, rows, row);
  if (!found) return Change::kNone;
  const auto at = Find(board, *found);
  if (at == m_marks.end()) return Change::kNone;
  m_marks.erase(at);
  return Change::kUnmarked;
}

DepartureMarks::Change DepartureMarks::Toggle(const RouteSlots& slots, std::size_t board, const BoardRows& rows,
                                              int row, TimeValue corrected) {
  // Unmarking goes first; marking is tried only when nothing was removed, otherwise a fresh mark
  // would be taken away at once.
  const Change unmarked = Unmark(slots, board, rows, row);
  return unmarked != Change::kNone ? unmarked : Mark(slots, board, rows, row, corrected);
}

bool DepartureMarks::Follow(const RouteSlots& slots, const AllRows& boards) {
  const auto gone = [&](const MarkedDeparture& mark) {
    // Each board that holds a mark needs a non-null entry here.
    const BoardRows& rows = *boards[mark.board];
    const CShuttle& route = slots[mark.slot];
    for (int r = 0, n = rows.RowCount(); r < n; ++r) {
      // Compares with the route's present texts, so a mark also ends when its route is changed to
      // texts no row shows.
      if (rows.RowText(r, 0) == mark.timeText && rows.RowText(r, 1) == route.m_strDestination &&
          rows.RowText(r, 2) == route.m_strLimit)
        return false;
    }
    return true;
  };
  return std::erase_if(m_marks, gone) > 0;
}

std::vector<DepartureAlert> DepartureMarks::DueAlerts(const RouteSlots& slots, TimeValue corrected, int leadSeconds) {
  std::vector<DepartureAlert> due;
  for (MarkedDeparture& mark : m_marks) {
    // With a lead of 60, a 12:05:00 departure is due from 12:04:00 on.
    if (mark.alerted || corrected < mark.departure - leadSeconds) continue;
    // Set for good, so neither a clock set back nor a changed lead raises the alert again.
    mark.alerted = true;
    const CShuttle& route = slots[mark.slot];
    // A mark first checked after its departure still alerts, with 0 seconds left.
    const TimeValue left = std::max<TimeValue>(mark.departure - corrected, 0);
    due.push_back({mark.board, mark.slot, mark.timeText, mark.departure, left,
                   AlertTitle(kBoards[mark.board].spaceport, mark.timeText, route.m_strDestination),
                   AlertBody(left, route.m_strLimit)});
  }
  return due;
}

bool DepartureMarks::IsMarked(const RouteSlots& slots, std::size_t board, const BoardRows& rows, int row) const {
  // Spares reading the row's texts when the board has no marks.
  if (!HasMarksOn(board)) return false;
  const std::optional<Found> found = Departure(slots, board, rows, row);
  return found && Find(board, *found) != m_marks.end();
}

bool DepartureMarks::HasMarksOn(std::size_t board) const {
  return std::any_of(m_marks.begin(), m_marks.end(), [board](const MarkedDeparture& m) { return m.board == board; });
}

}  // namespace k52

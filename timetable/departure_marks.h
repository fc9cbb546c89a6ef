#pragma once
// Departures the user has marked to be told of before they leave. A mark
// names its board, its route slot and its departure minute on the corrected
// clock; it is found again on the board by the route's texts and the row's
// time text, so it follows its departure however rows come and go, and it
// ends once no row of its board shows that departure any more (the row has
// been pruned: the shuttle has left). Each mark raises its alert once, when
// the corrected clock reaches the departure less the lead time.

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "timetable/board_rows.h"
#include "timetable/departure_alert.h"
#include "timetable/route_table.h"
#include "timetable/time_text.h"

namespace k52 {

inline constexpr int kDefaultAlertLead = 60;  // seconds
inline constexpr int kMaxAlertLead = 600;

// A lead time as read from the settings: one from 0 to kMaxAlertLead stands,
// anything else (missing, negative, too long) is the default.
int SaneAlertLead(std::int64_t seconds);

class DepartureMarks {
 public:
  struct MarkedDeparture {
    std::size_t board = 0;
    std::size_t slot = 0;
    TimeValue departure = 0;
    std::u16string timeText;
    bool alerted = false;
  };
  using AllRows = std::array<const BoardRows*, kBoardCount>;
  enum class Change { kNone, kMarked, kUnmarked };

  // Marks the departure shown in `row` of `board` (seen at corrected clock
  // `corrected`), or unmarks it where it is marked. A row not there, or one
  // whose texts no route of the board lists, changes nothing.
  Change Toggle(const RouteSlots& slots, std::size_t board, const BoardRows& rows, int row, TimeValue corrected);
  // Only one way: kNone where the row already is as asked.
  Change Mark(const RouteSlots& slots, std::size_t board, const BoardRows& rows, int row, TimeValue corrected);
  Change Unmark(const RouteSlots& slots, std::size_t board, const BoardRows& rows, int row);

  // Ends the marks whose departure no row of its board shows any more; true
  // when any ended.
  bool Follow(const RouteSlots& slots, const AllRows& boards);
  // The alerts due at `corrected` with `leadSeconds`, each mark's once.
  std::vector<DepartureAlert> DueAlerts(const RouteSlots& slots, TimeValue corrected, int leadSeconds);

  // Whether `row` of `board` shows a marked departure.
  bool IsMarked(const RouteSlots& slots, std::size_t board, const BoardRows& rows, int row) const;
  bool HasMarksOn(std::size_t board) const;
  bool Empty() const { return m_marks.empty(); }
  const std::vector<MarkedDeparture>& Marks() const { return m_marks; }

 private:
  struct Found {
    std::size_t slot;
    std::u16string timeText;
  };
  // The route and time text of a row, where a route of the board lists it.
  static std::optional<Found> Departure(const RouteSlots& slots, std::size_t board, const BoardRows& rows, int row);
  std::vector<MarkedDeparture>::const_iterator Find(std::size_t board, const Found& found) const;

  std::vector<MarkedDeparture> m_marks;
};

// The time value of the minute `timeText` ("HH:MM") names, the one nearest
// to `corrected`; nothing for a text that is not a time or a clock that has
// no local time.
std::optional<TimeValue> DepartureMinute(std::u16string_view timeText, TimeValue corrected);

}  // namespace k52

#pragma once
// What a marked departure says when its lead time comes: a title and a body
// made of the board's own texts.

#include <cstddef>
#include <string>
#include <string_view>

#include "timetable/time_text.h"

namespace k52 {

struct DepartureAlert {
  std::size_t board = 0;
  std::size_t slot = 0;
  std::u16string timeText;    // the row's "%H:%M"
  TimeValue departure = 0;    // the start of that minute on the corrected clock
  TimeValue secondsLeft = 0;  // from the corrected clock of the alert, never below 0
  std::u16string title;       // "<spaceport> <HH:MM> 発 <destination>行き"
  std::u16string body;        // "あと <N> 秒 (制限: <restriction>)"
};

std::u16string AlertTitle(std::u16string_view spaceport, std::u16string_view timeText, std::u16string_view destination);
std::u16string AlertBody(TimeValue secondsLeft, std::u16string_view restriction);

}  // namespace k52

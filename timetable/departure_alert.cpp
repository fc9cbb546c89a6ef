/*
 * Builds the title and body of a departure alert by joining the caller's texts unchanged with
 * fixed Japanese wording.
 */
#include "timetable/departure_alert.h"

namespace k52 {

std::u16string AlertTitle(std::u16string_view spaceport, std::u16string_view timeText,
                          std::u16string_view destination) {
  std::u16string title(spaceport);
  title.append(u" ").append(timeText).append(u" 発 ").append(destination).append(u"行き");
  return title;
}

std::u16string AlertBody(TimeValue secondsLeft, std::u16string_view restriction) {
  // Digits are ASCII, so they widen unit for unit.
  const std::string digits = std::to_string(secondsLeft);
  // With 45 seconds left and restriction "X" this gives "あと 45 秒 (制限: X)".
  std::u16string body(u"あと ");
  body.append(digits.begin(), digits.end()).append(u" 秒 (制限: ").append(restriction).append(u")");
  return body;
}

}  // namespace k52

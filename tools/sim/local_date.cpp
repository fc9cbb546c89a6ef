/*
 * Turns a text of 19 characters into a time value in three stages: its shape, the ranges of its
 * fields, then the machine's zone through LocalTimeToValue. Each stage relies on what the ones
 * before it have checked, and has its own message.
 */
#include "tools/sim/local_date.h"

namespace k52::sim {
namespace {

// The caller vouches that at + count lies within the text; there is no check of it here.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return (month == 2 && leap) ? 29 : kDays[month - 1];
}

}  // namespace

std::variant<TimeValue, std::string> ParseLocalDateTime(std::string_view text) {
  int year, month, day, hour, minute, second;
  // The length is tested first, so that every index after it is in range.
  const bool shaped = text.size() == 19 && text[4] == '-' && text[7] == '-' && text[10] == ' ' && text[13] == ':' &&
                      text[16] == ':' && Digits(text, 0, 4, year) && Digits(text, 5, 2, month) &&
                      Digits(text, 8, 2, day) && Digits(text, 11, 2, hour) && Digits(text, 14, 2, minute) &&
                      Digits(text, 17, 2, second);
  if (!shaped) return std::string("expected a date and time as \"YYYY-MM-DD HH:MM:SS\"");
  // The month is tested before DaysInMonth, which indexes its table with month - 1.
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 || second > 59) {
    return std::string("no such date or time");
  }
  const auto value = LocalTimeToValue(year, month, day, hour, minute, second);
  if (!value) return std::string("that local time does not exist in this time zone (TZ)");
  return *value;
}

}  // namespace k52::sim

#include <ctime>
#include <cwchar>
#include <optional>

#include "timetable/local_time.h"

namespace k52 {

namespace detail {

// Values before 1970 count as a failed conversion whatever the C library
// would make of them.
std::optional<std::tm> ToLocalFields(TimeValue value) {
  if (value < 0) return std::nullopt;
  const auto t = static_cast<std::time_t>(value);
  if (static_cast<TimeValue>(t) != value) return std::nullopt;
  std::tm fields{};
  if (localtime_r(&t, &fields) == nullptr) return std::nullopt;
  return fields;
}

std::size_t FormatFields(wchar_t* buffer, std::size_t size, const wchar_t* pattern, const std::tm& fields) {
  return std::wcsftime(buffer, size, pattern, &fields);
}

}  // namespace detail

std::optional<TimeValue> LocalTimeToValue(int year, int month, int day, int hour, int minute, int second, int isDst) {
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  fields.tm_isdst = isDst;
  const std::time_t t = std::mktime(&fields);
  // mktime normalises what the clock never shows; coming back with other
  // fields means there is no such local time here.
  const bool same = fields.tm_year == year - 1900 && fields.tm_mon == month - 1 && fields.tm_mday == day &&
                    fields.tm_hour == hour && fields.tm_min == minute && fields.tm_sec == second;
  if (!same) return std::nullopt;
  return static_cast<TimeValue>(t);
}

}  // namespace k52

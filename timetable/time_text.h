#pragma once
// Time values, the corrected clock and the three texts made from them.
// Everything here is a pure function of its arguments and of the machine's
// time zone: TZ through the C library's re-entrant conversion on Linux, the
// zone set in Windows through the Win32 API there (see local_time.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace k52 {

// Whole seconds since 1970-01-01 00:00:00 UTC.
using TimeValue = std::int64_t;
// Seconds added to the system clock: the spinner's position, 0 to 500.
using ClockOffset = std::int32_t;

inline constexpr char16_t kClockPattern[] = u"%H:%M:%S";
inline constexpr char16_t kTimePattern[] = u"%H:%M";

// The system time plus the offset, widened with its sign.
constexpr TimeValue CorrectedClock(TimeValue systemTime, ClockOffset offset) {
  return systemTime + static_cast<TimeValue>(offset);
}

// The local time of `value` formatted by wide strftime rules; empty for a null
// pattern, a failed conversion (any negative value fails), or a result that
// would not fit 127 UTF-16 units.
std::u16string FormatLocalTime(TimeValue value, const char16_t* pattern);

// The time value of a local date and time in the machine's zone, or nothing
// where the zone's clock never shows it (a time skipped by a daylight-saving
// change, or fields out of range). `isDst` picks a side of an hour shown
// twice; -1 lets the platform choose.
std::optional<TimeValue> LocalTimeToValue(int year, int month, int day, int hour, int minute, int second,
                                          int isDst = -1);

// Local minute (0-59) or hour (0-23); -1 when the conversion fails.
int LocalMinute(TimeValue value);
int LocalHour(TimeValue value);

// "%02d:%02d" of the local hour and minute: "-1:-1" after a failed conversion.
std::u16string MakeNowText(TimeValue value);

// Ordinal order of UTF-16 code units; a proper prefix orders first. -1, 0, 1.
int CompareTimeText(std::u16string_view a, std::u16string_view b);

}  // namespace k52

/*
 * Converts between UTC calendar dates and whole seconds since 1970 by shifting and scaling
 * Windows' tick counts. Both directions share the two constants, so each undoes the other; a date
 * or value that Windows refuses throws std::invalid_argument.
 */
#include "tests/win32/utc_time.h"

#include <stdexcept>

namespace k52::test {
namespace {

constexpr LONGLONG kTicksPerSecond = 10'000'000;
// 1970-01-01 counted in ticks from 1601: 11,644,473,600 s times 10,000,000.
constexpr LONGLONG kUnixEpochTicks = 116'444'736'000'000'000;

}  // namespace

TimeValue UtcTimeValue(int year, int month, int day, int hour, int minute, int second) {
  SYSTEMTIME utc{};
  utc.wYear = static_cast<WORD>(year);
  utc.wMonth = static_cast<WORD>(month);
  utc.wDay = static_cast<WORD>(day);
  utc.wHour = static_cast<WORD>(hour);
  utc.wMinute = static_cast<WORD>(minute);
  utc.wSecond = static_cast<WORD>(second);
  FILETIME file{};
  // The weekday may stay zero, as this call ignores it.
  if (!::SystemTimeToFileTime(&utc, &file)) throw std::invalid_argument("no such UTC date");
  ULARGE_INTEGER ticks{};
  ticks.LowPart = file.dwLowDateTime;
  ticks.HighPart = file.dwHighDateTime;
  // Signed before the subtraction, so that dates before 1970 come out negative: 1969-12-31
  // 23:59:59 gives -1.
  return (static_cast<LONGLONG>(ticks.QuadPart) - kUnixEpochTicks) / kTicksPerSecond;
}

SYSTEMTIME ToUtcSystemTime(TimeValue value) {
  ULARGE_INTEGER ticks{};
  ticks.QuadPart = static_cast<ULONGLONG>(value * kTicksPerSecond + kUnixEpochTicks);
  const FILETIME file{ticks.LowPart, ticks.HighPart};
  SYSTEMTIME utc{};
  if (!::FileTimeToSystemTime(&file, &utc)) throw std::invalid_argument("no such time value");
  return utc;
}

// Cuts each UTF-16 unit to one char, which keeps only ASCII intact.
std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

}  // namespace k52::test

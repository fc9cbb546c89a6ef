// Local time from Windows' own time-zone settings, with the rules for the
// year in question (zone_rules_win32.h), so that an instant in a past or
// coming year gets that year's daylight-saving dates. Under Wine the zone is
// the one Wine derives from the host's TZ when the process starts.

#include <windows.h>

#include <cstdint>
#include <ctime>
#include <optional>

#include "timetable/zone_rules_win32.h"
#include "timetable/local_time.h"

namespace k52 {
namespace {

// FILETIME counts 100 ns from 1601-01-01 UTC.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kUnixEpochTicks = 116'444'736'000'000'000;
// Four-digit years only: the C runtime's strftime takes nothing later.
constexpr int kLastYear = 9999;

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return (month == 2 && IsLeap(year)) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The fields read as if they were UTC.
std::int64_t FieldsAsUtc(const SYSTEMTIME& t) {
  return DaysFromCivil(t.wYear, t.wMonth, t.wDay) * 86400 + t.wHour * 3600 + t.wMinute * 60 + t.wSecond;
}

bool ToSystemTime(TimeValue value, SYSTEMTIME& utc) {
  if (value < 0 || value > (INT64_MAX - kUnixEpochTicks) / kTicksPerSecond) return false;
  ULARGE_INTEGER ticks;
  ticks.QuadPart = static_cast<ULONGLONG>(value * kTicksPerSecond + kUnixEpochTicks);
  const FILETIME file{ticks.LowPart, ticks.HighPart};
  return FileTimeToSystemTime(&file, &utc) != 0;
}

struct Converted {
  SYSTEMTIME local;
  bool bDaylight;
};

std::optional<Converted> ToLocalSystemTime(TimeValue value) {
  SYSTEMTIME utc;
  if (!ToSystemTime(value, utc)) return std::nullopt;
  Converted out{};
  WORD year = utc.wYear;
  const TIME_ZONE_INFORMATION* rules = nullptr;
  // The local date may fall in the next or the previous year, whose rules
  // are the ones that hold there.
  for (int attempt = 0; attempt < 2; ++attempt) {
    rules = detail::ZoneRulesForYear(year);
    if (rules == nullptr || !SystemTimeToTzSpecificLocalTime(rules, &utc, &out.local)) {
      return std::nullopt;
    }
    if (out.local.wYear == year) break;
    year = out.local.wYear;
  }
  if (out.local.wYear > kLastYear) return std::nullopt;
  const std::int64_t offsetMinutes = (FieldsAsUtc(out.local) - FieldsAsUtc(utc)) / 60;
  out.bDaylight = rules->DaylightDate.wMonth != 0 && rules->DaylightBias != rules->StandardBias &&
                  offsetMinutes == -(rules->Bias + rules->DaylightBias);
  return out;
}

}  // namespace

namespace detail {

std::optional<std::tm> ToLocalFields(TimeValue value) {
  const auto converted = ToLocalSystemTime(value);
  if (!converted) return std::nullopt;
  const SYSTEMTIME& t = converted->local;
  std::tm fields{};
  fields.tm_year = t.wYear - 1900;
  fields.tm_mon = t.wMonth - 1;
  fields.tm_mday = t.wDay;
  fields.tm_hour = t.wHour;
  fields.tm_min = t.wMinute;
  fields.tm_sec = t.wSecond;
  fields.tm_wday = t.wDayOfWeek;
  fields.tm_yday = static_cast<int>(DaysFromCivil(t.wYear, t.wMonth, t.wDay) - DaysFromCivil(t.wYear, 1, 1));
  fields.tm_isdst = converted->bDaylight ? 1 : 0;
  return fields;
}

}  // namespace detail

std::optional<TimeValue> LocalTimeToValue(int year, int month, int day, int hour, int minute, int second, int isDst) {
  if (year < 1970 || year > kLastYear || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    return std::nullopt;
  }
  const std::int64_t wanted = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
                              hour * 3600 + minute * 60 + second;
  // A day either side is beyond any zone's offset, so the offsets there are
  // the ones before and after any change near the wanted time; each gives
  // one candidate, kept when its local time is the wanted one.
  std::optional<TimeValue> chosen;
  bool chosenMatchesDst = false;
  for (const std::int64_t probe : {wanted - 86400, wanted + 86400}) {
    const auto atProbe = ToLocalSystemTime(probe);
    if (!atProbe) continue;
    const TimeValue candidate = wanted - (FieldsAsUtc(atProbe->local) - probe);
    const auto atCandidate = ToLocalSystemTime(candidate);
    if (!atCandidate || FieldsAsUtc(atCandidate->local) != wanted) continue;
    // Of an hour shown twice, the side that isDst names; else the earlier.
    const bool matchesDst = isDst >= 0 && atCandidate->bDaylight == (isDst > 0);
    if (!chosen || (matchesDst && !chosenMatchesDst) || (matchesDst == chosenMatchesDst && candidate < *chosen)) {
      chosen = candidate;
      chosenMatchesDst = matchesDst;
    }
  }
  return chosen;
}

}  // namespace k52

#pragma once
// Time values as Windows' own calls see them: from a UTC date and back to a
// UTC SYSTEMTIME, through FILETIME (100 ns since 1601).

#include <windows.h>

#include <string>
#include <string_view>

#include "timetable/time_text.h"

namespace k52::test {

TimeValue UtcTimeValue(int year, int month, int day, int hour, int minute, int second);
SYSTEMTIME ToUtcSystemTime(TimeValue value);
// A time text, which is ASCII, as a narrow string.
std::string Narrow(std::u16string_view text);

}  // namespace k52::test

#pragma once
// The one place where the machine's time-zone rules come in: the local
// calendar fields of a time value. Linux reads them through the C library
// under TZ (local_time_posix.cpp); Windows through the Win32 API from the zone
// set in Windows itself (local_time_win32.cpp), since the C runtime there
// misreads zone names such as "Asia/Tokyo" in TZ. LocalTimeToValue, the way
// back, is declared in time_text.h and defined beside this.

#include <cstddef>
#include <ctime>
#include <optional>

#include "timetable/time_text.h"

namespace k52::detail {

// Calendar fields as std::tm holds them, or nothing when the conversion
// fails: always for a negative value, and beyond the platform's range.
std::optional<std::tm> ToLocalFields(TimeValue value);

// wcsftime of `fields`: the C library's own on Linux. The Windows runtime
// passes its pattern through the ANSI code page, losing every other
// character, and stops the program at a conversion it does not know; there
// the literal text is copied as it stands and each conversion formatted
// alone, those of C99 that it lacks spelled out, unknown ones kept as text.
std::size_t FormatFields(wchar_t* buffer, std::size_t size, const wchar_t* pattern, const std::tm& fields);

}  // namespace k52::detail

// wcsftime for the Windows build; see FormatFields in local_time.h.

#include <cwchar>
#include <string>

#include "timetable/local_time.h"

namespace k52::detail {
namespace {

// The conversions that the Windows runtime documents for strftime.
constexpr wchar_t kRuntimeConversions[] = L"aAbBcdHIjmMpSUwWxXyYZ%";

// Declared ahead because the two functions call each other: a shorthand such as %T is expanded by
// formatting a longer pattern. Those patterns use only conversions the runtime knows, so the
// recursion goes one level deep.
void AppendPattern(std::wstring& text, const wchar_t* pattern, const std::tm& fields);

bool AppendConversion(std::wstring& text, wchar_t code, const std::tm& fields) {
  switch (code) {
    case L'T':
      AppendPattern(text, L"%H:%M:%S", fields);
      return true;
    case L'R':
      AppendPattern(text, L"%H:%M", fields);
      return true;
    case L'D':
      AppendPattern(text, L"%m/%d/%y", fields);
      return true;
    case L'F':
      AppendPattern(text, L"%Y-%m-%d", fields);
      return true;
    case L'h':
      AppendPattern(text, L"%b", fields);
      return true;
    case L'n':
      text.push_back(L'\n');
      return true;
    case L't':
      text.push_back(L'\t');
      return true;
    case L'e':
      // The day is padded with a space, not a zero: 5 gives " 5" and 17 gives "17".
      text.push_back(fields.tm_mday < 10 ? L' ' : static_cast<wchar_t>(L'0' + fields.tm_mday / 10));
      text.push_back(static_cast<wchar_t>(L'0' + fields.tm_mday % 10));
      return true;
    default:
      break;
  }
  // The test for 0 is needed because wcschr would find the terminator and count it as a match.
  if (code == 0 || std::wcschr(kRuntimeConversions, code) == nullptr) return false;
  const wchar_t one[] = {L'%', code, 0};
  wchar_t piece[128];
  // wcsftime returns the length written, so a conversion with an empty result appends nothing.
  text.append(piece, std::wcsftime(piece, sizeof piece / sizeof piece[0], one, &fields));
  return true;
}

void AppendPattern(std::wstring& text, const wchar_t* pattern, const std::tm& fields) {
  for (const wchar_t* p = pattern; *p != 0; ++p) {
    // A % at the very end has no code after it and is kept as text; reading on would step past the
    // terminator.
    if (*p != L'%' || p[1] == 0) {
      text.push_back(*p);
      continue;
    }
    ++p;
    if (!AppendConversion(text, *p, fields)) {
      text.push_back(L'%');
      text.push_back(*p);
    }
  }
}

}  // namespace

std::size_t FormatFields(wchar_t* buffer, std::size_t size, const wchar_t* pattern, const std::tm& fields) {
  std::wstring text;
  // The whole text is built first, so a result that does not fit leaves the buffer untouched.
  // "10:05" needs a size of 6; with 5 the function returns 0.
  AppendPattern(text, pattern, fields);
  // As wcsftime: nothing at all when the text and its terminator do not fit.
  if (size == 0 || text.size() >= size) return 0;
  text.copy(buffer, text.size());
  buffer[text.size()] = 0;
  return text.size();
}

}  // namespace k52::detail

#include "timetable/time_text.h"

#include <ctime>
#include <cwchar>
#include <optional>

#include "timetable/local_time.h"

namespace k52 {
namespace {

// wchar_t is UTF-32 on Linux and UTF-16 on Windows; the texts are UTF-16.
// Appends to `out`.
template <typename WideOut>
void ToWide(const char16_t* s, WideOut& out) {
  for (; *s != 0; ++s) {
    char32_t c = *s;
    if (sizeof(wchar_t) == 4 && c >= 0xD800 && c < 0xDC00 && s[1] >= 0xDC00 && s[1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(s[1]) - 0xDC00);
      ++s;
    }
    out.push_back(static_cast<wchar_t>(c));
  }
}

// A pattern of the usual length converts on the stack, so formatting a time
// text allocates nothing beyond the text itself.
class WidePattern {
 public:
  explicit WidePattern(const char16_t* pattern) {
    ToWide(pattern, *this);
    if (m_long.empty()) m_short[m_nShort] = 0;
  }
  void push_back(wchar_t c) {
    if (m_long.empty() && m_nShort + 1 < kShort) {
      m_short[m_nShort++] = c;
      return;
    }
    if (m_long.empty()) m_long.assign(m_short, m_nShort);
    m_long.push_back(c);
  }
  const wchar_t* c_str() const { return m_long.empty() ? m_short : m_long.c_str(); }

 private:
  static constexpr std::size_t kShort = 32;
  wchar_t m_short[kShort];
  std::size_t m_nShort = 0;
  std::wstring m_long;
};

std::u16string ToUtf16(const wchar_t* s, std::size_t n) {
  std::u16string out;
  for (std::size_t i = 0; i < n; ++i) {
    auto c = static_cast<char32_t>(s[i]);
    if (sizeof(wchar_t) == 4 && c >= 0x10000) {
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

// "%02d" of one integer.
void AppendTwoDigits(std::u16string& out, int v) {
  if (v >= 0 && v < 10) {
    out.push_back(u'0');
    out.push_back(static_cast<char16_t>(u'0' + v));
    return;
  }
  if (v < 0) out.push_back(u'-');
  unsigned u = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
  char16_t digits[10];
  int n = 0;
  do {
    digits[n++] = static_cast<char16_t>(u'0' + u % 10);
    u /= 10;
  } while (u != 0);
  while (n > 0) out.push_back(digits[--n]);
}

}  // namespace

std::u16string FormatLocalTime(TimeValue value, const char16_t* pattern) {
  if (pattern == nullptr) return {};
  const auto local = detail::ToLocalFields(value);
  if (!local) return {};
  // 128 UTF-16 units with the terminator, as the Windows runtime allows.
  constexpr std::size_t kBufferUnits = 128;
  wchar_t buffer[kBufferUnits];
  const std::size_t n = detail::FormatFields(buffer, kBufferUnits, WidePattern(pattern).c_str(), *local);
  if (n == 0) return {};
  std::u16string text = ToUtf16(buffer, n);
  if (text.size() >= kBufferUnits) return {};
  return text;
}

int LocalMinute(TimeValue value) {
  const auto local = detail::ToLocalFields(value);
  return local ? local->tm_min : -1;
}

int LocalHour(TimeValue value) {
  const auto local = detail::ToLocalFields(value);
  return local ? local->tm_hour : -1;
}

std::u16string MakeNowText(TimeValue value) {
  // One conversion serves both fields: they come from the same value.
  const auto local = detail::ToLocalFields(value);
  std::u16string text;
  AppendTwoDigits(text, local ? local->tm_hour : -1);
  text.push_back(u':');
  AppendTwoDigits(text, local ? local->tm_min : -1);
  return text;
}

int CompareTimeText(std::u16string_view a, std::u16string_view b) {
  // char16_t compares as an unsigned 16-bit number; a shorter prefix orders first.
  const int c = a.compare(b);
  return (c > 0) - (c < 0);
}

}  // namespace k52

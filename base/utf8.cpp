/*
 * Joins each surrogate pair into one code point for AppendUtf8 and gives up with nullopt at the
 * first surrogate that lacks its partner, dropping the text built so far.
 */
#include "base/utf8.h"

#include "base/utf16_units.h"

namespace k52::base {

std::optional<std::string> ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDFFF) {
      if (c > 0xDBFF || i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) {
        return std::nullopt;
      }
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    AppendUtf8(out, c);
  }
  return out;
}

}  // namespace k52::base

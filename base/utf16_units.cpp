/*
 * Converts UTF-16 bytes to 8-bit text and back, keeping a lone surrogate as a three-byte sequence.
 * On the way out a surrogate pair is joined into one code point before AppendUtf8 writes it; on
 * the way back each sequence is decoded and a code point from 0x10000 up is split into a pair
 * again. The caller names the byte order for both ways.
 */
#include "base/utf16_units.h"

namespace k52::base {
namespace {

bool IsHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Needs i + 1 inside `units`. The casts keep a byte such as 0xE9 from being sign-extended where
// char is signed.
char32_t UnitAt(std::string_view units, std::size_t i, bool bigEndian) {
  const auto first = static_cast<unsigned char>(units[i]);
  const auto second = static_cast<unsigned char>(units[i + 1]);
  return bigEndian ? (char32_t{first} << 8 | second) : (char32_t{second} << 8 | first);
}

void AppendUnit(std::string& out, char32_t u, bool bigEndian) {
  const char high = static_cast<char>(u >> 8);
  const char low = static_cast<char>(u & 0xFF);
  out += bigEndian ? high : low;
  out += bigEndian ? low : high;
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string UnitsToWtf8(std::string_view units, bool bigEndian) {
  std::string out;
  out.reserve(units.size() / 2);
  for (std::size_t i = 0; i + 1 < units.size(); i += 2) {
    char32_t c = UnitAt(units, i, bigEndian);
    // i + 3 is the last byte of the following unit, so a high surrogate at the very end stays
    // alone.
    if (IsHighSurrogate(c) && i + 3 < units.size()) {
      const char32_t next = UnitAt(units, i + 2, bigEndian);
      if (IsLowSurrogate(next)) {
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        c = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
        i += 2;
      }
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::optional<std::string> Wtf8ToUnits(std::string_view text, bool bigEndian) {
  std::string out;
  out.reserve(text.size() * 2);
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    // Length 0 is a byte that cannot lead, such as a stray continuation byte; the second test
    // catches a sequence cut off by the end.
    if (length == 0 || i + length > text.size()) return std::nullopt;
    char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (std::size_t k = 1; k < length; ++k) {
      const auto b = static_cast<unsigned char>(text[i + k]);
      if (!IsContinuation(b)) return std::nullopt;
      c = (c << 6) | (b & 0x3F);
    }
    i += length;
    // Surrogate values pass here as single units, which brings lone ones back unchanged.
    if (c < 0x10000) {
      AppendUnit(out, c, bigEndian);
    } else if (c <= 0x10FFFF) {
      // The reverse of the joining: 0x1F600 leaves 0xF600, whose upper bits 0x3D give D83D and
      // lower ten bits 0x200 give DE00.
      AppendUnit(out, 0xD800 + ((c - 0x10000) >> 10), bigEndian);
      AppendUnit(out, 0xDC00 + ((c - 0x10000) & 0x3FF), bigEndian);
    } else {
      return std::nullopt;
    }
  }
  return out;
}

}  // namespace k52::base

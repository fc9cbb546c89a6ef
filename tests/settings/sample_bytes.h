#pragma once
// Settings files as the suites write them by hand.

#include <string>
#include <string_view>

namespace k52::settings {

// What a save of SPINPOS 1, POSX 11 and POSY 22 writes where no file was.
inline constexpr char kFreshSave[] = "[SETTING]\nSPINPOS=1\nPOSX=11\nPOSY=22\n";
// A file as Windows' own profile functions save it: SPINPOS 5, POSX 10, POSY 20.
inline constexpr char kWindowsSaved[] = "[SETTING]\r\nSPINPOS=5\r\nPOSX=10\r\nPOSY=20\r\n";

// `text` in UTF-16 as Notepad saves "Unicode" (little-endian) and "Unicode
// big endian"; a byte-order mark is written only where `text` begins with
// U+FEFF.
inline std::string Utf16Bytes(std::u16string_view text, bool bigEndian) {
  std::string bytes;
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}
inline std::string Utf16Le(std::u16string_view text) { return Utf16Bytes(text, false); }
inline std::string Utf16Be(std::u16string_view text) { return Utf16Bytes(text, true); }

}  // namespace k52::settings

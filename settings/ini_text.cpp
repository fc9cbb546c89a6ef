/*
 * Turns file bytes into an 8-bit body for the line code and back again. Decoding sets the mark and
 * any odd last byte apart from the body, and encoding puts them back around it, so an edit needs
 * to touch only the body.
 */
#include "settings/ini_text.h"

#include "base/utf16_units.h"

namespace k52::settings {

bool IsUsableText(std::string_view bytes) { return bytes.size() <= kMaxSettingsFileSize; }

SettingsText DecodeSettingsText(std::string_view bytes) {
  SettingsText text;
  if (bytes.starts_with(kUtf16LittleEndianBom) || bytes.starts_with(kUtf16BigEndianBom)) {
    text.encoding =
        bytes.starts_with(kUtf16LittleEndianBom) ? TextEncoding::kUtf16LittleEndian : TextEncoding::kUtf16BigEndian;
    text.mark = bytes.substr(0, 2);
    std::string_view units = bytes.substr(2);
    if (units.size() % 2 != 0) {
      // The bytes FF FE 41 00 42 give the mark FF FE, the body "A" and the odd byte 42; without
      // this split the last unit would be half a unit.
      text.oddByte = units.substr(units.size() - 1);
      units.remove_suffix(1);
    }
    text.body = base::UnitsToWtf8(units, text.encoding == TextEncoding::kUtf16BigEndian);
    return text;
  }
  if (bytes.starts_with(kUtf8Bom)) text.mark = bytes.substr(0, kUtf8Bom.size());
  text.body = bytes.substr(text.mark.size());
  return text;
}

std::optional<std::string> EncodeSettingsText(const SettingsText& text) {
  std::string out(text.mark);
  if (text.encoding == TextEncoding::k8Bit) {
    out += text.body;
  } else {
    const std::optional<std::string> units =
        base::Wtf8ToUnits(text.body, text.encoding == TextEncoding::kUtf16BigEndian);
    if (!units) return std::nullopt;
    out += *units;
  }
  out += text.oddByte;
  return out;
}

}  // namespace k52::settings

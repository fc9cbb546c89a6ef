/*
 * Looks up a key in the bytes of a file and turns its value into a 32-bit integer. FindProfileInt
 * checks the size, decodes, splits into lines and narrows to section and key, giving up with
 * nullopt at the first step that fails.
 */
#include "settings/ini_read.h"

#include "settings/ini_lines.h"
#include "settings/ini_text.h"

namespace k52::settings {
namespace {

std::string_view Unquoted(std::string_view value) {
  // The length check keeps a lone quote character from pairing with itself.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

std::optional<std::int32_t> ParseProfileInt(std::string_view value) {
  // Blanks inside the quotes are not trimmed, so a quoted " 5" has no leading digit and gives
  // nullopt.
  value = Unquoted(value);
  bool negative = false;
  if (!value.empty() && (value.front() == '-' || value.front() == '+')) {
    negative = value.front() == '-';
    value.remove_prefix(1);
  }
  // Unsigned arithmetic wraps by definition, as the Windows reader does.
  std::uint32_t magnitude = 0;
  std::size_t digits = 0;
  while (digits < value.size() && value[digits] >= '0' && value[digits] <= '9') {
    magnitude = magnitude * 10u + static_cast<std::uint32_t>(value[digits] - '0');
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  // Negating modulo 2^32 makes "-1" 4294967295, which the cast turns into -1; "4294967295" without
  // a sign ends up as -1 too.
  if (negative) magnitude = 0u - magnitude;
  return static_cast<std::int32_t>(magnitude);
}

std::optional<std::int32_t> FindProfileInt(std::string_view file, std::string_view section, std::string_view key) {
  if (!IsUsableText(file)) return std::nullopt;
  const SettingsText text = DecodeSettingsText(file);
  const std::vector<IniLine> lines = SplitLines(text.body);
  const std::optional<SectionSpan> span = FindSection(lines, section);
  if (!span) return std::nullopt;
  const std::optional<std::size_t> line = FindKey(lines, *span, key);
  if (!line) return std::nullopt;
  return ParseProfileInt(ParseLine(lines[*line].text).value);
}

}  // namespace k52::settings

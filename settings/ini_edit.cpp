#include "settings/ini_edit.h"

#include "settings/ini_lines.h"
#include "settings/ini_text.h"

namespace k52::settings {

namespace {

// `body`, the text after any byte-order mark, with the value stored.
std::string Edited(std::string_view body, std::string_view section, std::string_view key, std::string_view value,
                   std::string_view newFileLineBreak) {
  const std::vector<IniLine> lines = SplitLines(body);
  const std::optional<SectionSpan> span = FindSection(lines, section);
  const std::optional<std::size_t> keyLine = span ? FindKey(lines, *span, key) : std::nullopt;

  std::string out;
  out.reserve(body.size() + section.size() + key.size() + value.size() + 8);
  if (keyLine) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i == *keyLine) {
        const ParsedLine line = ParseLine(lines[i].text);
        out += lines[i].text.substr(0, line.valueStart);
        if (!line.hasEquals) out += '=';
        out += value;
      } else {
        out += lines[i].text;
      }
      out += lines[i].lineBreak;
    }
    return out;
  }

  // New lines go after the last non-blank line of the section, or after the
  // last line of the file when the section is missing.
  std::size_t after = lines.empty() ? 0 : lines.size() - 1;
  if (span) {
    after = span->header;
    for (std::size_t i = span->header + 1; i < span->end; ++i) {
      if (!IsBlank(lines[i].text)) after = i;
    }
  }
  // They take the break of the line they follow: in a file of mixed breaks
  // a CR put before a line that starts with LF would fuse with it into CRLF.
  // A last line without a break has none to give; the file's first one
  // serves, or the new file's.
  const std::string_view fileBreak = FirstLineBreak(lines).value_or(newFileLineBreak);
  const std::string_view lineBreak =
      (!lines.empty() && !lines[after].lineBreak.empty()) ? lines[after].lineBreak : fileBreak;
  std::string inserted;
  if (!span) inserted.append("[").append(section).append("]").append(lineBreak);
  inserted.append(key).append("=").append(value).append(lineBreak);

  for (std::size_t i = 0; i < lines.size(); ++i) {
    out += lines[i].text;
    if (i == after) {
      out += lines[i].lineBreak.empty() ? lineBreak : lines[i].lineBreak;
      out += inserted;
    } else {
      out += lines[i].lineBreak;
    }
  }
  if (lines.empty()) out += inserted;
  return out;
}

}  // namespace

std::optional<std::string> WithProfileValues(std::string_view file, std::span<const ProfileValue> values,
                                             std::string_view newFileLineBreak) {
  if (!IsUsableText(file)) return std::nullopt;
  SettingsText text = DecodeSettingsText(file);
  for (const ProfileValue& v : values) {
    text.body = Edited(text.body, v.section, v.key, v.value, newFileLineBreak);
    // A file grown past the limit would read as empty from then on.
    if (text.body.size() > kMaxSettingsFileSize) return std::nullopt;
  }
  std::optional<std::string> edited = EncodeSettingsText(text);
  if (!edited || !IsUsableText(*edited)) return std::nullopt;
  return edited;
}

std::optional<std::string> WithProfileValue(std::string_view file, std::string_view section, std::string_view key,
                                            std::string_view value, std::string_view newFileLineBreak) {
  const ProfileValue one{std::string(section), std::string(key), std::string(value)};
  return WithProfileValues(file, std::span(&one, 1), newFileLineBreak);
}

}  // namespace k52::settings

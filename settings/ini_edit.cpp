#include "settings/ini_edit.h"

#include "settings/ini_lines.h"
#include "settings/ini_text.h"

namespace k52::settings {

namespace {

std::string Edited(std::string_view file, std::string_view section, std::string_view key,
                   std::string_view value, std::string_view newFileLineBreak) {
  const MarkedText marked = SplitBom(file);
  const std::vector<IniLine> lines = SplitLines(marked.body);
  const std::string_view lineBreak = FirstLineBreak(lines).value_or(newFileLineBreak);
  const std::optional<SectionSpan> span = FindSection(lines, section);
  const std::optional<std::size_t> keyLine = span ? FindKey(lines, *span, key) : std::nullopt;

  std::string out;
  out.reserve(file.size() + section.size() + key.size() + value.size() + 8);
  out += marked.bom;
  auto appendKeyLine = [&] {
    out.append(key).append("=").append(value).append(lineBreak);
  };
  // Lines before which nothing is inserted are copied with their own break;
  // a last line without one gets the file's break when something follows it.
  auto appendLine = [&](const IniLine& line, bool followed) {
    out += line.text;
    out += (line.lineBreak.empty() && followed) ? lineBreak : line.lineBreak;
  };

  if (keyLine) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i == *keyLine) {
        out.append(lines[i].text.substr(0, ParseLine(lines[i].text).valueStart)).append(value);
        out += lines[i].lineBreak;
      } else {
        appendLine(lines[i], false);
      }
    }
    return out;
  }
  if (span) {
    std::size_t last = span->header;
    for (std::size_t i = span->header + 1; i < span->end; ++i) {
      if (!IsBlank(lines[i].text)) last = i;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
      appendLine(lines[i], i == last);
      if (i == last) appendKeyLine();
    }
    return out;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) appendLine(lines[i], i + 1 == lines.size());
  out.append("[").append(section).append("]").append(lineBreak);
  appendKeyLine();
  return out;
}

}  // namespace

std::optional<std::string> WithProfileValue(std::string_view file, std::string_view section,
                                            std::string_view key, std::string_view value,
                                            std::string_view newFileLineBreak) {
  if (!IsUsableText(file)) return std::nullopt;
  std::string edited = Edited(file, section, key, value, newFileLineBreak);
  // A file grown past the limit would read as empty from then on.
  if (edited.size() > kMaxSettingsFileSize) return std::nullopt;
  return edited;
}

}  // namespace k52::settings

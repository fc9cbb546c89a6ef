/*
 * Splits a text into lines, classifies each one and finds sections and keys by their line index.
 * SplitLines comes first; FindSection then gives the span that FindKey searches, and both classify
 * lines anew through ParseLine. The results are views into the caller's text, so that text must
 * outlive them and stay unchanged. Joining every line's text and break gives the input back byte
 * for byte, which lets an edit leave the other lines alone.
 */
#include "settings/ini_lines.h"

namespace k52::settings {
namespace {

bool IsBlankChar(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlankChar(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlankChar(s.back())) s.remove_suffix(1);
  return s;
}

// Windows' reader holds names and values as NUL-terminated strings: each
// ends at its first NUL byte, after the line has been split up whole.
std::string_view UpToNul(std::string_view s) { return s.substr(0, s.find('\0')); }

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::vector<IniLine> SplitLines(std::string_view body) {
  std::vector<IniLine> lines;
  std::size_t start = 0;
  while (start < body.size()) {
    const std::size_t brk = body.find_first_of("\r\n", start);
    if (brk == std::string_view::npos) {
      lines.push_back({body.substr(start), {}});
      break;
    }
    // CR and LF together are one break, so "a\r\n\nb" gives the lines "a", "" and "b".
    const std::size_t breakLength = (body[brk] == '\r' && brk + 1 < body.size() && body[brk + 1] == '\n') ? 2 : 1;
    lines.push_back({body.substr(start, brk - start), body.substr(brk, breakLength)});
    start = brk + breakLength;
  }
  return lines;
}

std::optional<std::string_view> FirstLineBreak(const std::vector<IniLine>& lines) {
  // Looking at the first line is enough: only a last line can lack a break, so a first line
  // without one is the only line.
  if (lines.empty() || lines.front().lineBreak.empty()) return std::nullopt;
  return lines.front().lineBreak;
}

bool IsBlank(std::string_view text) { return TrimBlanks(text).empty(); }

ParsedLine ParseLine(std::string_view text) {
  const std::string_view trimmed = TrimBlanks(text);
  if (trimmed.empty() || trimmed.front() == ';') return {};
  if (trimmed.front() == '[') {
    // The last ']' closes the header, so "[a]b]" names the section "a]b", and text after it is
    // ignored.
    const std::size_t close = trimmed.rfind(']');
    if (close == std::string_view::npos) return {};
    return {LineKind::kSection, UpToNul(TrimBlanks(trimmed.substr(1, close - 1))), 0, {}};
  }
  // Searched in the untrimmed line, because valueStart must be an offset into the whole line for
  // an edit to cut there. The first '=' divides: "  k = 5 " has it at 4, so valueStart is 6 and
  // the value "5", while "a=b=c" gives the value "b=c".
  const std::size_t equals = text.find('=');
  // A line without '=' is a key without a value, which reads as missing; a
  // write gives it one.
  if (equals == std::string_view::npos) return {LineKind::kKey, UpToNul(trimmed), text.size(), {}, false};
  std::size_t valueStart = equals + 1;
  while (valueStart < text.size() && IsBlankChar(text[valueStart])) ++valueStart;
  return {LineKind::kKey, UpToNul(TrimBlanks(text.substr(0, equals))), valueStart,
          UpToNul(TrimBlanks(text.substr(valueStart))), true};
}

bool NamesEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

std::optional<SectionSpan> FindSection(const std::vector<IniLine>& lines, std::string_view name) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const ParsedLine header = ParseLine(lines[i].text);
    // The first match settles it; keys under a later header of the same name are not found.
    if (header.kind != LineKind::kSection || !NamesEqual(header.name, name)) continue;
    std::size_t end = i + 1;
    while (end < lines.size() && ParseLine(lines[end].text).kind != LineKind::kSection) ++end;
    return SectionSpan{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> FindKey(const std::vector<IniLine>& lines, SectionSpan section, std::string_view key) {
  for (std::size_t i = section.header + 1; i < section.end; ++i) {
    const ParsedLine line = ParseLine(lines[i].text);
    if (line.kind == LineKind::kKey && NamesEqual(line.name, key)) return i;
  }
  return std::nullopt;
}

}  // namespace k52::settings

#pragma once
// The line structure of an INI file as the Windows profile functions read it:
// CRLF, LF or CR line breaks; "[name]" headers, blanks allowed inside the
// brackets; "key=value" lines with blanks around key, '=' and value ignored,
// and "key" lines, a key without a value; ';' comment lines; every other line
// is neither a section nor a key. A NUL byte ends the name or value it stands
// in, as Windows' reader has it.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace k52::settings {

struct IniLine {
  std::string_view text;
  // "\r\n", "\n" or "\r"; empty only for a last line that has none.
  std::string_view lineBreak;
};

// Never yields an empty last line: "a\n" is one line, "" is none.
std::vector<IniLine> SplitLines(std::string_view body);

// The break of the first line that has one; nullopt when no line has.
std::optional<std::string_view> FirstLineBreak(const std::vector<IniLine>& lines);

bool IsBlank(std::string_view text);

enum class LineKind { kOther, kSection, kKey };

struct ParsedLine {
  LineKind kind = LineKind::kOther;
  // Section or key name, blanks trimmed, up to a NUL byte.
  std::string_view name;
  // kKey: where in the line the value starts (after '=' and blanks), and the
  // value with trailing blanks trimmed, up to a NUL byte.
  std::size_t valueStart = 0;
  std::string_view value;
  // kKey: whether the line has its '=' (a line without one gains it when
  // its value is written).
  bool hasEquals = false;
};

ParsedLine ParseLine(std::string_view text);

// ASCII letters compare without regard to case; every other byte exactly.
bool NamesEqual(std::string_view a, std::string_view b);

// The first section of that name: its header line and one past its last line.
struct SectionSpan {
  std::size_t header;
  std::size_t end;
};
std::optional<SectionSpan> FindSection(const std::vector<IniLine>& lines, std::string_view name);

// The first line of `key` inside the section.
std::optional<std::size_t> FindKey(const std::vector<IniLine>& lines, SectionSpan section, std::string_view key);

}  // namespace k52::settings

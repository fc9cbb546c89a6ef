// libFuzzer target for the reader and the writer. On any bytes neither may
// crash; after the three keys are written they read back as written, and
// every other line of the file survives byte for byte.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ini_edit.h"
#include "settings/ini_lines.h"
#include "settings/ini_read.h"
#include "settings/ini_text.h"

namespace {

using namespace k52::settings;

constexpr std::string_view kSection = "SETTING";
constexpr std::string_view kKeys[] = {"SPINPOS", "POSX", "POSY"};

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

// Values that depend on the input, so that every length and sign is tried.
std::int32_t ValueFor(std::string_view bytes, std::size_t index) {
  std::uint32_t hash = 2166136261u + static_cast<std::uint32_t>(index);
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return static_cast<std::int32_t>(hash >> (index * 8));
}

// The line a write gives to `text` when it is the line of one of our keys.
std::optional<std::string> Rewritten(std::string_view text, const std::int32_t (&values)[3]) {
  const ParsedLine line = ParseLine(text);
  if (line.kind != LineKind::kKey) return std::nullopt;
  for (std::size_t k = 0; k < 3; ++k) {
    if (NamesEqual(line.name, kKeys[k])) {
      return std::string(text.substr(0, line.valueStart)) + (line.hasEquals ? "" : "=") + std::to_string(values[k]);
    }
  }
  return std::nullopt;
}

bool IsAddedLine(std::string_view text, const std::int32_t (&values)[3]) {
  if (text == "[SETTING]") return true;
  for (std::size_t k = 0; k < 3; ++k) {
    if (text == std::string(kKeys[k]) + "=" + std::to_string(values[k])) return true;
  }
  return false;
}

// Walks old and new lines together: a line is kept, or it is the line of one
// of our keys with its new value, or it was added by a write.
void RequireOtherLinesSurvive(std::string_view before, std::string_view after, const std::int32_t (&values)[3]) {
  const SettingsText oldText = DecodeSettingsText(before);
  const SettingsText newText = DecodeSettingsText(after);
  Require(oldText.encoding == newText.encoding && oldText.mark == newText.mark && oldText.oddByte == newText.oddByte,
          "encoding, byte-order mark and an odd last byte kept");
  const std::vector<IniLine> oldLines = SplitLines(oldText.body);
  const std::vector<IniLine> newLines = SplitLines(newText.body);
  std::size_t i = 0;
  std::size_t j = 0;
  std::size_t added = 0;
  while (i < oldLines.size() || j < newLines.size()) {
    if (i < oldLines.size() && j < newLines.size()) {
      const IniLine& o = oldLines[i];
      const IniLine& n = newLines[j];
      // Only a last line without a break may gain one.
      const bool breakKept = o.lineBreak == n.lineBreak || (o.lineBreak.empty() && i + 1 == oldLines.size());
      if (breakKept && (o.text == n.text || Rewritten(o.text, values) == n.text)) {
        ++i;
        ++j;
        continue;
      }
    }
    Require(j < newLines.size() && IsAddedLine(newLines[j].text, values), "an old line is missing or changed");
    ++added;
    ++j;
  }
  Require(added <= 4, "at most the section and three keys are added");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (const std::string_view key : kKeys) FindProfileInt(input, kSection, key);

  std::string file(input);
  std::int32_t values[3];
  for (std::size_t k = 0; k < 3; ++k) {
    values[k] = ValueFor(input, k);
    const std::optional<std::string> next = WithProfileValue(file, kSection, kKeys[k], std::to_string(values[k]));
    if (!next) {
      // Each write adds at most a section line and a key line: 40 characters, twice that in UTF-16.
      Require(!IsUsableText(file) || file.size() + 80 > kMaxSettingsFileSize, "a usable file was refused");
      return 0;
    }
    file = *next;
  }
  for (std::size_t k = 0; k < 3; ++k) {
    Require(FindProfileInt(file, kSection, kKeys[k]) == values[k], "a written key reads back");
  }
  RequireOtherLinesSurvive(input, file, values);
  return 0;
}

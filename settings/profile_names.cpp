/*
 * Turns a UTF-16 section or key name into the bytes that stand for it in the file, or refuses it.
 */
#include "settings/profile_names.h"

#include "base/utf8.h"

namespace k52::settings {
namespace {

bool IsEdgeBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::optional<std::string> FileName(std::u16string_view name, NameKind kind) {
  std::optional<std::string> utf8 = base::ToUtf8(name);
  if (!utf8 || utf8->empty()) return std::nullopt;
  const std::string& s = *utf8;
  if (IsEdgeBlank(s.front()) || IsEdgeBlank(s.back())) return std::nullopt;
  for (const char c : s) {
    // Without the cast, bytes of 0x80 and up would be negative where char is signed and be refused
    // as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
  }
  if (kind == NameKind::kSection) {
    if (s.find(']') != std::string::npos) return std::nullopt;
  } else if (s.find('=') != std::string::npos || s.front() == '[' || s.front() == ';') {
    return std::nullopt;
  }
  return utf8;
}

}  // namespace k52::settings

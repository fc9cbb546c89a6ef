/*
 * Builds and recognises the names of temporary files; both sides count on kRandomDigits, which the
 * width in the %08x format must match.
 */
#include "settings/temporary_files.h"

#include <cstdio>

namespace k52::settings {
namespace {

constexpr std::size_t kRandomDigits = 8;

}  // namespace

std::string TemporaryName(std::string_view name, std::uint32_t random) {
  char suffix[kRandomDigits + 2];
  std::snprintf(suffix, sizeof suffix, ".%08x", static_cast<unsigned>(random));
  return "." + std::string(name) + suffix;
}

bool IsTemporaryName(std::string_view entry, std::string_view name) {
  // The length test comes first and keeps the indexing in range: for a.ini it asks for 5 + 8 + 2 =
  // 15 characters.
  if (entry.size() != name.size() + kRandomDigits + 2 || entry[0] != '.' || entry.substr(1, name.size()) != name ||
      entry[name.size() + 1] != '.') {
    return false;
  }
  return entry.find_first_not_of("0123456789abcdef", name.size() + 2) == std::string_view::npos;
}

}  // namespace k52::settings

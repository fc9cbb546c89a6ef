#pragma once
// Storing values into the bytes of a settings file, changing nothing else.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace k52::settings {

// The line break a new file gets: the platform's own.
#ifdef _WIN32
inline constexpr std::string_view kNativeLineBreak = "\r\n";
#else
inline constexpr std::string_view kNativeLineBreak = "\n";
#endif

// One value to store: the names as they stand in the file (profile_names.h).
struct ProfileValue {
  std::string section;
  std::string key;
  std::string value;
};

// `file` with `key` of `section` set to `value`: the first such key keeps its
// place and spelling and gets the new value; a missing key goes after the
// last non-blank line of the first such section, a missing section at the
// end. New lines take the break of the line before them, or the file's first
// break, or `newFileLineBreak` in a file that has none. The file keeps its
// encoding and byte-order mark (ini_text.h). nullopt where the file is not
// usable, before or after the edit. The names must be valid (see
// profile_names.h).
std::optional<std::string> WithProfileValue(std::string_view file, std::string_view section, std::string_view key,
                                            std::string_view value,
                                            std::string_view newFileLineBreak = kNativeLineBreak);

// The values stored one after the other, as that many WithProfileValue would.
std::optional<std::string> WithProfileValues(std::string_view file, std::span<const ProfileValue> values,
                                             std::string_view newFileLineBreak = kNativeLineBreak);

}  // namespace k52::settings

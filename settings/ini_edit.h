#pragma once
// Storing one value into the bytes of a settings file, changing nothing else.

#include <optional>
#include <string>
#include <string_view>

namespace k52::settings {

// The line break a new file gets: the platform's own.
#ifdef _WIN32
inline constexpr std::string_view kNativeLineBreak = "\r\n";
#else
inline constexpr std::string_view kNativeLineBreak = "\n";
#endif

// `file` with `key` of `section` set to `value`: the first such key keeps its
// place and spelling and gets the new value; a missing key goes after the
// last non-blank line of the first such section, a missing section at the
// end. New lines take the break of the line before them, or the file's first
// break, or `newFileLineBreak` in a file that has none. nullopt where the
// file is not usable text, before or after the edit (see ini_text.h). The
// names must be valid (see profile_names.h).
std::optional<std::string> WithProfileValue(std::string_view file, std::string_view section,
                                            std::string_view key, std::string_view value,
                                            std::string_view newFileLineBreak = kNativeLineBreak);

}  // namespace k52::settings

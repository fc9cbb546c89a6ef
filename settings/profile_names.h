#pragma once
// Section and key names as they stand in the file: UTF-8, and only names
// that read back as themselves once written.

#include <optional>
#include <string>
#include <string_view>

namespace k52::settings {

enum class NameKind { kSection, kKey };

// The UTF-8 form of `name`; nullopt for a name that is empty, has a lone
// surrogate, a control character, blanks at either end, or a character that
// would end it early or make the line something else (']' in a section name;
// '=' in a key, or '[' or ';' at its start).
std::optional<std::string> FileName(std::u16string_view name, NameKind kind);

}  // namespace k52::settings

#pragma once
// UTF-16 texts as UTF-8, as files and terminals take them.

#include <optional>
#include <string>
#include <string_view>

namespace k52::base {

// The UTF-8 form of `text`; nullopt where it holds a lone surrogate, which
// has none.
std::optional<std::string> ToUtf8(std::u16string_view text);

}  // namespace k52::base

#pragma once
// UTF-16 texts of the core, written out as UTF-8.

#include <string>
#include <string_view>

namespace k52::sim {

std::string ToUtf8(std::u16string_view text);

}  // namespace k52::sim

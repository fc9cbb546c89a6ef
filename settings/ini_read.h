#pragma once
// Reading one integer from the bytes of a settings file.

#include <cstdint>
#include <optional>
#include <string_view>

namespace k52::settings {

// An optional sign and the decimal digits up to the first other character,
// wrapping modulo 2^32; one pair of matching quotes around the value is
// dropped first. nullopt when no digit follows: "", "abc", "- 5".
std::optional<std::int32_t> ParseProfileInt(std::string_view value);

// The value of the first `key` in the first `section`; nullopt where the file
// is not usable text, or the section, the key or a number is missing.
std::optional<std::int32_t> FindProfileInt(std::string_view file, std::string_view section, std::string_view key);

}  // namespace k52::settings

#pragma once
// The names of the new files that a write makes beside the settings file
// before moving one into its place: ".<name>.<8 lowercase hex digits>". A
// file of such a name is ours to clear away once the write that made it is
// gone (SettingsFolder::RemoveLeftovers).

#include <cstdint>
#include <string>
#include <string_view>

namespace k52::settings {

std::string TemporaryName(std::string_view name, std::uint32_t random);
bool IsTemporaryName(std::string_view entry, std::string_view name);

}  // namespace k52::settings

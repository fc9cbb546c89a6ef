#pragma once
// The UTF-16 code units of a file, as bytes in either order, and their
// UTF-8 form, lone surrogates included (WTF-8), so that any sequence of
// units turns into 8-bit text and back unchanged.

#include <optional>
#include <string>
#include <string_view>

namespace k52::base {

// `units`: an even number of bytes, two per unit, high byte first when
// `bigEndian`.
std::string UnitsToWtf8(std::string_view units, bool bigEndian);
// The units again; nullopt where `text` is not such UTF-8.
std::optional<std::string> Wtf8ToUnits(std::string_view text, bool bigEndian);

// Appends the UTF-8 of one code point (or of a lone surrogate).
void AppendUtf8(std::string& out, char32_t c);

}  // namespace k52::base

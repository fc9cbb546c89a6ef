#pragma once
// The in-memory dialog template that the Windows dialog manager reads: an
// extended template (DLGTEMPLATEEX) followed by one extended item per control
// (DLGITEMTEMPLATEEX), each item starting on a 4-byte boundary. Built from the
// same template data that the other back end lays out itself, so that the
// dialog manager applies its own dialog units to the template's numbers.

#include <cstdint>
#include <string_view>
#include <vector>

#include "res/dialogs/dialog_template.h"

namespace k52::platform {

// Predefined window classes that a template names by number.
inline constexpr std::uint16_t kButtonClassAtom = 0x0080;
inline constexpr std::uint16_t kEditClassAtom = 0x0081;
inline constexpr std::uint16_t kStaticClassAtom = 0x0082;

// The template's bytes as 16-bit words, little-endian in memory on every
// Windows target; the vector's storage is aligned for the dialog manager.
// The font is `face` at the template's point size (see dialog_font.h).
std::vector<std::uint16_t> BuildDialogTemplate(const res::DialogTemplate& tmpl, std::u16string_view face);

}  // namespace k52::platform

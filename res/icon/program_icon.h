#pragma once

#include <span>

namespace k52::res {

// The program icon's resource number.
inline constexpr int IDR_MAINFRAME = 128;

// The program icon as the bytes of a Windows .ico file: nine images, 48, 32
// and 16 pixels square, each in 4-bit, 8-bit and 24-bit colour. The bytes
// live in the executable for the whole process.
std::span<const unsigned char> ProgramIconIco();

}  // namespace k52::res

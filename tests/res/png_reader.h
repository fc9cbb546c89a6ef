#pragma once
// The header of a PNG file, after checking its signature and the CRC of
// every chunk.

#include <cstdint>
#include <span>
#include <string>

namespace k52::res::testing {

struct PngHeader {
  std::uint32_t width = 0, height = 0;
  int bit_depth = 0, colour_type = 0;  // colour type 6: RGBA
  std::string error;
};

PngHeader ReadPngHeader(std::span<const unsigned char> bytes);

}  // namespace k52::res::testing

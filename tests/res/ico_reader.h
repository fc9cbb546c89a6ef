#pragma once
// Decodes a Windows .ico file of classic images (BITMAPINFOHEADER, colour
// bitmap, AND mask) into pixels, checking every size and offset on the way.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace k52::res::testing {

using Rgb = std::array<std::uint8_t, 3>;

struct IcoImage {
  // From the directory entry.
  int width = 0;
  int height = 0;
  int colour_count = 0;  // bColorCount: 16 for 4-bit, 0 from 8 bits up
  int bits = 0;
  std::span<const unsigned char> data;  // the image's bytes in the file
  // Decoded, top row first, width * height each.
  std::vector<Rgb> colours;
  std::vector<bool> transparent;  // AND mask bit set
};

struct IcoFile {
  std::vector<IcoImage> images;
  std::string error;  // empty when the whole file was read
};

IcoFile ReadIco(std::span<const unsigned char> bytes);

// Decodes one image's bytes (as stored in an .ico file or an RT_ICON
// resource) into `image`, whose width, height and bits are already set.
std::string DecodeIcoImage(IcoImage& image);

}  // namespace k52::res::testing

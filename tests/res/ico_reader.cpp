/*
 * Turns the bytes of an icon file into pixel colours and transparency flags, reporting the first
 * problem as text. ReadIco walks the directory first, giving each image a view into the caller's
 * bytes, then decodes the images in order. The bytes must therefore outlive the returned images'
 * data spans. Decoding checks the bitmap header against the directory values, so these must be set
 * beforehand.
 */
#include "ico_reader.h"

#include "byte_reader.h"

namespace k52::res::testing {
namespace {

// Rows are padded to whole 32-bit units: 48 pixels at 1 bit need 6 bytes but take (48 + 31) / 32 *
// 4 = 8.
std::size_t RowBytes(int width, int bits) { return (static_cast<std::size_t>(width) * bits + 31) / 32 * 4; }

// The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12, so byte 1 is
// shifted by 0 and its low half is the value. A pixel must not straddle bytes, which holds for 1,
// 4 and 8 bits.
unsigned PixelValue(std::span<const unsigned char> row, int x, int bits) {
  const std::size_t bit = static_cast<std::size_t>(x) * bits;
  const unsigned byte = row[bit / 8];
  return (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
}

}  // namespace

std::string DecodeIcoImage(IcoImage& image) {
  ByteReader in(image.data);
  const auto header_size = in.U32();
  const auto width = in.I32();
  const auto height = in.I32();
  const auto planes = in.U16();
  const auto bits = in.U16();
  const auto compression = in.U32();
  in.Skip(12);
  const auto colours_used = in.U32();
  in.Skip(4);
  if (!in.Ok() || header_size != 40) return "no BITMAPINFOHEADER";
  // The stored height counts the colour rows and the mask rows together, so a 48-pixel image says
  // 96.
  if (width != image.width || height != 2 * image.height)
    return "bitmap is " + std::to_string(width) + " x " + std::to_string(height) + ", directory says " +
           std::to_string(image.width) + " x " + std::to_string(image.height);
  if (planes != 1 || bits != image.bits || compression != 0)
    return "planes, bits or compression do not match a plain " + std::to_string(image.bits) + "-bit image";

  std::vector<Rgb> palette;
  if (bits <= 8) {
    // Zero means a full palette, 16 entries at 4 bits.
    const std::size_t entries = colours_used != 0 ? colours_used : 1u << bits;
    for (std::size_t i = 0; i < entries; ++i) {
      const auto b = in.U8(), g = in.U8(), r = in.U8();
      in.U8();
      palette.push_back({r, g, b});
    }
  }
  const std::size_t colour_row = RowBytes(image.width, bits);
  const std::size_t mask_row = RowBytes(image.width, 1);
  auto colour_rows = in.Bytes(colour_row * image.height);
  auto mask_rows = in.Bytes(mask_row * image.height);
  // Failure sticks in the reader, so this one check covers palette, colours and mask before any
  // row is sliced.
  if (!in.Ok()) return "bitmap data shorter than its size";
  if (in.Left() != 0) return std::to_string(in.Left()) + " bytes after the AND mask";

  const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
  image.colours.assign(pixels, Rgb{});
  image.transparent.assign(pixels, false);
  for (int y = 0; y < image.height; ++y) {
    const std::size_t stored = image.height - 1 - y;  // rows are stored bottom-up
    auto row = colour_rows.subspan(stored * colour_row, colour_row);
    auto mask = mask_rows.subspan(stored * mask_row, mask_row);
    for (int x = 0; x < image.width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * image.width + x;
      if (bits == 24) {
        image.colours[at] = {row[x * 3 + 2], row[x * 3 + 1], row[x * 3]};
      } else {
        const unsigned index = PixelValue(row, x, bits);
        // A palette shorter than 1 << bits leaves some indexes without an entry.
        if (index >= palette.size()) return "palette index out of range";
        image.colours[at] = palette[index];
      }
      image.transparent[at] = PixelValue(mask, x, 1) != 0;
    }
  }
  return {};
}

IcoFile ReadIco(std::span<const unsigned char> bytes) {
  IcoFile file;
  ByteReader in(bytes);
  const auto reserved = in.U16();
  const auto type = in.U16();
  const auto count = in.U16();
  if (!in.Ok() || reserved != 0 || type != 1) {
    file.error = "not an icon file";
    return file;
  }
  for (int i = 0; i < count; ++i) {
    IcoImage image;
    image.width = in.U8();
    image.height = in.U8();
    image.colour_count = in.U8();
    in.U8();
    const auto planes = in.U16();
    image.bits = in.U16();
    const auto size = in.U32();
    const auto offset = in.U32();
    // Testing offset first keeps the subtraction from wrapping below zero.
    if (!in.Ok() || planes != 1 || offset > bytes.size() || size > bytes.size() - offset) {
      file.error = "directory entry " + std::to_string(i) + " is out of the file";
      return file;
    }
    image.data = bytes.subspan(offset, size);
    file.images.push_back(std::move(image));
  }
  for (std::size_t i = 0; i < file.images.size(); ++i) {
    if (auto error = DecodeIcoImage(file.images[i]); !error.empty()) {
      file.error = "image " + std::to_string(i) + ": " + error;
      return file;
    }
  }
  return file;
}

}  // namespace k52::res::testing

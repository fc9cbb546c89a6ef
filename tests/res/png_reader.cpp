/*
 * Walks the chunks of a PNG held in memory, from the signature to IEND, checking bounds and CRCs
 * and keeping the size, bit depth and colour type from the first chunk. A problem ends the walk
 * with its text in `error`, so callers look at that field before trusting the others. Pixel data
 * is not decompressed.
 */
#include "png_reader.h"

#include <algorithm>
#include <array>

namespace k52::res::testing {
namespace {

std::uint32_t BigEndian32(std::span<const unsigned char> b) {
  return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
}

// The reflected CRC-32 that PNG uses, one bit at a time: the register starts as all ones and is
// inverted at the end.
std::uint32_t Crc32(std::span<const unsigned char> bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
  }
  return ~crc;
}

}  // namespace

PngHeader ReadPngHeader(std::span<const unsigned char> bytes) {
  static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PngHeader header;
  if (bytes.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
    header.error = "no PNG signature";
    return header;
  }
  std::size_t at = kSignature.size();
  bool seen_end = false;
  while (!seen_end) {
    // Twelve bytes are the length, kind and CRC of a chunk with an empty body.
    if (bytes.size() - at < 12) {
      header.error = "chunk header past the end";
      return header;
    }
    const std::uint32_t length = BigEndian32(bytes.subspan(at, 4));
    if (length > bytes.size() - at - 12) {
      header.error = "chunk past the end";
      return header;
    }
    // The CRC covers the kind and the body but not the length field.
    auto kind_and_body = bytes.subspan(at + 4, 4 + length);
    if (Crc32(kind_and_body) != BigEndian32(bytes.subspan(at + 8 + length, 4))) {
      header.error = "bad chunk CRC";
      return header;
    }
    const std::string kind(kind_and_body.begin(), kind_and_body.begin() + 4);
    auto body = kind_and_body.subspan(4);
    if (at == kSignature.size()) {
      if (kind != "IHDR" || length != 13) {
        header.error = "IHDR is not the first chunk";
        return header;
      }
      header.width = BigEndian32(body.subspan(0, 4));
      header.height = BigEndian32(body.subspan(4, 4));
      header.bit_depth = body[8];
      header.colour_type = body[9];
    }
    seen_end = kind == "IEND";
    // After IHDR this gives 8 + 12 + 13 = 33.
    at += 12 + length;
  }
  if (at != bytes.size()) header.error = "bytes after IEND";
  return header;
}

}  // namespace k52::res::testing

#pragma once
// Little-endian reads from a byte span that never run past its end: a read
// out of bounds gives 0 and marks the reader failed, so a parser can read a
// whole header and check once.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace k52::res::testing {

class ByteReader {
 public:
  explicit ByteReader(std::span<const unsigned char> bytes, std::size_t at = 0) : m_bytes(bytes), m_at(at) {}

  std::uint8_t U8() { return static_cast<std::uint8_t>(Take(1)); }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Take(2)); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Take(4)); }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }

  // The next `n` bytes, or an empty span (and failure) where fewer are left.
  std::span<const unsigned char> Bytes(std::size_t n) {
    if (!Has(n)) return {};
    auto out = m_bytes.subspan(m_at, n);
    m_at += n;
    return out;
  }
  void Skip(std::size_t n) { Bytes(n); }
  // Padding to the next multiple of 4; the last item of a block may end unpadded.
  void AlignTo4() { Skip(std::min((4 - m_at % 4) % 4, Left())); }

  std::size_t At() const { return m_at; }
  std::size_t Left() const { return m_at <= m_bytes.size() ? m_bytes.size() - m_at : 0; }
  bool Ok() const { return !m_failed; }

 private:
  bool Has(std::size_t n) {
    if (m_failed || n > Left()) {
      m_failed = true;
      return false;
    }
    return true;
  }
  std::uint64_t Take(std::size_t n) {
    std::uint64_t value = 0;
    auto bytes = Bytes(n);
    for (std::size_t i = bytes.size(); i-- > 0;) value = value << 8 | bytes[i];
    return value;
  }

  std::span<const unsigned char> m_bytes;
  std::size_t m_at;
  bool m_failed = false;
};

}  // namespace k52::res::testing

#pragma once
// What makes a settings file usable at all, and its optional byte-order mark.

#include <cstddef>
#include <string_view>

namespace k52::settings {

// Larger files are not settings files of ours: they read as empty and are
// never rewritten.
inline constexpr std::size_t kMaxSettingsFileSize = 1024 * 1024;
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// False for a file too large or not 8-bit text (a NUL byte, a UTF-16 mark).
bool IsUsableText(std::string_view bytes);

// The bytes split into a leading UTF-8 byte-order mark (or nothing) and the rest.
struct MarkedText {
  std::string_view bom;
  std::string_view body;
};
MarkedText SplitBom(std::string_view bytes);

}  // namespace k52::settings

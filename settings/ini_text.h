#pragma once
// What makes a settings file usable at all, and how its bytes stand for its
// text: 8-bit (with or without a UTF-8 mark) or UTF-16 after its mark, as
// Windows' profile functions tell them apart.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace k52::settings {

// Larger files are not settings files of ours (none grows so large by
// hand): they read as empty and are never rewritten.
inline constexpr std::size_t kMaxSettingsFileSize = 16 * 1024 * 1024;
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
inline constexpr std::string_view kUtf16LittleEndianBom = "\xFF\xFE";
inline constexpr std::string_view kUtf16BigEndianBom = "\xFE\xFF";

// False for a file too large.
bool IsUsableText(std::string_view bytes);

enum class TextEncoding { k8Bit, kUtf16LittleEndian, kUtf16BigEndian };

// A file's bytes as the INI code reads them: the byte-order mark (or
// nothing), and the rest as 8-bit text. UTF-16 becomes UTF-8, a lone
// surrogate included (WTF-8), so that every file turns back into its own
// bytes; an odd last byte of a UTF-16 file is kept aside as it stands.
struct SettingsText {
  TextEncoding encoding = TextEncoding::k8Bit;
  std::string mark;
  std::string body;
  std::string oddByte;
};
SettingsText DecodeSettingsText(std::string_view bytes);
// The bytes of `text` in its own encoding; nullopt where a UTF-16 body is
// not the UTF-8 of UTF-16 units (only an edit could make it so).
std::optional<std::string> EncodeSettingsText(const SettingsText& text);

}  // namespace k52::settings

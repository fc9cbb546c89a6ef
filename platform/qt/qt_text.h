/*
 * Converts by explicit length, so embedded null characters survive. ToQStringView borrows the
 * caller's characters and must not outlive them, while the other two functions copy.
 */
#pragma once
// UTF-16 texts between the core's std::u16string and Qt's QString.

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

namespace k52::platform {

inline QStringView ToQStringView(std::u16string_view text) {
  return QStringView(text.data(), static_cast<qsizetype>(text.size()));
}

inline QString ToQString(std::u16string_view text) { return ToQStringView(text).toString(); }

inline std::u16string ToU16String(const QString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

}  // namespace k52::platform

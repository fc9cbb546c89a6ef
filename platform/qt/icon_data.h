#pragma once
// What an IconHandle holds: the .ico bytes of one icon resource, decoded into
// a QIcon when first asked for.

#include <QIcon>
#include <optional>
#include <span>

#include "platform/icon.h"

namespace k52::platform {

// The size of a standard (big) icon in pixels.
inline constexpr int kStandardIconSize = 32;

class IconData {
 public:
  explicit IconData(std::span<const unsigned char> icoBytes) : m_bytes(icoBytes) {}
  // Every size in the file, each in its deepest colour; empty when the bytes
  // are not an icon. Needs the toolkit to be running.
  const QIcon& Icon() const;

 private:
  std::span<const unsigned char> m_bytes;
  mutable std::optional<QIcon> m_icon;
};

}  // namespace k52::platform

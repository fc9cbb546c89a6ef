#pragma once
// What an IconHandle holds on Windows: an icon resource of the executable,
// loaded once and shared, so it is never destroyed.

#include "platform/win32/win32_api.h"

namespace k52::platform {

class IconData {
 public:
  explicit IconData(HICON icon) : m_hIcon(icon) {}
  HICON Icon() const { return m_hIcon; }

 private:
  HICON m_hIcon;
};

}  // namespace k52::platform

#pragma once
// Painting inside a dialog's OnPaint: a paint context on the dialog, and the
// system's icon size.

#include <memory>

#include "platform/icon.h"

namespace k52::platform {

class CWnd;

inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;

// The size of a standard icon in pixels for SM_CXICON and SM_CYICON; 0 for
// anything else.
int GetSystemMetrics(int index);

class CPaintDC {
 public:
  // Only valid while the window is being painted (inside OnPaint).
  explicit CPaintDC(CWnd& window);
  ~CPaintDC();
  CPaintDC(const CPaintDC&) = delete;
  CPaintDC& operator=(const CPaintDC&) = delete;

  // Fills the window with its background, before an icon is drawn on it.
  void EraseIconBackground();
  // Draws the icon at its standard size with its top-left at x, y.
  void DrawIcon(int x, int y, const IconHandle& icon);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace k52::platform

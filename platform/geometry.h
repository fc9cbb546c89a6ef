#pragma once
// Rectangles and points in pixels, as the window operations pass them.

namespace k52::platform {

struct CPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const CPoint&, const CPoint&) = default;
};

// Edges; right and bottom lie just outside the rectangle.
struct CRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const CRect&, const CRect&) = default;
};

}  // namespace k52::platform

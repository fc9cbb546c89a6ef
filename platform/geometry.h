#pragma once
// Rectangles and points in pixels, as the window operations pass them.

namespace k52::platform {

struct CPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const CPoint&, const CPoint&) = default;
};

// `a` + `b` modulo 2^32, as the window system's own edge arithmetic goes.
constexpr int WrappingSum(int a, int b) {
  return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}

// Edges; right and bottom lie just outside the rectangle. They wrap around
// the int range, so that a rectangle at any top-left still gives back its
// width and height.
struct CRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return static_cast<int>(static_cast<unsigned>(right) - static_cast<unsigned>(left)); }
  int Height() const { return static_cast<int>(static_cast<unsigned>(bottom) - static_cast<unsigned>(top)); }
  friend bool operator==(const CRect&, const CRect&) = default;
};

}  // namespace k52::platform

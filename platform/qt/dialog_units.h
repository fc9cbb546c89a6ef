#pragma once
// Dialog units to pixels, from the dialog font's metrics: a horizontal unit is
// a quarter of the average width of the 52 letters A-Z a-z (rounded to whole
// pixels), a vertical unit an eighth of the font's height.

#include "platform/geometry.h"
#include "res/dialogs/dialog_template.h"

namespace k52::platform {

struct DialogBaseUnits {
  int cx = 0;  // average letter width in pixels
  int cy = 0;  // font height in pixels
};

// `widthOf52Letters` is the advance of "A…Za…z" in pixels.
constexpr DialogBaseUnits BaseUnitsFromMetrics(int widthOf52Letters, int fontHeight) {
  return {(widthOf52Letters / 26 + 1) / 2, fontHeight};
}

// value × numerator / denominator, rounded half away from zero.
constexpr int MulDivRounded(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  const long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

constexpr int HorizontalPixels(int units, DialogBaseUnits base) { return MulDivRounded(units, base.cx, 4); }
constexpr int VerticalPixels(int units, DialogBaseUnits base) { return MulDivRounded(units, base.cy, 8); }

// The pixel rectangle of a template rectangle, both edges mapped.
constexpr CRect MapDialogRect(res::DialogRect r, DialogBaseUnits base) {
  return {HorizontalPixels(r.x, base), VerticalPixels(r.y, base), HorizontalPixels(r.x + r.cx, base),
          VerticalPixels(r.y + r.cy, base)};
}

}  // namespace k52::platform

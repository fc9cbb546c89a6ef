#include "platform/common/window_placement.h"

#include <algorithm>

namespace k52::platform {

bool ShouldCentre(const res::DialogTemplate& tmpl, const PlacementState& state) {
  constexpr res::StyleBits kPlacingStyles = res::DS_CENTER | res::DS_CENTERMOUSE | res::DS_ABSALIGN;
  return !state.visible && !state.movedDuringInit && !state.hasEnabledOwner && tmpl.rect.x == 0 && tmpl.rect.y == 0 &&
         (tmpl.style & kPlacingStyles) == 0;
}

namespace {

// Centres a span of `length` over [from, to), then moves it inside
// [areaFrom, areaTo) as far as it fits; a span longer than the area starts at
// the area's start.
int CentredStart(int length, int from, int to, int areaFrom, int areaTo) {
  int start = from + ((to - from) - length) / 2;
  start = std::min(start, areaTo - length);
  return std::max(start, areaFrom);
}

}  // namespace

CPoint CentredTopLeft(const CRect& outer, const CRect& over, const CRect& workArea) {
  return {CentredStart(outer.Width(), over.left, over.right, workArea.left, workArea.right),
          CentredStart(outer.Height(), over.top, over.bottom, workArea.top, workArea.bottom)};
}

}  // namespace k52::platform

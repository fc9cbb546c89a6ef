#pragma once
// Where a dialog is first shown: the centring rule of the dialog framework and
// the centred place itself. Pure functions of the window's state.

#include "platform/geometry.h"
#include "res/dialogs/dialog_template.h"

namespace k52::platform {

struct PlacementState {
  bool visible = false;          // the window is already shown
  bool movedDuringInit = false;  // its top-left differs from where it was created
  bool hasEnabledOwner = false;  // it has an owner that still takes input
};

// A dialog is centred after its initialisation when it is still hidden, was
// not moved, has no owner or a disabled one, and its template puts it at 0, 0
// without any style that places it otherwise.
bool ShouldCentre(const res::DialogTemplate& tmpl, const PlacementState& state);

// The top-left that centres `outer` (only its size counts) over `over`, then
// kept inside `workArea` where it fits.
CPoint CentredTopLeft(const CRect& outer, const CRect& over, const CRect& workArea);

}  // namespace k52::platform

#pragma once
// For the tests: the widgets behind the platform's wrappers.

#include "platform/dialog.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/native_window.h"

namespace k52::platform {

// The window of a running dialog; nullptr outside its modal run.
inline DialogWindow* WindowOf(CDialog& dialog) { return dynamic_cast<DialogWindow*>(WidgetOf(dialog)); }

}  // namespace k52::platform

#pragma once
// The Qt widget behind a wrapper, for the back end's own sources and tests.

#include <QWidget>

#include "platform/wnd.h"

namespace k52::platform {

struct NativeWindow {
  static QWidget* Of(const CWnd& wnd) { return static_cast<QWidget*>(wnd.m_hWnd); }
  static void Bind(CWnd& wnd, QWidget* widget) { wnd.m_hWnd = widget; }
};

// The widget bound to `wnd`; nullptr while it is not bound.
inline QWidget* WidgetOf(const CWnd& wnd) { return NativeWindow::Of(wnd); }

}  // namespace k52::platform

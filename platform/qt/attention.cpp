#include "platform/attention.h"

#include <QApplication>

#include "platform/qt/native_window.h"

namespace k52::platform {

// The toolkit asks only for a window that is not the active one; on X11 it
// sets _NET_WM_STATE_DEMANDS_ATTENTION until the window is activated.
void RequestAttention(CWnd& window) {
  if (QWidget* widget = WidgetOf(window)) QApplication::alert(widget->window(), 0);
}

}  // namespace k52::platform

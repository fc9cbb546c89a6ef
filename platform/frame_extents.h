#pragma once
// The frame that the window manager will draw around a top-level window, told
// before the window is shown (EWMH _NET_REQUEST_FRAME_EXTENTS), so that a
// window can be placed by its outer rectangle from the start.

#include <QMargins>
#include <QWindow>
#include <optional>

namespace k52::platform {

// Asks the X window manager for the frame extents of `window` (which gets its
// native window here, still hidden) and waits up to `timeoutMs` for the
// answer. Nothing where the window system is not X11 or the window manager
// does not offer the request.
std::optional<QMargins> AskFrameExtents(QWindow& window, int timeoutMs);

}  // namespace k52::platform

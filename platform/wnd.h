#pragma once
// CWnd: a wrapper bound to one window of a running dialog, the dialog itself
// or one of its controls. A wrapper that is not bound does nothing and reads
// as empty.

#include <string>
#include <string_view>

#include "platform/geometry.h"

namespace k52::platform {

class CWnd {
 public:
  CWnd() = default;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;
  virtual ~CWnd() = default;

  // Replaces the window's text (a dialog's caption, a control's text). A text
  // equal to the one shown changes nothing and repaints nothing.
  void SetWindowText(std::u16string_view text);
  std::u16string GetWindowText() const;

  // The outer rectangle in screen pixels; for a dialog, its frame included.
  CRect GetWindowRect() const;
  // Moves the outer rectangle to x, y with that width and height: screen
  // pixels for a dialog, its client pixels for a control.
  void MoveWindow(int x, int y, int width, int height, bool repaint = true);

  bool IsBound() const { return m_hWnd != nullptr; }

 private:
  friend class CDialog;
  friend class DialogWindow;
  friend struct NativeWindow;  // each back end's own access to the handle
  // The back end's window behind the wrapper: a QWidget in the Qt build, an
  // HWND on Windows; null while unbound.
  void* m_hWnd = nullptr;
};

}  // namespace k52::platform

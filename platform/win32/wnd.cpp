/*
 * Reads and changes the text and rectangle of a wrapper's window through Win32 calls. Without a
 * handle the setters do nothing and the getters return empty values.
 */
#include "platform/wnd.h"

#include "platform/win32/native_window.h"

namespace k52::platform {

void CWnd::SetWindowText(std::u16string_view text) {
  HWND hwnd = HwndOf(*this);
  if (!hwnd || GetWindowText() == text) return;
  ::SetWindowTextW(hwnd, ToWide(text).c_str());
}

std::u16string CWnd::GetWindowText() const {
  HWND hwnd = HwndOf(*this);
  if (!hwnd) return {};
  // The extra character holds the terminator that GetWindowTextW writes; its return value leaves
  // the terminator out, so the resize trims it off again.
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(::GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return ToU16(text);
}

CRect CWnd::GetWindowRect() const {
  RECT r{};
  HWND hwnd = HwndOf(*this);
  if (!hwnd || !::GetWindowRect(hwnd, &r)) return {};
  return {r.left, r.top, r.right, r.bottom};
}

void CWnd::MoveWindow(int x, int y, int width, int height, bool repaint) {
  if (HWND hwnd = HwndOf(*this)) ::MoveWindow(hwnd, x, y, width, height, repaint ? TRUE : FALSE);
}

}  // namespace k52::platform

#pragma once
// The HWND behind a wrapper, and UTF-16 texts as the wide-character API takes
// them, for the Windows back end's own sources and tests.

#include <string>
#include <string_view>

#include "platform/win32/win32_api.h"
#include "platform/wnd.h"

namespace k52::platform {

struct NativeWindow {
  static HWND Of(const CWnd& wnd) { return static_cast<HWND>(wnd.m_hWnd); }
  static void Bind(CWnd& wnd, HWND hwnd) { wnd.m_hWnd = hwnd; }
};

// The window bound to `wnd`; nullptr while it is not bound.
inline HWND HwndOf(const CWnd& wnd) { return NativeWindow::Of(wnd); }

// wchar_t is UTF-16 on Windows, so texts pass through unchanged.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

// A NUL-terminated copy, for calls that take a C string.
inline std::wstring ToWide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

inline std::u16string ToU16(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }

}  // namespace k52::platform

/*
 * Ties BeginPaint and EndPaint to the life of a CPaintDC and draws icons in between. Without a
 * bound window or a device context the drawing calls do nothing.
 */
#include "platform/paint_dc.h"

#include "platform/win32/icon_data.h"
#include "platform/win32/native_window.h"

namespace k52::platform {

struct CPaintDC::Impl {
  HWND hwnd = nullptr;
  // Filled by BeginPaint and kept because EndPaint must be given the same structure.
  PAINTSTRUCT paint{};
  HDC hdc = nullptr;
};

// Only the icon's width and height are passed on to Windows; another index gives 0.
int GetSystemMetrics(int index) { return index == SM_CXICON || index == SM_CYICON ? ::GetSystemMetrics(index) : 0; }

CPaintDC::CPaintDC(CWnd& window) : m_impl(std::make_unique<Impl>()) {
  m_impl->hwnd = HwndOf(window);
  if (m_impl->hwnd) m_impl->hdc = ::BeginPaint(m_impl->hwnd, &m_impl->paint);
}

CPaintDC::~CPaintDC() {
  if (m_impl->hdc) ::EndPaint(m_impl->hwnd, &m_impl->paint);
}

void CPaintDC::EraseIconBackground() {
  if (m_impl->hdc) ::SendMessageW(m_impl->hwnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(m_impl->hdc), 0);
}

void CPaintDC::DrawIcon(int x, int y, const IconHandle& icon) {
  if (m_impl->hdc && icon.Data()) ::DrawIcon(m_impl->hdc, x, y, icon.Data()->Icon());
}

}  // namespace k52::platform

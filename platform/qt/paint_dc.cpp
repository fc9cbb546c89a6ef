/*
 * Fills a dialog's background and draws an icon on it through a QPainter that exists only while
 * the dialog is painting. The constructor decides this once for the object's life. Without a
 * painter the drawing methods do nothing.
 */
#include "platform/paint_dc.h"

#include <QPainter>
#include <optional>

#include "platform/qt/dialog_window.h"
#include "platform/qt/icon_data.h"
#include "platform/qt/native_window.h"
#include "platform/wnd.h"

namespace k52::platform {

int GetSystemMetrics(int index) { return (index == SM_CXICON || index == SM_CYICON) ? kStandardIconSize : 0; }

struct CPaintDC::Impl {
  QWidget* widget = nullptr;
  std::optional<QPainter> painter;
};

CPaintDC::CPaintDC(CWnd& window) : m_impl(std::make_unique<Impl>()) {
  auto* dialog = dynamic_cast<DialogWindow*>(WidgetOf(window));
  // Qt allows a QPainter on a widget only during its paint event, so at other times none is made.
  if (dialog && dialog->IsPainting()) {
    m_impl->widget = dialog;
    m_impl->painter.emplace(dialog);
  }
}

CPaintDC::~CPaintDC() = default;

void CPaintDC::EraseIconBackground() {
  if (m_impl->painter) m_impl->painter->fillRect(m_impl->widget->rect(), m_impl->widget->palette().window());
}

void CPaintDC::DrawIcon(int x, int y, const IconHandle& icon) {
  if (!m_impl->painter || !icon.Data()) return;
  icon.Data()->Icon().paint(&*m_impl->painter, x, y, kStandardIconSize, kStandardIconSize);
}

}  // namespace k52::platform

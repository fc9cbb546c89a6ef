/*
 * Maps window text and geometry onto Qt widgets. Widgets share no common text property, so the
 * text methods find the widget's kind by cast and use that kind's own accessor; the geometry
 * methods set dialogs, which have a frame, apart from controls. An unbound wrapper is left alone
 * or reads as empty.
 */
#include "platform/wnd.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/dialog_window.h"
#include "platform/native_window.h"
#include "platform/qt_text.h"
#include "platform/text_fit.h"

namespace k52::platform {

void CWnd::SetWindowText(std::u16string_view text) {
  QWidget* w = WidgetOf(*this);
  if (!w) return;
  const QStringView wanted = ToQStringView(text);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    // Returning here skips the refit as well, which only a changed text needs.
    if (edit->text() == wanted) return;
    edit->setText(wanted.toString());
    FitInside(*edit);
  } else if (auto* label = qobject_cast<QLabel*>(w)) {
    if (label->text() == wanted) return;
    label->setText(wanted.toString());
    WidenToFit(*label);
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    if (button->text() != wanted) button->setText(wanted.toString());
  } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
    if (box->title() != wanted) box->setTitle(wanted.toString());
  } else if (w->isWindow() && w->windowTitle() != wanted) {
    w->setWindowTitle(wanted.toString());
  }
}

std::u16string CWnd::GetWindowText() const {
  const QWidget* w = WidgetOf(*this);
  if (!w) return {};
  if (auto* edit = qobject_cast<const QLineEdit*>(w)) return ToU16String(edit->text());
  if (auto* label = qobject_cast<const QLabel*>(w)) return ToU16String(label->text());
  if (auto* button = qobject_cast<const QAbstractButton*>(w)) return ToU16String(button->text());
  if (auto* box = qobject_cast<const QGroupBox*>(w)) return ToU16String(box->title());
  // A widget of another kind that is not a top-level window has no text here: it reads as empty,
  // and SetWindowText ignores it.
  return w->isWindow() ? ToU16String(w->windowTitle()) : std::u16string();
}

CRect CWnd::GetWindowRect() const {
  const QWidget* w = WidgetOf(*this);
  if (!w) return {};
  if (auto* dialog = dynamic_cast<const DialogWindow*>(w)) return dialog->FrameRect();
  const QPoint topLeft = w->mapToGlobal(QPoint(0, 0));
  // Right and bottom lie one past the last pixel, unlike QRect::right(): left 100 and width 30
  // give 130.
  return {topLeft.x(), topLeft.y(), topLeft.x() + w->width(), topLeft.y() + w->height()};
}

void CWnd::MoveWindow(int x, int y, int width, int height, bool /*repaint*/) {
  // The toolkit repaints what moved on its own.
  QWidget* w = WidgetOf(*this);
  if (!w) return;
  if (auto* dialog = dynamic_cast<DialogWindow*>(w)) {
    dialog->MoveFrame(x, y, width, height);
  } else {
    // A child widget's geometry is relative to its parent, while GetWindowRect gives screen
    // pixels, so a control's rectangle must be converted before it is passed back here.
    w->setGeometry(x, y, width, height);
  }
}

}  // namespace k52::platform

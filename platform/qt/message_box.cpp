#include "platform/message_box.h"

#include <QMessageBox>

#include "platform/qt/qt_text.h"
#include "platform/wnd.h"
#include "platform/qt/native_window.h"

namespace k52::platform {

namespace {

constexpr unsigned kIconMask = 0x00F0;

}  // namespace

void ShowMessageBox(CWnd* owner, std::u16string_view text, std::u16string_view caption, unsigned type) {
  QWidget* parent = owner && WidgetOf(*owner) ? WidgetOf(*owner)->window() : nullptr;
  const QMessageBox::Icon icon =
      (type & kIconMask) == MB_ICONEXCLAMATION ? QMessageBox::Warning : QMessageBox::NoIcon;
  auto* box = new QMessageBox(icon, ToQString(caption), ToQString(text), QMessageBox::Ok, parent);
  box->setTextFormat(Qt::PlainText);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
  box->show();
}

}  // namespace k52::platform

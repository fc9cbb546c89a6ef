#include "platform/common/message_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include "platform/qt/native_window.h"
#include "platform/qt/qt_text.h"
#include "platform/wnd.h"

namespace k52::platform {

namespace {

constexpr unsigned kIconMask = 0x00F0;

// The width a window needs for the window manager to show `caption` whole in
// its title bar: the text in a bold title font (the toolkit's own font stands
// in for the window manager's, which a client cannot know), and beside it the
// frame's buttons, about a title bar's height each, four at most.
int CaptionRoom(const QString& caption) {
  QFont title = QApplication::font();
  title.setBold(true);
  const QFontMetrics metrics(title);
  const int button = metrics.height() + 8;
  return metrics.horizontalAdvance(caption) + 4 * button + 2 * 8;
}

}  // namespace

void ShowMessageBox(CWnd* owner, std::u16string_view text, std::u16string_view caption, unsigned type) {
  QWidget* parent = owner && WidgetOf(*owner) ? WidgetOf(*owner)->window() : nullptr;
  const QMessageBox::Icon icon = (type & kIconMask) == MB_ICONEXCLAMATION ? QMessageBox::Warning : QMessageBox::NoIcon;
  auto* box = new QMessageBox(icon, ToQString(caption), ToQString(text), QMessageBox::Ok, parent);
  box->setTextFormat(Qt::PlainText);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
  // A message box sizes itself to its text; a row of this width under the
  // rest keeps it from being narrower than its caption needs.
  if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
    grid->addItem(new QSpacerItem(CaptionRoom(box->windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  box->show();
}

}  // namespace k52::platform

#include "platform/qt/group_box.h"

#include <qdrawutil.h>

#include <QPainter>

namespace k52::platform {

GroupBox::GroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) { setFocusPolicy(Qt::NoFocus); }

void GroupBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics = fontMetrics();
  // An etched line, as the templates' group boxes have; drawn here because a
  // style's own group frame keeps a title's height free above itself.
  qDrawShadeRect(&painter, rect().adjusted(0, metrics.height() / 2, 0, 0), palette(), true, 1);
  if (title().isEmpty()) return;
  // The title covers the frame's line, one blank's width in from the left.
  const int gap = metrics.horizontalAdvance(QLatin1Char(' '));
  const QRect text(metrics.averageCharWidth(), 0, metrics.horizontalAdvance(title()) + 2 * gap, metrics.height());
  painter.fillRect(text, palette().window());
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, title());
}

}  // namespace k52::platform

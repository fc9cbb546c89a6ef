#include "platform/qt/text_fit.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace k52::platform {

namespace {

// QLineEdit keeps two pixels on each side of its text and one for the cursor.
constexpr int kLineEditMargins = 2 * 2 + 1;

void GrowTo(QWidget& widget, int width) {
  if (width > widget.width()) widget.resize(width, widget.height());
}

}  // namespace

void WidenToFit(QLabel& label) {
  if (label.pixmap().isNull()) GrowTo(label, label.sizeHint().width());
}

void WidenToFit(QLineEdit& edit) {
  QStyleOptionFrame option;
  option.initFrom(&edit);
  const int frame = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  const QMargins text = edit.textMargins();
  GrowTo(edit, edit.fontMetrics().horizontalAdvance(edit.text()) + kLineEditMargins + 2 * frame +
                   text.left() + text.right());
}

}  // namespace k52::platform

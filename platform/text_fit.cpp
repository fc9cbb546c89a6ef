/*
 * Makes texts fit in one of two ways: a label gets wider, while a line edit keeps its size and
 * takes a smaller font. For the line edit, the text is measured with its widest digits against the
 * width left inside frame and margins.
 */
#include "platform/text_fit.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace k52::platform {

namespace {

// QLineEdit keeps two pixels on each side of its text and one for the cursor.
constexpr int kLineEditMargins = 2 * 2 + 1;

void GrowTo(QWidget& widget, int width) {
  if (width > widget.width()) widget.resize(width, widget.height());
}

// `text` with each digit replaced by the widest digit of `metrics`.
QString WidestDigits(const QString& text, const QFontMetrics& metrics) {
  QChar widest = u'0';
  for (char16_t d = u'0'; d <= u'9'; ++d)
    if (metrics.horizontalAdvance(QChar(d)) > metrics.horizontalAdvance(widest)) widest = QChar(d);
  QString out = text;
  for (QChar& c : out)
    if (c.isDigit()) c = widest;
  return out;
}

}  // namespace

void WidenToFit(QLabel& label) {
  // A label showing a pixmap keeps its size, and GrowTo never narrows one.
  if (label.pixmap().isNull()) GrowTo(label, label.sizeHint().width());
}

int TextRoom(const QLineEdit& edit) {
  QStyleOptionFrame option;
  option.initFrom(&edit);
  const int frame = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  const QMargins text = edit.textMargins();
  // Width 60, frame 2 and no text margins leave 60 - 5 - 4 = 51 pixels.
  return edit.width() - kLineEditMargins - 2 * frame - text.left() - text.right();
}

void FitInside(QLineEdit& edit, const QString& widest) {
  // Starting from the parent's font, not the edit's own, lets a text shrunk earlier grow back once
  // it is shorter.
  const QFont dialogFont = edit.parentWidget() ? edit.parentWidget()->font() : edit.font();
  const int room = TextRoom(edit);
  QFont font = dialogFont;
  int pixels = QFontInfo(dialogFont).pixelSize();
  // Measured anew at each size; at 1 pixel the loop ends, whether the text fits or not.
  while (pixels > 1 && QFontMetrics(font).horizontalAdvance(WidestDigits(widest, QFontMetrics(font))) > room) {
    font.setPixelSize(--pixels);
  }
  if (edit.font() != font) edit.setFont(font);
}

void FitInside(QLineEdit& edit) { FitInside(edit, edit.text()); }

}  // namespace k52::platform

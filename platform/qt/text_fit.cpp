/*
 * Fits text to its control in two ways: a label grows wider, while a line edit keeps its width and
 * has its font size chosen instead. For the edit, the room inside the field is worked out first,
 * then candidate pixel sizes are measured against it.
 */
#include "platform/qt/text_fit.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "platform/common/text_fit.h"
#include "platform/qt/qt_text.h"

namespace k52::platform {

namespace {

// QLineEdit keeps two pixels on each side of its text and one for the cursor.
constexpr int kLineEditMargins = 2 * 2 + 1;

void GrowTo(QWidget& widget, int width) {
  if (width > widget.width()) widget.resize(width, widget.height());
}

}  // namespace

void WidenToFit(QLabel& label) {
  // A label that shows a pixmap keeps its laid-out size.
  if (label.pixmap().isNull()) GrowTo(label, label.sizeHint().width());
}

int TextRoom(const QLineEdit& edit) {
  QStyleOptionFrame option;
  option.initFrom(&edit);
  const int frame = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  const QMargins text = edit.textMargins();
  // A field 60 wide with a frame of 2 and no text margins leaves 60 - 5 - 4 = 51; a very narrow
  // one can go negative.
  return edit.width() - kLineEditMargins - 2 * frame - text.left() - text.right();
}

void FitInside(QLineEdit& edit, const QString& widest) {
  // Starting from the parent's font, not the edit's own, keeps an earlier shrink from carrying
  // over into the next call.
  const QFont dialogFont = edit.parentWidget() ? edit.parentWidget()->font() : edit.font();
  const int start = QFontInfo(dialogFont).pixelSize();
  // The dialog's own font at its own size, a copy of it at the others.
  const auto fontOf = [&](int pixels) {
    QFont font = dialogFont;
    if (pixels != start) font.setPixelSize(pixels);
    return font;
  };
  const std::u16string text = ToU16String(widest);
  const int pixels = LargestFittingSize(start, 1, TextRoom(edit), [&](int size) {
    const QFontMetrics metrics(fontOf(size));
    // Looked up anew for each size, since digit widths change with the font.
    const char16_t digit = WidestDigit([&](char16_t d) { return metrics.horizontalAdvance(QChar(d)); });
    return metrics.horizontalAdvance(ToQString(WithDigitsAs(text, digit)));
  });
  const QFont font = fontOf(pixels);
  if (edit.font() != font) edit.setFont(font);
}

void FitInside(QLineEdit& edit) { FitInside(edit, edit.text()); }

}  // namespace k52::platform

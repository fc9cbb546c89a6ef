#pragma once
// Where a dialog template puts things, in pixels of a font, worked out from
// the font's glyphs as measured here: a horizontal dialog unit is a quarter
// of the average width of the letters A-Z and a-z, rounded to whole pixels,
// and a vertical unit an eighth of the font's height.

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QRect>
#include <QString>
#include <cmath>

#include "res/dialogs/dialog_template.h"

namespace k52::test {

// The letters' average advance in pixels, each glyph measured on its own.
inline double AverageLetterWidth(const QFont& font) {
  const QFontMetricsF metrics(font);
  double sum = 0;
  for (QChar c : QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) {
    sum += metrics.horizontalAdvance(c);
  }
  return sum / 52;
}

inline QRect TemplatePixels(const QFont& font, res::DialogRect r) {
  const double unitX = std::round(AverageLetterWidth(font)) / 4;
  const double unitY = QFontMetrics(font).height() / 8.0;
  const auto x = [&](int units) { return static_cast<int>(std::lround(units * unitX)); };
  const auto y = [&](int units) { return static_cast<int>(std::lround(units * unitY)); };
  return QRect(QPoint(x(r.x), y(r.y)), QPoint(x(r.x + r.cx) - 1, y(r.y + r.cy) - 1));
}

}  // namespace k52::test

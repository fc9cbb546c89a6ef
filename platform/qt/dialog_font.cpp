#include "platform/qt/dialog_font.h"

#include <QFontMetrics>
#include <QStringList>

#include "platform/qt/qt_text.h"

namespace k52::platform {

QFont DialogFont(const res::DialogFont& font) {
  QFont result;
  // The template's face where it is installed, then the Japanese Gothics that
  // fontconfig offers on Debian: proportional IPA first, as the template's
  // face is proportional.
  result.setFamilies({ToQString(font.face), QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"),
                      QStringLiteral("IPAGothic")});
  result.setStyleHint(QFont::SansSerif);
  result.setPointSize(font.pointSize);
  return result;
}

DialogBaseUnits BaseUnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return BaseUnitsFromMetrics(letters, metrics.height());
}

}  // namespace k52::platform

#pragma once
// Texts that never get cut off: the templates were laid out for a font whose
// digits and kana are narrower than those of the Japanese Gothics Linux
// offers. A label whose text does not fit grows to the right, over the empty
// dialog beside it. A field keeps the template's place, and with it its gap to
// its neighbour and its own border: its text is drawn smaller until it fits.

#include <QString>

class QLabel;
class QLineEdit;

namespace k52::platform {

void WidenToFit(QLabel& label);

// Chooses the field's font: the dialog's, or the largest smaller size of it
// in which `widest` fits inside the field. Digits count as the widest digit,
// so that a clock or a number keeps its size as it changes.
void FitInside(QLineEdit& edit, const QString& widest);
// FitInside for the field's own text.
void FitInside(QLineEdit& edit);
// The room for text inside the field, in pixels.
int TextRoom(const QLineEdit& edit);

}  // namespace k52::platform

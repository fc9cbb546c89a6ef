#pragma once
// Texts that never get cut off: the templates were laid out for a font whose
// digits and kana are narrower than those of the Japanese Gothics Linux
// offers, so a label or a field whose text does not fit grows to the right.

class QLabel;
class QLineEdit;

namespace k52::platform {

void WidenToFit(QLabel& label);
void WidenToFit(QLineEdit& edit);

}  // namespace k52::platform

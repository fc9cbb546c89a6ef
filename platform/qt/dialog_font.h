#pragma once
// The font a dialog template asks for, with Japanese Gothic families behind it
// so that every kana and kanji renders in Japanese shapes under any locale.

#include <QFont>

#include "platform/qt/dialog_units.h"
#include "res/dialogs/dialog_template.h"

namespace k52::platform {

QFont DialogFont(const res::DialogFont& font);
DialogBaseUnits BaseUnitsOf(const QFont& font);

}  // namespace k52::platform

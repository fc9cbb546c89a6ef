#pragma once
// Looks resources up by number, as a program finds those linked into it.

#include <string_view>

#include "res/dialogs/dialog_template.h"

namespace k52::res {

// The dialog template with this id, or nullptr.
const DialogTemplate* FindDialogTemplate(int id);
// The string with this id; empty when there is none.
std::u16string_view FindString(int id);

}  // namespace k52::res

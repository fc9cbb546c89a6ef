#pragma once
// A CMenu's entry in a Win32 menu: a command, a radio entry, or a submenu
// made of its own entries.

#include "platform/win32/win32_api.h"
#include "platform/menu.h"

namespace k52::platform {

// Appends `item` (not a separator) to `menu`.
void AppendMenuEntry(HMENU menu, const CMenu::Item& item);

}  // namespace k52::platform

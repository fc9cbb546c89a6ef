#pragma once
// A CMenu's entry in a Win32 menu: a command, a radio entry, or a submenu
// made of its own entries.

#include <vector>

#include "platform/win32/win32_api.h"
#include "platform/menu.h"

namespace k52::platform {

// Appends `item` (not a separator) to `menu`.
void AppendMenuEntry(HMENU menu, const CMenu::Item& item);

// `items` with their separators only between entries: none first or last,
// and one for a run of them, as Qt's menus show a CMenu (their separators
// collapse so by themselves). Submenus are left as they are.
std::vector<CMenu::Item> WindowMenuEntries(const std::vector<CMenu::Item>& items);

}  // namespace k52::platform

#pragma once
// The window menu's popup: a QMenu of a CMenu's entries, submenus and radio
// groups included.

#include <QMenu>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/menu.h"

namespace k52::platform {

// Adds `items` to `menu`; choosing an entry calls `choose` with its id.
void FillWindowMenu(QMenu& menu, const std::vector<CMenu::Item>& items,
                    const std::function<void(std::uintptr_t)>& choose);

}  // namespace k52::platform

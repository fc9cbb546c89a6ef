/*
 * Keeps a flat list of menu entries in the order they were appended. Fields not named when an
 * entry is added keep their defaults.
 */
#include "platform/menu.h"

namespace k52::platform {

bool CMenu::AppendMenu(unsigned nFlags, std::uintptr_t nIDNewItem, std::u16string_view text) {
  if (nFlags & MF_SEPARATOR) {
    m_items.push_back({true, 0, {}, false, false});
  } else {
    m_items.push_back({false, nIDNewItem, std::u16string(text), (nFlags & MF_CHECKED) != 0,
                       (nFlags & MF_GRAYED) != 0});
  }
  return true;
}

int CMenu::CheckMenuItem(std::uintptr_t nIDCheckItem, unsigned nCheck) {
  // Separators are passed over because their id is 0, which a caller could ask for.
  for (Item& item : m_items) {
    if (item.separator || item.id != nIDCheckItem) continue;
    const int previous = static_cast<int>(item.checked ? MF_CHECKED : MF_UNCHECKED);
    item.checked = (nCheck & MF_CHECKED) != 0;
    return previous;
  }
  return -1;
}

}  // namespace k52::platform

/*
 * Keeps a menu as a list of entries in the order they were appended, where a submenu is a nested
 * copy of another menu's list. Both check functions change states in that list, but only the radio
 * one goes down into submenus.
 */
#include "platform/menu.h"

#include <algorithm>

namespace k52::platform {

bool CMenu::AppendMenu(unsigned nFlags, std::uintptr_t nIDNewItem, std::u16string_view text) {
  if (nFlags & MF_SEPARATOR) {
    m_items.push_back({true, 0, {}, false, false, false, {}});
  } else {
    m_items.push_back(
        {false, nIDNewItem, std::u16string(text), (nFlags & MF_CHECKED) != 0, (nFlags & MF_GRAYED) != 0, false, {}});
  }
  return true;
}

bool CMenu::AppendMenu(unsigned nFlags, const CMenu& popup, std::u16string_view text) {
  m_items.push_back({false, 0, std::u16string(text), false, (nFlags & MF_GRAYED) != 0, false, popup.m_items});
  return true;
}

namespace {

// Searches this level before any submenu and stops at the first list that holds `check`. With
// first 10, last 12 and check 11, entries 10 to 12 become radio entries, 11 alone is checked, and
// an entry 20 beside them stays as it was.
bool CheckRadio(std::vector<CMenu::Item>& items, std::uintptr_t first, std::uintptr_t last, std::uintptr_t check) {
  const bool holds = std::any_of(items.begin(), items.end(), [check](const CMenu::Item& item) {
    return !item.separator && item.popup.empty() && item.id == check;
  });
  if (holds) {
    for (CMenu::Item& item : items) {
      if (item.separator || !item.popup.empty() || item.id < first || item.id > last) continue;
      item.radio = true;
      item.checked = item.id == check;
    }
    return true;
  }
  return std::any_of(items.begin(), items.end(), [&](CMenu::Item& item) {
    return !item.popup.empty() && CheckRadio(item.popup, first, last, check);
  });
}

}  // namespace

bool CMenu::CheckMenuRadioItem(std::uintptr_t nIDFirst, std::uintptr_t nIDLast, std::uintptr_t nIDCheckItem) {
  return CheckRadio(m_items, nIDFirst, nIDLast, nIDCheckItem);
}

int CMenu::CheckMenuItem(std::uintptr_t nIDCheckItem, unsigned nCheck) {
  for (Item& item : m_items) {
    if (item.separator || item.id != nIDCheckItem) continue;
    const int previous = static_cast<int>(item.checked ? MF_CHECKED : MF_UNCHECKED);
    item.checked = (nCheck & MF_CHECKED) != 0;
    return previous;
  }
  return -1;
}

}  // namespace k52::platform

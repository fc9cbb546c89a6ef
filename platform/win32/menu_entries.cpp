/*
 * Builds Win32 menu entries from CMenu items, calling itself for the entries of a popup, and
 * tidies the separators of an item list.
 */
#include "platform/win32/menu_entries.h"

#include "platform/win32/native_window.h"

namespace k52::platform {

void AppendMenuEntry(HMENU menu, const CMenu::Item& item) {
  std::wstring text = ToWide(item.text);
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_ID;
  info.fType = MFT_STRING | (item.radio ? MFT_RADIOCHECK : 0);
  info.fState = (item.checked ? MFS_CHECKED : MFS_UNCHECKED) | (item.grayed ? MFS_GRAYED : MFS_ENABLED);
  info.wID = static_cast<UINT>(item.id);
  info.dwTypeData = text.data();
  if (!item.popup.empty()) {
    HMENU submenu = ::CreatePopupMenu();
    // Without its submenu the entry is left out altogether, rather than added as a plain command.
    if (!submenu) return;
    for (const CMenu::Item& entry : item.popup) {
      if (entry.separator) {
        ::AppendMenuW(submenu, MF_SEPARATOR, 0, nullptr);
      } else {
        AppendMenuEntry(submenu, entry);
      }
    }
    // The menu owns its submenus: destroying it destroys them.
    info.fMask |= MIIM_SUBMENU;
    info.hSubMenu = submenu;
  }
  ::InsertMenuItemW(menu, static_cast<UINT>(::GetMenuItemCount(menu)), TRUE, &info);
}

std::vector<CMenu::Item> WindowMenuEntries(const std::vector<CMenu::Item>& items) {
  std::vector<CMenu::Item> shown;
  // A separator is only remembered, and written when an entry follows it: separator, A, separator,
  // separator, B, separator comes out as A, separator, B.
  bool separatorDue = false;
  for (const CMenu::Item& item : items) {
    if (item.separator) {
      // Nothing shown yet means this separator would come first, so it is dropped.
      separatorDue = !shown.empty();
      continue;
    }
    if (separatorDue) shown.push_back(CMenu::Item{true, 0, {}, false, false, false, {}});
    separatorDue = false;
    shown.push_back(item);
  }
  return shown;
}

}  // namespace k52::platform

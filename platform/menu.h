#pragma once
// CMenu: the window menu of a dialog, a list of entries that is shown as a
// popup; choosing an entry sends its id to the dialog as a system command.
// An entry may open a submenu of its own entries, and entries of a group may
// be radio entries, of which one at a time is checked.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace k52::platform {

inline constexpr unsigned MF_STRING = 0x0000;
inline constexpr unsigned MF_ENABLED = 0x0000;
inline constexpr unsigned MF_UNCHECKED = 0x0000;
inline constexpr unsigned MF_GRAYED = 0x0001;
inline constexpr unsigned MF_CHECKED = 0x0008;
inline constexpr unsigned MF_POPUP = 0x0010;
inline constexpr unsigned MF_SEPARATOR = 0x0800;

class CMenu {
 public:
  struct Item {
    bool separator = false;
    std::uintptr_t id = 0;
    std::u16string text;      // "&" marks the access key
    bool checked = false;     // shown with a check mark
    bool grayed = false;      // shown, but cannot be chosen
    bool radio = false;       // one of a group of which one is checked: a dot, not a tick
    std::vector<Item> popup;  // the submenu's entries, for an MF_POPUP entry
  };

  // Appends a separator, or an entry with its command id and text; MF_CHECKED
  // and MF_GRAYED give its first state.
  bool AppendMenu(unsigned nFlags, std::uintptr_t nIDNewItem = 0, std::u16string_view text = {});
  // Appends an entry that opens `popup`, a copy of which it keeps (nFlags
  // holds MF_POPUP, and MF_GRAYED if wanted).
  bool AppendMenu(unsigned nFlags, const CMenu& popup, std::u16string_view text);
  // In the (sub)menu that holds entry `nIDCheckItem`, makes the entries with
  // ids from `nIDFirst` to `nIDLast` radio entries and checks that one alone.
  // False, changing nothing, where no menu holds it.
  bool CheckMenuRadioItem(std::uintptr_t nIDFirst, std::uintptr_t nIDLast, std::uintptr_t nIDCheckItem);
  // Sets or clears the check mark of the entry with this command id (nCheck:
  // MF_CHECKED or MF_UNCHECKED). Returns the previous state (MF_CHECKED or
  // MF_UNCHECKED), or -1 when there is no such entry.
  int CheckMenuItem(std::uintptr_t nIDCheckItem, unsigned nCheck);
  int GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
  const std::vector<Item>& Items() const { return m_items; }

 private:
  std::vector<Item> m_items;
};

}  // namespace k52::platform

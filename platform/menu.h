#pragma once
// CMenu: the window menu of a dialog, a list of entries that is shown as a
// popup; choosing an entry sends its id to the dialog as a system command.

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
inline constexpr unsigned MF_SEPARATOR = 0x0800;

class CMenu {
 public:
  struct Item {
    bool separator = false;
    std::uintptr_t id = 0;
    std::u16string text;  // "&" marks the access key
    bool checked = false;  // shown with a check mark
    bool grayed = false;   // shown, but cannot be chosen
  };

  // Appends a separator, or an entry with its command id and text; MF_CHECKED
  // and MF_GRAYED give its first state.
  bool AppendMenu(unsigned nFlags, std::uintptr_t nIDNewItem = 0, std::u16string_view text = {});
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

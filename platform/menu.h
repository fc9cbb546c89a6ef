#pragma once
// CMenu: the window menu of a dialog, a list of entries that is shown as a
// popup; choosing an entry sends its id to the dialog as a system command.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace k52::platform {

inline constexpr unsigned MF_STRING = 0x0000;
inline constexpr unsigned MF_SEPARATOR = 0x0800;

class CMenu {
 public:
  struct Item {
    bool separator = false;
    std::uintptr_t id = 0;
    std::u16string text;  // "&" marks the access key
  };

  // Appends a separator, or an entry with its command id and text.
  bool AppendMenu(unsigned nFlags, std::uintptr_t nIDNewItem = 0, std::u16string_view text = {});
  int GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
  const std::vector<Item>& Items() const { return m_items; }

 private:
  std::vector<Item> m_items;
};

}  // namespace k52::platform

#include "platform/menu.h"

namespace k52::platform {

bool CMenu::AppendMenu(unsigned nFlags, std::uintptr_t nIDNewItem, std::u16string_view text) {
  if (nFlags & MF_SEPARATOR) {
    m_items.push_back({true, 0, {}});
  } else {
    m_items.push_back({false, nIDNewItem, std::u16string(text)});
  }
  return true;
}

}  // namespace k52::platform

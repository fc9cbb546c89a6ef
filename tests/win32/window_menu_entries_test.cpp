// The Win32 window menu's separators as Qt's menus show them: between
// entries only, one for a run of them, a submenu's own entries untouched.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/menu_entries.h"

namespace k52::platform {
namespace {

// One letter per entry, "-" per separator.
std::string Shape(const std::vector<CMenu::Item>& items) {
  std::string shape;
  for (const CMenu::Item& item : items) shape += item.separator ? '-' : static_cast<char>(item.text.at(0));
  return shape;
}

CMenu MenuOf(const std::string& shape) {
  CMenu menu;
  for (char c : shape) {
    if (c == '-') {
      menu.AppendMenu(MF_SEPARATOR, 0, u"");
    } else {
      menu.AppendMenu(MF_STRING, static_cast<std::uintptr_t>(c), std::u16string(1, static_cast<char16_t>(c)));
    }
  }
  return menu;
}

TEST(WindowMenuEntriesTest, KeepsSeparatorsOnlyBetweenEntries) {
  EXPECT_EQ(Shape(WindowMenuEntries(MenuOf("a-b").Items())), "a-b");
  EXPECT_EQ(Shape(WindowMenuEntries(MenuOf("--a---b--").Items())), "a-b");
  EXPECT_EQ(Shape(WindowMenuEntries(MenuOf("ab-").Items())), "ab");
  EXPECT_EQ(Shape(WindowMenuEntries(MenuOf("---").Items())), "");
  EXPECT_EQ(Shape(WindowMenuEntries(MenuOf("").Items())), "");
}

TEST(WindowMenuEntriesTest, KeepsAnEntrysCommandAndItsSubmenuWhole) {
  CMenu popup = MenuOf("-x-");
  CMenu menu = MenuOf("-");
  menu.AppendMenu(MF_POPUP, popup, u"p");
  const std::vector<CMenu::Item> shown = WindowMenuEntries(menu.Items());
  ASSERT_EQ(Shape(shown), "p");
  EXPECT_EQ(Shape(shown[0].popup), "-x-");
  EXPECT_EQ(Shape(WindowMenuEntries(MenuOf("a").Items())), "a");
  EXPECT_EQ(WindowMenuEntries(MenuOf("-a").Items()).at(0).id, static_cast<std::uintptr_t>('a'));
}

}  // namespace
}  // namespace k52::platform

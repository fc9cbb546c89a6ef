#pragma once
// The window menu's submenu "お知らせ(&N)": how long before a marked
// departure leaves the program tells of it, one radio entry per lead time.

#include <optional>

#include "platform/menu.h"

namespace k52 {

// System commands are multiples of 16.
inline constexpr unsigned IDM_ALERTLEAD_30 = 0x0100;
inline constexpr unsigned IDM_ALERTLEAD_60 = 0x0110;
inline constexpr unsigned IDM_ALERTLEAD_120 = 0x0120;
inline constexpr unsigned IDM_ALERTLEAD_300 = 0x0130;

// The submenu with the entry of `lead` checked; none is where `lead` (from a
// hand-edited file) has no entry.
platform::CMenu AlertLeadMenu(int lead);
// The lead time of a system command; nothing for another command.
std::optional<int> AlertLeadOfCommand(unsigned nID);
// Checks the entry of `lead` in the window menu holding the submenu.
void CheckAlertLead(platform::CMenu& windowMenu, int lead);

}  // namespace k52

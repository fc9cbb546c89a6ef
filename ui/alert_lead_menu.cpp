/*
 * Keeps one table of lead times and answers from it both ways: from seconds to the menu entry to
 * check, and from a system command to its seconds. The main window builds the submenu once and
 * calls CheckAlertLead after each choice. The chosen lead itself is stored by the caller.
 */
#include "ui/alert_lead_menu.h"

#include <algorithm>
#include <array>

#include "platform/resources.h"
#include "res/dialogs/string_table.h"

namespace k52 {
namespace {

struct AlertLeadEntry {
  unsigned id;
  int stringId;
  int seconds;
};

constexpr std::array<AlertLeadEntry, 4> kAlertLeadEntries{{
    {IDM_ALERTLEAD_30, res::IDS_ALERTLEAD_30, 30},
    {IDM_ALERTLEAD_60, res::IDS_ALERTLEAD_60, 60},
    {IDM_ALERTLEAD_120, res::IDS_ALERTLEAD_120, 120},
    {IDM_ALERTLEAD_300, res::IDS_ALERTLEAD_300, 300},
}};

// The radio range runs from the table's first id to its last, so the entries must stay in
// ascending id order.
constexpr unsigned kFirst = kAlertLeadEntries.front().id;
constexpr unsigned kLast = kAlertLeadEntries.back().id;

const AlertLeadEntry* EntryOf(int lead) {
  const auto found = std::find_if(kAlertLeadEntries.begin(), kAlertLeadEntries.end(),
                                  [lead](const AlertLeadEntry& e) { return e.seconds == lead; });
  return found == kAlertLeadEntries.end() ? nullptr : &*found;
}

}  // namespace

platform::CMenu AlertLeadMenu(int lead) {
  platform::CMenu menu;
  for (const AlertLeadEntry& entry : kAlertLeadEntries)
    menu.AppendMenu(platform::MF_STRING, entry.id, platform::LoadString(entry.stringId));
  // The entries are a radio group even while none of them is checked.
  const AlertLeadEntry* checked = EntryOf(lead);
  // A lead of 45 has no entry: the first is checked to form the group, then unchecked on the next
  // line.
  menu.CheckMenuRadioItem(kFirst, kLast, checked ? checked->id : kFirst);
  if (!checked) menu.CheckMenuItem(kFirst, platform::MF_UNCHECKED);
  return menu;
}

std::optional<int> AlertLeadOfCommand(unsigned nID) {
  for (const AlertLeadEntry& entry : kAlertLeadEntries)
    if (entry.id == nID) return entry.seconds;
  return std::nullopt;
}

void CheckAlertLead(platform::CMenu& windowMenu, int lead) {
  if (const AlertLeadEntry* entry = EntryOf(lead)) windowMenu.CheckMenuRadioItem(kFirst, kLast, entry->id);
}

}  // namespace k52

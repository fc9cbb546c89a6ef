#pragma once
// The program's string resources.

#include <string_view>

namespace k52::res {

inline constexpr int IDS_ABOUTBOX = 101;
inline constexpr char16_t kAboutBoxEntry[] = u"バージョン情報 K52Shuttle(&A)...";
// The window menu's entry that keeps the main window above other windows.
inline constexpr int IDS_TOPMOST = 102;
inline constexpr char16_t kTopMostEntry[] = u"常に手前に表示(&T)";
// The window menu's submenu of how long before a marked departure the
// program tells of it, and its entries.
inline constexpr int IDS_ALERTLEAD = 110;
inline constexpr char16_t kAlertLeadMenu[] = u"お知らせ(&N)";
inline constexpr int IDS_ALERTLEAD_30 = 111;
inline constexpr char16_t kAlertLead30[] = u"30 秒前";
inline constexpr int IDS_ALERTLEAD_60 = 112;
inline constexpr char16_t kAlertLead60[] = u"1 分前";
inline constexpr int IDS_ALERTLEAD_120 = 113;
inline constexpr char16_t kAlertLead120[] = u"2 分前";
inline constexpr int IDS_ALERTLEAD_300 = 114;
inline constexpr char16_t kAlertLead300[] = u"5 分前";

}  // namespace k52::res

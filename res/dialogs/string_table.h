#pragma once
// The program's string resources.

#include <string_view>

namespace k52::res {

inline constexpr int IDS_ABOUTBOX = 101;
inline constexpr char16_t kAboutBoxEntry[] = u"バージョン情報 K52Shuttle(&A)...";
// The window menu's entry that keeps the main window above other windows.
inline constexpr int IDS_TOPMOST = 102;
inline constexpr char16_t kTopMostEntry[] = u"常に手前に表示(&T)";

}  // namespace k52::res

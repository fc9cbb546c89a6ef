#pragma once
// The program's string resources.

#include <string_view>

namespace k52::res {

inline constexpr int IDS_ABOUTBOX = 101;
inline constexpr char16_t kAboutBoxEntry[] = u"バージョン情報 K52Shuttle(&A)...";

}  // namespace k52::res

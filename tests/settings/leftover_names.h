#pragma once
// Names beside "K52Shattle.ini" that a write's clean-up takes for the
// leftovers of killed writes of ours, and names it must leave alone.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/files.h"

namespace k52::settings::testing {

inline bool IsTemporaryOfOurs(const std::string& name) {
  const std::string prefix = ".K52Shattle.ini.";
  return name.size() == prefix.size() + 8 && name.starts_with(prefix) &&
         name.find_first_not_of("0123456789abcdef", prefix.size()) == std::string::npos;
}

// Puts into `dir` two files with names of ours, and others with names our
// writes never give, the last of them a folder (a name of ours that is not a
// file). Returns the names that must stay. Windows' names do not differ by
// case, so there the upper-case one is left out.
inline std::vector<std::string> PlantLeftoverNames(const std::filesystem::path& dir) {
  for (const char* name : {".K52Shattle.ini.0123abcd", ".K52Shattle.ini.ffffffff"}) {
    test::WriteBytes(dir / name, "[SETTING]\nPOSX=2\n");
  }
  std::vector<std::string> others = {".K52Shattle.ini.0123abc",  ".K52Shattle.ini.0123abcde",
#ifndef _WIN32
                                     ".K52Shattle.ini.0123ABCD",
#endif
                                     ".K52Shattle.ini.0123abcg", "K52Shattle.ini.0123abcd",
                                     ".Other.ini.0123abcd",      ".K52Shattle.ini.tmp"};
  for (const std::string& name : others) test::WriteBytes(dir / name, "x");
  others.push_back(".K52Shattle.ini.00000000");
  std::filesystem::create_directory(dir / others.back());
  return others;
}

}  // namespace k52::settings::testing

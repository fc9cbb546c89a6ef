// Prints the settings path of the running executable, for tests that start
// it under other names and from other folders; with "location", the file
// that the run would use (the built policy, this environment) instead.

#include <cstdio>
#include <cstring>

#include "settings/profile.h"

int main(int argc, char** argv) {
  const bool location = argc == 2 && std::strcmp(argv[1], "location") == 0;
  // UTF-8 on every platform, for the test to compare with its own path.
  const std::u8string path = location ? k52::settings::SettingsLocationForRunningExecutable().file.u8string()
                                      : k52::settings::SettingsPathForRunningExecutable().u8string();
  std::fwrite(path.data(), 1, path.size(), stdout);
  return 0;
}

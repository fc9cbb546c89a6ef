// Prints the settings path of the running executable, for tests that start
// it under other names and from other folders.

#include <cstdio>

#include "settings/profile.h"

int main() {
  // UTF-8 on every platform, for the test to compare with its own path.
  const std::u8string path = k52::settings::SettingsPathForRunningExecutable().u8string();
  std::fwrite(path.data(), 1, path.size(), stdout);
  return 0;
}

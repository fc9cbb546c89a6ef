// Prints the settings path of the running executable, for tests that start
// it under other names and from other folders.

#include <cstdio>

#include "settings/profile.h"

int main() {
  std::fputs(k52::settings::SettingsPathForRunningExecutable().c_str(), stdout);
  return 0;
}

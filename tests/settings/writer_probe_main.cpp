// Writes `rounds` times: KEY = round, then SPINPOS = BASE + round, for the
// test of two copies sharing one settings file. Status 1 on a failed write.
// Usage: k52_settings_writer_probe PATH KEY BASE ROUNDS

#include <cstdlib>
#include <string>

#include "settings/profile.h"

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  k52::settings::Profile profile(std::filesystem::u8path(argv[1]));
  const std::string key = argv[2];
  const std::u16string key16(key.begin(), key.end());
  const int base = std::atoi(argv[3]);
  const int rounds = std::atoi(argv[4]);
  bool ok = true;
  for (int round = 1; round <= rounds; ++round) {
    ok = profile.WriteProfileInt(u"SETTING", key16, round) && ok;
    ok = profile.WriteProfileInt(u"SETTING", u"SPINPOS", base + round) && ok;
  }
  return ok ? 0 : 1;
}

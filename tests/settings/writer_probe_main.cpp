// Writes `rounds` times: KEY = round, then SPINPOS = BASE + round, for the
// test of two copies sharing one settings file. Status 1 on a failed write.
// With KILL_AT the probe ends at once, as a kill would, when its first write
// reaches that step ("temporary-written", "in-place-grown",
// "in-place-written"): status 137.
// Usage: k52_settings_writer_probe PATH KEY BASE ROUNDS [KILL_AT]

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "settings/atomic_write.h"
#include "settings/profile.h"

namespace {

using k52::settings::WriteStep;

WriteStep g_killAt;

void KillAtStep(WriteStep step) {
  if (step == g_killAt) ::TerminateProcess(::GetCurrentProcess(), 137);
}

bool StepNamed(const char* name, WriteStep& step) {
  const struct {
    const char* name;
    WriteStep step;
  } steps[] = {{"temporary-written", WriteStep::kTemporaryWritten},
               {"in-place-grown", WriteStep::kInPlaceGrown},
               {"in-place-written", WriteStep::kInPlaceWritten}};
  for (const auto& s : steps) {
    if (std::strcmp(name, s.name) == 0) {
      step = s.step;
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) return 2;
  if (argc == 6) {
    if (!StepNamed(argv[5], g_killAt)) return 2;
    k52::settings::SetWriteStepHook(KillAtStep);
  }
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

// Two programs sharing one settings file: each write is a whole update, so
// the file stays well-formed, no update of one is lost to the other, and the
// program that writes last decides a value both write.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "settings/ini_lines.h"
#include "settings/profile.h"
#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/temp_folder.h"

namespace k52::settings {
namespace {

constexpr int kRounds = 150;

// Starts a process that writes, kRounds times, `ownKey` = round and
// SPINPOS = base + round. Exits non-zero on any failed write.
std::unique_ptr<test::Process> StartWriter(const std::filesystem::path& path, std::u16string_view ownKey, int base) {
  return std::make_unique<test::Process>([=] {
    Profile profile(path);
    bool ok = true;
    for (int round = 1; round <= kRounds; ++round) {
      ok = profile.WriteProfileInt(u"SETTING", ownKey, round) && ok;
      ok = profile.WriteProfileInt(u"SETTING", u"SPINPOS", base + round) && ok;
    }
    return ok ? 0 : 1;
  });
}

// Long enough for the writers on a loaded machine; only a hung one meets it.
constexpr std::chrono::milliseconds kWriterTime(120000);

TEST(SharedFileTest, TwoWritersLoseNothingAndLeaveAWellFormedFile) {
  test::TempFolder dir;
  const auto path = dir / "K52Shattle.ini";
  test::WriteBytes(path, "[Other]\nk=v\n[SETTING]\nSPINPOS=0\n");
  const auto first = StartWriter(path, u"POSX", 1000);
  const auto second = StartWriter(path, u"POSY", 2000);

  // Meanwhile every read sees a whole file: the value of some write, never
  // a missing key.
  Profile reader(path);
  for (int i = 0; i < 300; ++i) {
    const std::int32_t spin = reader.GetProfileInt(u"SETTING", u"SPINPOS", -1);
    ASSERT_TRUE(spin == 0 || (spin > 1000 && spin <= 1000 + kRounds) || (spin > 2000 && spin <= 2000 + kRounds))
        << spin;
  }
  ASSERT_EQ(first->WaitExit(kWriterTime), 0) << first->Failure();
  ASSERT_EQ(second->WaitExit(kWriterTime), 0) << second->Failure();

  EXPECT_EQ(reader.GetProfileInt(u"SETTING", u"POSX", -1), kRounds);
  EXPECT_EQ(reader.GetProfileInt(u"SETTING", u"POSY", -1), kRounds);
  const std::int32_t spin = reader.GetProfileInt(u"SETTING", u"SPINPOS", -1);
  EXPECT_TRUE(spin == 1000 + kRounds || spin == 2000 + kRounds) << spin;
  const std::string expected = "SPINPOS=" + std::to_string(spin);
  const std::string file = test::ReadBytes(path);
  EXPECT_EQ(file.find("[Other]\nk=v\n[SETTING]\n" + expected + "\n"), 0u) << file;
  EXPECT_EQ(SplitLines(file).size(), 6u) << file;
  EXPECT_EQ(test::ListFolder(dir.Path()), std::vector<std::string>{"K52Shattle.ini"});
}

}  // namespace
}  // namespace k52::settings

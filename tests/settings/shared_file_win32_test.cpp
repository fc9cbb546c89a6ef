// Two running copies write one settings file at once: with the lock between
// them neither loses a write of the other, and the file stays well formed.

#include <gtest/gtest.h>

#include <string>

// windows.h first, so that its GetProfileInt macro renames the settings
// headers' member as it renames the calls here.
#include "tests/settings/process_win32.h"
#include "settings/ini_lines.h"
#include "settings/profile.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace k52::settings {
namespace {

constexpr int kRounds = 60;

TEST(SharedFileTest, TwoCopiesLoseNothingAndLeaveAWellFormedFile) {
  test::TempFolder dir;
  const auto path = dir / "K52Shattle.ini";
  test::WriteBytes(path, "[Other]\r\nk=v\r\n[SETTING]\r\nSPINPOS=0\r\n");
  const std::wstring quoted = L"\"" + path.wstring() + L"\" ";
  const std::wstring rounds = L" " + std::to_wstring(kRounds);
  testing::RunningProgram first(K52_WRITER_PROBE, quoted + L"POSX 1000" + rounds);
  testing::RunningProgram second(K52_WRITER_PROBE, quoted + L"POSY 2000" + rounds);
  EXPECT_EQ(first.Wait(), "");
  EXPECT_EQ(second.Wait(), "");

  Profile reader(path);
  EXPECT_EQ(reader.GetProfileInt(u"SETTING", u"POSX", -1), kRounds);
  EXPECT_EQ(reader.GetProfileInt(u"SETTING", u"POSY", -1), kRounds);
  const std::int32_t spin = reader.GetProfileInt(u"SETTING", u"SPINPOS", -1);
  EXPECT_TRUE(spin == 1000 + kRounds || spin == 2000 + kRounds) << spin;
  const std::string file = test::ReadBytes(path);
  EXPECT_EQ(file.find("[Other]\r\nk=v\r\n[SETTING]\r\nSPINPOS=" + std::to_string(spin) + "\r\n"), 0u) << file;
  EXPECT_EQ(SplitLines(file).size(), 6u) << file;
  EXPECT_EQ(test::ListFolder(dir.Path()), std::vector<std::string>{"K52Shattle.ini"});
}

}  // namespace
}  // namespace k52::settings

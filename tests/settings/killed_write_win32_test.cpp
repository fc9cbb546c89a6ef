// Saves killed on Windows: the writer probe ends itself, as a kill would,
// between writing its new file and moving it into place. The settings file
// stays whole, and the next save clears away what the kills left, under the
// same rule of what is ours as on Linux.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// windows.h first, so that its GetProfileInt macro renames the settings
// headers' member as it renames the calls here.
#include "tests/settings/process_win32.h"
#include "settings/profile.h"
#include "settings/unique_handle_win32.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace k52::settings {
namespace {

namespace fs = std::filesystem;
using test::ListFolder;
using test::ReadBytes;
using test::WriteBytes;

constexpr char kBefore[] = "[SETTING]\r\nSPINPOS=5\r\nPOSX=10\r\nPOSY=20\r\n";

bool IsTemporaryOfOurs(const std::string& name) {
  const std::string prefix = ".K52Shattle.ini.";
  return name.size() == prefix.size() + 8 && name.starts_with(prefix) &&
         name.find_first_not_of("0123456789abcdef", prefix.size()) == std::string::npos;
}

TEST(KilledWriteWin32Test, KilledSavesLeaveNothingThatSurvivesTheNextSave) {
  test::TempFolder dir;
  const fs::path path = dir / "K52Shattle.ini";
  WriteBytes(path, kBefore);
  const std::wstring file = L"\"" + path.wstring() + L"\"";
  constexpr std::size_t kKills = 4;
  for (std::size_t kill = 1; kill <= kKills; ++kill) {
    const std::string result =
        testing::RunningProgram(K52_WRITER_PROBE, file + L" POSX 0 1 temporary-written").Wait();
    ASSERT_TRUE(result.starts_with("failed with status 137")) << "the probe did not reach the step: " << result;
    EXPECT_EQ(ReadBytes(path), kBefore) << "the settings file is whole after a kill";
    // Each kill leaves its new file; each save, killed or not, first clears
    // away what the kills before it left.
    const std::vector<std::string> listing = ListFolder(dir.Path());
    ASSERT_EQ(listing.size(), 2u) << "after kill " << kill;
    EXPECT_TRUE(IsTemporaryOfOurs(listing[0])) << listing[0];
  }

  // The next run's save, whole this time.
  EXPECT_EQ(testing::RunningProgram(K52_WRITER_PROBE, file + L" POSY 100 1").Wait(), "");
  EXPECT_EQ(ListFolder(dir.Path()), std::vector<std::string>{"K52Shattle.ini"});
  EXPECT_EQ(ReadBytes(path), "[SETTING]\r\nSPINPOS=101\r\nPOSX=10\r\nPOSY=1\r\n");
}

TEST(KilledWriteWin32Test, OnlyNewFilesOfOursAreRemoved) {
  test::TempFolder dir;
  const fs::path path = dir / "K52Shattle.ini";
  WriteBytes(path, "[SETTING]\r\nPOSX=1\r\n");
  const std::vector<std::string> ours = {".K52Shattle.ini.0123abcd", ".K52Shattle.ini.ffffffff"};
  // Names our writes never give, and a name of ours that is not a file.
  const std::vector<std::string> others = {".K52Shattle.ini.0123abc", ".K52Shattle.ini.0123abcde",
                                           ".K52Shattle.ini.0123abcg", "K52Shattle.ini.0123abcd",
                                           ".Other.ini.0123abcd",      ".K52Shattle.ini.tmp",
                                           ".K52Shattle.ini.00000000"};
  for (const std::string& name : ours) WriteBytes(dir / name, "[SETTING]\r\nPOSX=2\r\n");
  for (const std::string& name : others) {
    if (name == others.back()) {
      fs::create_directory(dir / name);
    } else {
      WriteBytes(dir / name, "x");
    }
  }
  std::vector<std::string> kept = others;
  kept.push_back("K52Shattle.ini");
  std::sort(kept.begin(), kept.end());

  EXPECT_TRUE(Profile(path).WriteProfileInt(u"SETTING", u"POSX", 3));

  EXPECT_EQ(ListFolder(dir.Path()), kept);
  EXPECT_EQ(ReadBytes(path), "[SETTING]\r\nPOSX=3\r\n");
}

// A temporary file that another writer still holds open, between creating
// and moving it, is that writer's work in progress. Once the writer lets go
// of it, it is a leftover like any other.
TEST(KilledWriteWin32Test, AFileAWriterStillHoldsIsKept) {
  test::TempFolder dir;
  const fs::path path = dir / "K52Shattle.ini";
  WriteBytes(path, "[SETTING]\r\nPOSX=1\r\n");
  const fs::path busy = dir / ".K52Shattle.ini.0badcafe";
  WriteBytes(busy, "[SETTING]\r\nPOSX=2\r\n");
  UniqueHandle writer(::CreateFileW(busy.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                    nullptr));
  ASSERT_TRUE(writer.Valid());

  EXPECT_TRUE(Profile(path).WriteProfileInt(u"SETTING", u"POSX", 3));
  EXPECT_EQ(ListFolder(dir.Path()), (std::vector<std::string>{".K52Shattle.ini.0badcafe", "K52Shattle.ini"}));

  writer.reset();
  EXPECT_TRUE(Profile(path).WriteProfileInt(u"SETTING", u"POSX", 4));
  EXPECT_EQ(ListFolder(dir.Path()), std::vector<std::string>{"K52Shattle.ini"});
  EXPECT_EQ(ReadBytes(path), "[SETTING]\r\nPOSX=4\r\n");
}

}  // namespace
}  // namespace k52::settings

// Saves killed on Windows: the writer probe ends itself, as a kill would,
// between writing its new file and moving it into place. The settings file
// stays whole, and the next save clears away what the kills left, under the
// same rule of what is ours as on Linux (leftover_test.cpp).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// windows.h first, so that its GetProfileInt macro renames the settings
// headers' member as it renames the calls here.
#include "tests/settings/process_win32.h"
#include "settings/profile.h"
#include "tests/settings/leftover_names.h"
#include "tests/settings/sample_bytes.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace k52::settings {
namespace {

namespace fs = std::filesystem;
using test::ListFolder;
using test::ReadBytes;
using test::WriteBytes;

using testing::IsTemporaryOfOurs;

TEST(KilledWriteWin32Test, KilledSavesLeaveNothingThatSurvivesTheNextSave) {
  test::TempFolder dir;
  const fs::path path = dir / "K52Shattle.ini";
  WriteBytes(path, kWindowsSaved);
  const std::wstring file = L"\"" + path.wstring() + L"\"";
  constexpr std::size_t kKills = 4;
  for (std::size_t kill = 1; kill <= kKills; ++kill) {
    const std::string result = testing::RunningProgram(K52_WRITER_PROBE, file + L" POSX 0 1 temporary-written").Wait();
    ASSERT_TRUE(result.starts_with("failed with status 137")) << "the probe did not reach the step: " << result;
    EXPECT_EQ(ReadBytes(path), kWindowsSaved) << "the settings file is whole after a kill";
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

}  // namespace
}  // namespace k52::settings

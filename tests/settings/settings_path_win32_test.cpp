// The settings path of a running Windows program: the folder of the
// executable however it is named and whatever the characters in its path,
// from GetModuleFileNameW with a buffer that grows to the path's length.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// windows.h first, so that its GetProfileInt macro renames the settings
// headers' member as it renames the calls here.
#include "base/module_path_win32.h"
#include "tests/settings/process_win32.h"
#include "settings/profile.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace k52::settings {
namespace {

namespace fs = std::filesystem;

struct PathCase {
  const char* name;
  std::u16string folder;  // under a fresh folder
  std::u16string program;
};

class RunningExecutableTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(RunningExecutableTest, NamesTheFileInTheExecutablesFolder) {
  const PathCase& c = GetParam();
  test::TempFolder dir;
  const fs::path folder = dir.Path() / fs::path(c.folder);
  fs::create_directories(folder);
  const fs::path program = folder / fs::path(c.program);
  fs::copy_file(K52_PATH_PROBE, program);
  const std::u8string expected = (folder / "K52Shattle.ini").u8string();
  EXPECT_EQ(testing::RunningProgram(program, L"").Wait(), std::string(expected.begin(), expected.end()));
}

INSTANTIATE_TEST_SUITE_P(Places, RunningExecutableTest,
                         ::testing::Values(PathCase{"RenamedCopy", u"Board", u"viewer.exe"},
                                           PathCase{"JapaneseFolder", u"ゲーム\\補正", u"K52ShuttleNavigate.exe"}),
                         [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

// Neither Windows nor Wine starts a program from a path past MAX_PATH, so the
// growing buffer is shown with first buffers shorter than this program's path.
TEST(RunningExecutablePathTest, GrowsTheBufferUntilThePathFits) {
  const std::wstring path = base::win32::RunningExecutablePath();
  ASSERT_GT(path.size(), 20u);
  EXPECT_EQ(fs::path(path).filename(), fs::path(L"settings_test.exe"));
  for (const std::size_t first : {std::size_t{1}, std::size_t{7}, path.size(), path.size() + 1}) {
    EXPECT_EQ(base::win32::RunningExecutablePath(first), path) << "first buffer " << first;
  }
  EXPECT_EQ(SettingsPathForRunningExecutable(), fs::path(path).parent_path() / "K52Shattle.ini");
}

TEST(SettingsPathBesideTest, TakesTheDriveRootToo) {
  EXPECT_EQ(SettingsPathBeside(L"C:\\viewer.exe"), fs::path(L"C:\\K52Shattle.ini"));
  EXPECT_EQ(SettingsPathBeside(L"D:\\Apps\\Board\\viewer.exe"), fs::path(L"D:\\Apps\\Board\\K52Shattle.ini"));
}

}  // namespace
}  // namespace k52::settings

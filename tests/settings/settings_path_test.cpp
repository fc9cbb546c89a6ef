// Where the settings file is: beside the executable, whatever its name.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "settings/profile.h"
#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/temp_folder.h"

namespace k52::settings {
namespace {

namespace fs = std::filesystem;

struct BesideCase {
  const char* executable;
  const char* expected;
};

class SettingsPathBesideTest : public ::testing::TestWithParam<BesideCase> {};

TEST_P(SettingsPathBesideTest, TakesTheFolderAndNotTheName) {
  EXPECT_EQ(SettingsPathBeside(GetParam().executable), fs::path(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Paths, SettingsPathBesideTest,
                         ::testing::Values(BesideCase{"/opt/Board/viewer", "/opt/Board/K52Shattle.ini"},
                                           BesideCase{"/opt/Board/K52ShuttleNavigate", "/opt/Board/K52Shattle.ini"},
                                           BesideCase{"/viewer", "/K52Shattle.ini"},
                                           BesideCase{"/home/u/ボード 1/viewer.exe",
                                                      "/home/u/ボード 1/K52Shattle.ini"}));

TEST(SettingsPathBesideTest, HasNoLengthLimit) {
  const fs::path folder = "/" + std::string(300, 'a') + "/" + std::string(300, 'b');
  EXPECT_EQ(SettingsPathBeside(folder / "viewer"), folder / "K52Shattle.ini");
}

// Runs `program` (by the path given, not looked up) and returns its output,
// or what went wrong.
std::string RunAndCapture(const fs::path& program) {
  const test::RunResult run = test::Run({program.string()}, {});
  return run.failure.empty() ? run.output : run.failure;
}

class RunningExecutableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(m_dir / "real folder");
    fs::create_directories(m_dir / "elsewhere");
    fs::copy_file(K52_PATH_PROBE, m_program);
  }
  test::TempFolder m_dir;
  const fs::path m_program = m_dir / "real folder" / "renamed-viewer";
};

TEST_F(RunningExecutableTest, UsesTheFolderOfARenamedCopy) {
  EXPECT_EQ(RunAndCapture(m_program), (m_dir / "real folder" / "K52Shattle.ini").string());
}

TEST_F(RunningExecutableTest, UsesTheRealFolderWhenStartedThroughALink) {
  const fs::path link = m_dir / "elsewhere" / "viewer";
  fs::create_symlink(m_program, link);
  EXPECT_EQ(RunAndCapture(link), (m_dir / "real folder" / "K52Shattle.ini").string());
}

TEST(SettingsPathForRunningExecutableTest, NamesTheFileBesideThisTestProgram) {
  const fs::path path = SettingsPathForRunningExecutable();
  EXPECT_EQ(path.filename(), "K52Shattle.ini");
  EXPECT_TRUE(fs::exists(path.parent_path() / fs::path(program_invocation_name).filename())) << path;
}

}  // namespace
}  // namespace k52::settings

namespace k52::settings {
namespace {

// The policy of this build, K52_SETTINGS_IN_USER_FOLDER, as a copy of the
// probe in a folder it may write shows it: beside itself (portable), or in
// the configuration folder of the HOME it is given (a build for a package).
TEST(BuiltSettingsPolicyTest, TheBuiltOptionDecidesWhereARunKeepsItsSettings) {
  test::TempFolder dir;
  const fs::path program = dir / "app" / "K52ShuttleNavigate";
  fs::create_directories(program.parent_path());
  fs::copy_file(K52_PATH_PROBE, program);
  const fs::path home = dir / "home";
  const test::RunResult run = test::Run({program.string(), "location"}, {{"HOME", home.string()}});
  ASSERT_EQ(run.failure, "");
  const fs::path expected = K52_EXPECT_SETTINGS_IN_USER_FOLDER
                                ? home / ".config" / "k52shuttlenavigate" / "K52Shattle.ini"
                                : program.parent_path() / "K52Shattle.ini";
  EXPECT_EQ(run.output, expected.string());
  EXPECT_EQ(BuiltSettingsPolicy(),
            K52_EXPECT_SETTINGS_IN_USER_FOLDER ? SettingsPolicy::kUserFolder : SettingsPolicy::kPortable);
}

}  // namespace
}  // namespace k52::settings

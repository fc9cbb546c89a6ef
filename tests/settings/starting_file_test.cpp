// What stands beside the executable and cannot be used (not readable, not a
// regular file, a device, too large) never stops the user's own file from
// being made: it is passed over. A UTF-16 file, or one with a NUL byte, is
// read for the starting values as Windows reads it. Run as an unprivileged
// user, since root passes every mode check.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "settings/ini_text.h"
#include "settings/profile.h"
#include "settings/settings_location.h"
#include "tests/settings/child_process.h"
#include "tests/settings/close_run.h"
#include "tests/settings/sample_bytes.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace k52::settings {
namespace {

namespace fs = std::filesystem;
namespace t = testing;
using namespace std::string_literals;

struct StartingCase {
  const char* name;
  // Puts it in place of the file beside the executable.
  std::function<void(const fs::path& beside)> make;
  bool startsFromIt;
  const char* firstRead;  // SPINPOS as the run starts
  std::string saved;      // the user's file after the save
};

void PrintTo(const StartingCase& c, std::ostream* os) { *os << c.name; }

class StartingFileTest : public ::testing::TestWithParam<StartingCase> {};

TEST_P(StartingFileTest, NeverStopsTheUsersOwnFile) {
  const StartingCase& c = GetParam();
  const bool root = ::geteuid() == 0;
  test::TempFolder dir;
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
  const fs::path app = dir / "app", home = dir / "home";
  fs::create_directories(app);
  fs::create_directories(home);
  if (root) {
    ASSERT_EQ(::chown(home.c_str(), t::kUnprivilegedId, t::kUnprivilegedId), 0);
  }
  const fs::path beside = app / kSettingsFileName;
  c.make(beside);
  // Root's folder is not the writer's; without root the writer's own is made read-only.
  ASSERT_EQ(::chmod(app.c_str(), root ? 0755 : 0555), 0);
  const std::string homeText = home.string();

  const t::ChildReport report = t::RunInChild([&]() -> std::vector<std::string> {
    if (const std::string why = t::BecomeUnprivileged(app); !why.empty()) return {t::kSkip, why};
    const SettingsLocation location = ChooseSettingsLocation(beside, UserSettingsFolder(nullptr, homeText.c_str()));
    Profile profile(location);
    const t::CloseRun run = t::StartAndClose(profile);
    return {location.file.lexically_relative(dir.Path()).string(), location.startingValues.empty() ? "" : "beside",
            std::to_string(run.spinPos), run.saved ? "saved" : "failed"};
  });
  ::chmod(app.c_str(), 0755);

  ASSERT_TRUE(report.ok) << report.failure;
  if (report.fields.size() == 2 && report.fields[0] == t::kSkip) GTEST_SKIP() << report.fields[1];
  ASSERT_EQ(report.fields.size(), 4u);
  EXPECT_EQ(report.fields[0], "home/.config/k52shuttlenavigate/K52Shattle.ini");
  EXPECT_EQ(report.fields[1], c.startsFromIt ? "beside" : "");
  EXPECT_EQ(report.fields[2], c.firstRead);
  EXPECT_EQ(report.fields[3], "saved");
  EXPECT_TRUE(test::ReadBytes(home / ".config/k52shuttlenavigate/K52Shattle.ini") == c.saved);
}

void WriteWithMode(const fs::path& path, const std::string& bytes, mode_t mode) {
  test::WriteBytes(path, bytes);
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, StartingFileTest,
    ::testing::Values(
        StartingCase{"Unreadable", [](const fs::path& p) { WriteWithMode(p, "[SETTING]\nSPINPOS=42\n", 0); }, false,
                     "0", kFreshSave},
        StartingCase{"AFolder", [](const fs::path& p) { fs::create_directory(p); }, false, "0", kFreshSave},
        StartingCase{"AFifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); }, false, "0",
                     kFreshSave},
        StartingCase{"ALinkToDevZero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, false, "0",
                     kFreshSave},
        StartingCase{"ALinkToNothing", [](const fs::path& p) { fs::create_symlink("missing.ini", p); }, false, "0",
                     kFreshSave},
        StartingCase{"LargerThanTheCap",
                     [](const fs::path& p) {
                       WriteWithMode(p, "[SETTING]\nSPINPOS=42\n;" + std::string(kMaxSettingsFileSize, 'x'), 0644);
                     },
                     true, "0", kFreshSave},
        StartingCase{"Utf16",
                     [](const fs::path& p) { WriteWithMode(p, Utf16Le(u"\uFEFF[SETTING]\r\nSPINPOS=42\r\n"), 0644); },
                     true, "42", Utf16Le(u"\uFEFF[SETTING]\r\nSPINPOS=43\r\nPOSX=11\r\nPOSY=22\r\n")},
        StartingCase{"NulByte", [](const fs::path& p) { WriteWithMode(p, "[SETTING]\nSPINPOS=42\0x\n"s, 0644); }, true,
                     "42", "[SETTING]\nSPINPOS=43\nPOSX=11\nPOSY=22\n"}),
    [](const ::testing::TestParamInfo<StartingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace k52::settings

// The user's folder where HOME does not name one: the password database
// gives the home folder, so that the saves still land in the user's own
// configuration folder. The database is a file of the test's, mounted over
// /etc/passwd in a child's private mount namespace.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "settings/profile.h"
#include "settings/settings_location.h"
#include "tests/settings/child_process.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace k52::settings {
namespace {

namespace fs = std::filesystem;
namespace t = testing;

struct HomeCase {
  const char* name;
  std::optional<const char*> home;  // nullopt: unset; "@" stands for the test's own absolute folder
  const char* expected;             // relative to the test folder
};

void PrintTo(const HomeCase& c, std::ostream* os) { *os << c.name; }

class HomeFolderTest : public ::testing::TestWithParam<HomeCase> {};

TEST_P(HomeFolderTest, SavesLandInTheUsersConfigurationFolder) {
  const HomeCase& c = GetParam();
  test::TempFolder dir;
  const fs::path passwd = dir / "passwd";
  const std::string databaseHome = (dir / "from database").string();
  // Both the root of the namespace and the one of a run as root.
  test::WriteBytes(passwd, "root:x:0:0:root:" + databaseHome + ":/bin/sh\n" +
                               "nobody:x:65534:65534:nobody:" + databaseHome + ":/usr/sbin/nologin\n");
  const std::string ownHome = (dir / "own").string();

  const t::ChildReport report = t::RunInChild([&]() -> std::vector<std::string> {
    if (const std::string why = t::EnterPrivateMounts(); !why.empty()) return {t::kSkip, why};
    if (::mount(passwd.c_str(), "/etc/passwd", nullptr, MS_BIND, nullptr) != 0) {
      return {t::kSkip, std::string("cannot mount a password database: ") + std::strerror(errno)};
    }
    ::unsetenv("XDG_CONFIG_HOME");
    if (!c.home) {
      ::unsetenv("HOME");
    } else {
      ::setenv("HOME", std::string(*c.home) == "@" ? ownHome.c_str() : *c.home, 1);
    }
    const fs::path folder = UserSettingsFolderFromEnvironment();
    if (folder.empty()) return {"", "failed"};
    Profile profile(SettingsLocation{folder / kSettingsFileName, {}, true});
    const bool saved = profile.WriteProfileInt(u"SETTING", u"POSX", 5);
    return {folder.lexically_relative(dir.Path()).string(), saved ? "saved" : "failed"};
  });

  ASSERT_TRUE(report.ok) << report.failure;
  if (report.fields.size() == 2 && report.fields[0] == t::kSkip) GTEST_SKIP() << report.fields[1];
  ASSERT_EQ(report.fields.size(), 2u);
  EXPECT_EQ(report.fields[0], c.expected);
  EXPECT_EQ(report.fields[1], "saved");
  EXPECT_EQ(Profile(dir / c.expected / kSettingsFileName).GetProfileInt(u"SETTING", u"POSX", -1), 5);
}

INSTANTIATE_TEST_SUITE_P(Homes, HomeFolderTest,
                         ::testing::Values(HomeCase{"Unset", std::nullopt, "from database/.config/k52shuttlenavigate"},
                                           HomeCase{"Empty", "", "from database/.config/k52shuttlenavigate"},
                                           HomeCase{"Relative", "home/u", "from database/.config/k52shuttlenavigate"},
                                           HomeCase{"AbsoluteWins", "@", "own/.config/k52shuttlenavigate"}),
                         [](const ::testing::TestParamInfo<HomeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace k52::settings

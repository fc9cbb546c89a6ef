// Symbolic links named like the settings file in folders that others may
// write into (sticky and writable by all, as /tmp): followed only where the
// link belongs to the folder's owner or to the running user, as the kernel's
// protected-symlinks rule has it; a link planted by anyone else leaves its
// target alone, reads give the defaults and the write fails.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "settings/profile.h"
#include "tests/settings/child_process.h"
#include "tests/settings/file_status.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace k52::settings {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;
using testing::kUnprivilegedId;

constexpr char kTarget[] = "[SETTING]\nPOSX=10\n";

enum class LinkOwner { kRunningUser, kOther };

struct LinkCase {
  const char* name;
  mode_t folderMode;
  LinkOwner folderOwner;
  LinkOwner linkOwner;
  // A second link, of the running user, in a plain folder on the way to this one.
  bool reachedThroughOwnLink;
  bool followed;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class PlantedLinkTest : public ::testing::TestWithParam<LinkCase> {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "another user's link needs the test to run as root";
    ASSERT_EQ(::chmod(m_dir.Path().c_str(), 0755), 0);
    WriteBytes(m_target, kTarget);
  }

  // A link at `link` to `target`, made by `owner`: another user's is planted
  // by a child that has become that user.
  static void MakeLink(const fs::path& target, const fs::path& link, LinkOwner owner) {
    if (owner == LinkOwner::kRunningUser) {
      fs::create_symlink(target, link);
      return;
    }
    const testing::ChildReport report = testing::RunInChild([&]() -> std::vector<std::string> {
      if (const std::string why = testing::BecomeUnprivileged(link.parent_path()); !why.empty()) return {why};
      std::error_code error;
      fs::create_symlink(target, link, error);
      return {error ? error.message() : ""};
    });
    ASSERT_TRUE(report.ok);
    ASSERT_EQ(report.fields, std::vector<std::string>{""});
    ASSERT_EQ(testing::StatOf(link).st_uid, kUnprivilegedId);
  }

  test::TempFolder m_dir;
  const fs::path m_target = m_dir / "target.ini";
};

TEST_P(PlantedLinkTest, IsFollowedOnlyUnderTheKernelsRule) {
  const LinkCase& c = GetParam();
  const fs::path shared = m_dir / "shared";
  fs::create_directory(shared);
  // The other user's group, so that a folder only its group may write is open to that user.
  ASSERT_EQ(::chown(shared.c_str(), c.folderOwner == LinkOwner::kOther ? kUnprivilegedId : 0, kUnprivilegedId), 0);
  ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
  const fs::path planted = shared / "K52Shattle.ini";
  MakeLink(m_target, planted, c.linkOwner);
  fs::path path = planted;
  if (c.reachedThroughOwnLink) {
    path = m_dir / "K52Shattle.ini";
    fs::create_symlink(planted, path);
  }
  const fs::path link = fs::read_symlink(planted);

  Profile profile(path);
  EXPECT_EQ(profile.GetProfileInt(u"SETTING", u"POSX", -1), c.followed ? 10 : -1);
  EXPECT_EQ(profile.WriteProfileInt(u"SETTING", u"POSX", 5), c.followed);

  EXPECT_EQ(ReadBytes(m_target), c.followed ? "[SETTING]\nPOSX=5\n" : kTarget);
  EXPECT_TRUE(fs::is_symlink(planted));
  EXPECT_EQ(fs::read_symlink(planted), link);
  EXPECT_EQ(test::ListFolder(shared), std::vector<std::string>{"K52Shattle.ini"});
}

INSTANTIATE_TEST_SUITE_P(Owners, PlantedLinkTest,
                         ::testing::Values(LinkCase{"AnotherUsersInAStickyFolder", 01777, LinkOwner::kRunningUser,
                                                    LinkOwner::kOther, false, false},
                                           LinkCase{"AnotherUsersInAStickyFolderReachedThroughAnOwnLink", 01777,
                                                    LinkOwner::kRunningUser, LinkOwner::kOther, true, false},
                                           LinkCase{"OwnInAStickyFolder", 01777, LinkOwner::kRunningUser,
                                                    LinkOwner::kRunningUser, false, true},
                                           LinkCase{"TheFolderOwnersInAStickyFolder", 01777, LinkOwner::kOther,
                                                    LinkOwner::kOther, false, true},
                                           LinkCase{"AnotherUsersInAFolderWritableByAllButNotSticky", 0777,
                                                    LinkOwner::kRunningUser, LinkOwner::kOther, false, true},
                                           LinkCase{"AnotherUsersInAStickyFolderOnlyAGroupMayWrite", 01775,
                                                    LinkOwner::kRunningUser, LinkOwner::kOther, false, true}),
                         [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace k52::settings

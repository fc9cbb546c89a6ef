// Writes that really fail: denied by file modes (as an unprivileged user,
// since root passes every mode check), on a full disk and on a read-only
// mount. A failed write changes nothing and leaves nothing behind.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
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
using test::ListFolder;
using test::ReadBytes;
using test::WriteBytes;
using testing::ChildReport;
using testing::kSkip;
using testing::kUnprivilegedId;
using testing::RunInChild;
using testing::StatOf;

constexpr char kBefore[] = "[SETTING]\nSPINPOS=5\nPOSX=10\nPOSY=20\n";
constexpr char kAfter[] = "[SETTING]\nSPINPOS=5\nPOSX=123456\nPOSY=20\n";

std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += name + "/";
  return out;
}

// Child fields: the write's result, then what the read gives after it.
std::vector<std::string> WriteAndRead(const fs::path& path) {
  Profile profile(path);
  const bool written = profile.WriteProfileInt(u"SETTING", u"POSX", 123456);
  return {written ? "written" : "failed", std::to_string(profile.GetProfileInt(u"SETTING", u"POSX", -1))};
}

bool IsRoot() { return ::geteuid() == 0; }

bool Skipped(const std::vector<std::string>& fields) { return fields.size() == 2 && fields[0] == kSkip; }

struct PermissionCase {
  const char* name;
  bool folderWritable;
  bool fileExists;
  // Owner of the file: the writer itself, or root (needs the test to run as root).
  bool fileOwnedByWriter;
  mode_t fileMode;
  bool expectWritten;
};

void PrintTo(const PermissionCase& c, std::ostream* os) { *os << c.name; }

class PermissionFailureTest : public ::testing::TestWithParam<PermissionCase> {};

TEST_P(PermissionFailureTest, WritesOnlyWhatTheModesAllow) {
  const PermissionCase& c = GetParam();
  if (!c.fileOwnedByWriter && !IsRoot()) GTEST_SKIP() << "a file of another owner needs the test to run as root";
  const uid_t writer = IsRoot() ? kUnprivilegedId : ::getuid();
  const gid_t writerGroup = IsRoot() ? kUnprivilegedId : ::getgid();
  test::TempFolder dir;
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
  const fs::path box = dir / "box";
  const fs::path path = box / "K52Shattle.ini";
  fs::create_directory(box);
  if (c.fileExists) {
    WriteBytes(path, kBefore);
    ASSERT_EQ(::chown(path.c_str(), c.fileOwnedByWriter ? writer : 0, writerGroup), 0);
    ASSERT_EQ(::chmod(path.c_str(), c.fileMode), 0);
  }
  // The folder stays root's (and so not the writer's to change) unless writable.
  if (c.folderWritable) {
    ASSERT_EQ(::chown(box.c_str(), writer, writerGroup), 0);
  }
  ASSERT_EQ(::chmod(box.c_str(), (c.folderWritable || IsRoot()) ? 0755 : 0555), 0);
  const std::vector<std::string> listing = ListFolder(box);
  const ino_t inode = c.fileExists ? StatOf(path).st_ino : 0;

  const ChildReport report = RunInChild([&]() -> std::vector<std::string> {
    if (const std::string why = testing::BecomeUnprivileged(box); !why.empty()) return {kSkip, why};
    return WriteAndRead(path);
  });

  ASSERT_TRUE(report.ok) << report.failure;
  if (Skipped(report.fields)) GTEST_SKIP() << report.fields[1];
  ASSERT_EQ(report.fields.size(), 2u);
  EXPECT_EQ(report.fields[0], c.expectWritten ? "written" : "failed");
  EXPECT_EQ(ListFolder(box), listing) << "a file was created or left behind";
  if (!c.fileExists) return;
  EXPECT_EQ(report.fields[1], c.expectWritten ? "123456" : "10");
  EXPECT_EQ(ReadBytes(path), c.expectWritten ? kAfter : kBefore);
  const struct stat after = StatOf(path);
  EXPECT_EQ(after.st_mode & 07777, c.fileMode);
  EXPECT_EQ(after.st_uid, c.fileOwnedByWriter ? writer : 0u);
  // Both writes that succeed here can only rewrite in place.
  if (c.expectWritten) {
    EXPECT_EQ(after.st_ino, inode) << "expected a rewrite in place";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PermissionFailureTest,
    ::testing::Values(PermissionCase{"ReadOnlyFileInWritableFolder", true, true, true, 0444, false},
                      PermissionCase{"AnotherUsersFileInWritableFolder", true, true, false, 0644, false},
                      PermissionCase{"NoFileInReadOnlyFolder", false, false, true, 0, false},
                      PermissionCase{"ReadOnlyFileInReadOnlyFolder", false, true, true, 0444, false},
                      PermissionCase{"WritableFileInReadOnlyFolderIsRewrittenInPlace", false, true, true, 0644, true},
                      // The writer cannot give a new file root's ownership, so it rewrites in place.
                      PermissionCase{"GroupWritableFileOfAnotherUserKeepsItsOwner", true, true, false, 0664, true}),
    [](const ::testing::TestParamInfo<PermissionCase>& info) { return std::string(info.param.name); });

// Fills the file system holding `folder` to the last byte.
bool FillUp(const fs::path& folder) {
  const int fd = ::open((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const std::string block(4096, 'x');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  while (::write(fd, "x", 1) > 0) {
  }
  ::close(fd);
  return true;
}

// What a failed write must leave: the read after it, the file's bytes ("" for
// none) and the folder's names, all seen from inside the child.
struct Untouched {
  const char* read;
  std::string bytes;
  const char* listing;
};

class MountFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::chmod(m_dir.Path().c_str(), 0755), 0);
    fs::create_directory(m_box);
  }

  // Runs `prepare` in a child with private mounts, then the write; the
  // test is skipped where this machine offers no mount namespace.
  void ExpectFailedWrite(const std::function<std::string()>& prepare, const Untouched& expected) {
    const ChildReport report = RunInChild([&]() -> std::vector<std::string> {
      if (const std::string why = testing::EnterPrivateMounts(); !why.empty()) return {kSkip, why};
      if (const std::string why = prepare(); !why.empty()) return {kSkip, why};
      std::vector<std::string> out = WriteAndRead(m_path);
      out.push_back(fs::exists(m_path) ? ReadBytes(m_path) : "");
      out.push_back(Joined(ListFolder(m_box)));
      return out;
    });
    ASSERT_TRUE(report.ok) << report.failure;
    if (Skipped(report.fields)) GTEST_SKIP() << report.fields[1];
    ASSERT_EQ(report.fields.size(), 4u);
    EXPECT_EQ(report.fields[0], "failed");
    EXPECT_EQ(report.fields[1], expected.read);
    EXPECT_TRUE(report.fields[2] == expected.bytes) << report.fields[2].substr(0, 80);
    EXPECT_EQ(report.fields[3], expected.listing);
  }

  // A tmpfs of four pages over the folder, holding `bytes` as the settings
  // file and filled up to the last byte.
  std::string FullDiskWith(const std::string& bytes) {
    if (std::string why = testing::MountTmpfs(m_box, "size=16k,mode=0755"); !why.empty()) return why;
    WriteBytes(m_path, bytes);
    return FillUp(m_box) ? "" : "cannot fill the tmpfs";
  }

  test::TempFolder m_dir;
  const fs::path m_box = m_dir / "box";
  const fs::path m_path = m_box / "K52Shattle.ini";
};

TEST_F(MountFailureTest, AFullDiskChangesNothing) {
  ExpectFailedWrite([&] { return FullDiskWith(kBefore); }, {"10", kBefore, "K52Shattle.ini/filler/"});
}

TEST_F(MountFailureTest, AFullDiskChangesNothingWhenRewritingInPlace) {
  // One page of settings, so that the longer value needs a page the full
  // disk does not have; the folder is not the writer's, forcing the rewrite
  // in place.
  std::string before = "[SETTING]\nPOSX=10\n;";
  before.resize(4095, '-');
  before += "\n";
  ExpectFailedWrite(
      [&]() -> std::string {
        if (std::string why = FullDiskWith(before); !why.empty()) return why;
        if (IsRoot() && ::chown(m_path.c_str(), kUnprivilegedId, kUnprivilegedId) != 0) return "cannot chown";
        if (!IsRoot() && ::chmod(m_box.c_str(), 0555) != 0) return "cannot chmod";
        return testing::BecomeUnprivileged(m_box);
      },
      {"10", before, "K52Shattle.ini/filler/"});
}

TEST_F(MountFailureTest, AReadOnlyMountChangesNothing) {
  WriteBytes(m_path, kBefore);
  ExpectFailedWrite([&] { return testing::RemountReadOnly(m_box); }, {"10", kBefore, "K52Shattle.ini/"});
}

TEST_F(MountFailureTest, AReadOnlyMountWithoutAFileCreatesNothing) {
  ExpectFailedWrite([&] { return testing::RemountReadOnly(m_box); }, {"-1", "", ""});
}

}  // namespace
}  // namespace k52::settings

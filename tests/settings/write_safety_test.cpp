// A write changes the file as a whole or not at all, keeps what the file is
// (permissions, link), and leaves alone files that are not ours to rewrite.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

#include "settings/ini_text.h"
#include "settings/profile.h"
#include "tests/settings/file_status.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace k52::settings {
namespace {

namespace fs = std::filesystem;
using test::ListFolder;
using test::ReadBytes;
using test::WriteBytes;

constexpr char kSettingsText[] = "[SETTING]\nSPINPOS=5\nPOSX=10\nPOSY=20\n";

class WriteSafetyTest : public ::testing::Test {
 protected:
  test::TempFolder m_dir;
  const fs::path m_path = m_dir / "K52Shattle.ini";
  Profile m_profile{m_path};
};

#ifndef _WIN32  // file times, permission bits and symbolic links as Linux has them
using testing::StatOf;

TEST_F(WriteSafetyTest, StoringTheStoredValueLeavesTheFileUntouched) {
  WriteBytes(m_path, kSettingsText);
  const timespec old[2] = {{946684800, 0}, {946684800, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, m_path.c_str(), old, 0), 0);
  const struct stat before = StatOf(m_path);

  EXPECT_TRUE(m_profile.WriteProfileInt(u"SETTING", u"POSX", 10));

  const struct stat after = StatOf(m_path);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, 946684800);
  EXPECT_EQ(ReadBytes(m_path), kSettingsText);
}

TEST_F(WriteSafetyTest, ReplacesTheFileAndKeepsItsPermissionBits) {
  WriteBytes(m_path, kSettingsText);
  ASSERT_EQ(::chmod(m_path.c_str(), 0640), 0);
  const struct stat before = StatOf(m_path);

  EXPECT_TRUE(m_profile.WriteProfileInt(u"SETTING", u"POSX", 11));

  const struct stat after = StatOf(m_path);
  EXPECT_NE(after.st_ino, before.st_ino) << "expected a new file renamed into place";
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadBytes(m_path), "[SETTING]\nSPINPOS=5\nPOSX=11\nPOSY=20\n");
  EXPECT_EQ(ListFolder(m_dir.Path()), std::vector<std::string>{"K52Shattle.ini"});
}

TEST_F(WriteSafetyTest, ANewFileGetsTheUsualModeUnderTheUmask) {
  const mode_t saved = ::umask(027);
  const bool written = m_profile.WriteProfileInt(u"SETTING", u"POSX", 1);
  ::umask(saved);
  ASSERT_TRUE(written);
  EXPECT_EQ(StatOf(m_path).st_mode & 07777, 0640u);
  EXPECT_EQ(ListFolder(m_dir.Path()), std::vector<std::string>{"K52Shattle.ini"});
}

TEST_F(WriteSafetyTest, ALinkedFileIsUpdatedAndTheLinkKept) {
  fs::create_directory(m_dir / "shared");
  const fs::path target = m_dir / "shared" / "settings.ini";
  WriteBytes(target, kSettingsText);
  fs::create_symlink(target, m_path);

  EXPECT_TRUE(m_profile.WriteProfileInt(u"SETTING", u"POSY", -3));

  EXPECT_TRUE(fs::is_symlink(m_path));
  EXPECT_EQ(ReadBytes(target), "[SETTING]\nSPINPOS=5\nPOSX=10\nPOSY=-3\n");
  EXPECT_EQ(m_profile.GetProfileInt(u"SETTING", u"POSY", 0), -3);
}
#endif

TEST_F(WriteSafetyTest, AMissingFolderIsNotCreated) {
  Profile profile(m_dir / "missing" / "K52Shattle.ini");
  EXPECT_EQ(profile.GetProfileInt(u"SETTING", u"POSX", 4), 4);
  EXPECT_FALSE(profile.WriteProfileInt(u"SETTING", u"POSX", 1));
  EXPECT_TRUE(ListFolder(m_dir.Path()).empty());
}

TEST_F(WriteSafetyTest, AnEmptyPathReadsDefaultsAndWritesNothing) {
  Profile profile{fs::path()};
  EXPECT_EQ(profile.GetProfileInt(u"SETTING", u"POSX", 4), 4);
  EXPECT_FALSE(profile.WriteProfileInt(u"SETTING", u"POSX", 1));
}

TEST_F(WriteSafetyTest, NamesThatWouldNotReadBackAreRefused) {
  for (const auto& [section, key] : {std::pair<std::u16string_view, std::u16string_view>{u"SETTING", u"PO=SX"},
                                     {u"SET]TING", u"POSX"},
                                     {u"SETTING", u""},
                                     {u"SETTING", u"POSX\nPOSY"}}) {
    EXPECT_FALSE(m_profile.WriteProfileInt(section, key, 1));
    EXPECT_EQ(m_profile.GetProfileInt(section, key, 9), 9);
  }
  EXPECT_FALSE(fs::exists(m_path));
}

struct UnusableCase {
  const char* name;
  std::function<std::string()> contents;
};

void PrintTo(const UnusableCase& c, std::ostream* os) { *os << c.name; }

class UnusableFileTest : public WriteSafetyTest, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableFileTest, ReadsAsMissingKeysAndIsNeverRewritten) {
  const std::string bytes = GetParam().contents();
  WriteBytes(m_path, bytes);
  EXPECT_EQ(m_profile.GetProfileInt(u"SETTING", u"POSX", -1), -1);
  EXPECT_FALSE(m_profile.WriteProfileInt(u"SETTING", u"POSX", 7));
  EXPECT_TRUE(ReadBytes(m_path) == bytes);
  EXPECT_EQ(ListFolder(m_dir.Path()), std::vector<std::string>{"K52Shattle.ini"});
}

std::string PaddedTo(std::size_t size) {
  std::string bytes = "[SETTING]\nPOSX=1\n;";
  bytes.resize(size - 1, 'x');
  return bytes + "\n";
}

// What Notepad saves as "Unicode".
std::string Utf16LittleEndian(std::u16string_view text) {
  std::string bytes;
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableFileTest,
    ::testing::Values(
        UnusableCase{"LargerThanOneMebibyte", [] { return PaddedTo(kMaxSettingsFileSize + 1); }},
        UnusableCase{"NulByte", [] { return std::string("[SETTING]\nPOSX=1\n\0\n", 19); }},
        UnusableCase{"Utf16LittleEndian", [] { return Utf16LittleEndian(u"\uFEFF[SETTING]\r\nPOSX=1\r\n"); }},
        UnusableCase{"Utf16BigEndianMarkOnly", [] { return std::string("\xFE\xFF"); }}),
    [](const ::testing::TestParamInfo<UnusableCase>& info) { return std::string(info.param.name); });

TEST_F(WriteSafetyTest, AFileOfExactlyTheLimitIsReadAndMayNotGrowPastIt) {
  const std::string bytes = PaddedTo(kMaxSettingsFileSize);
  WriteBytes(m_path, bytes);
  EXPECT_EQ(m_profile.GetProfileInt(u"SETTING", u"POSX", -1), 1);
  EXPECT_FALSE(m_profile.WriteProfileInt(u"SETTING", u"POSX", 12));
  EXPECT_TRUE(ReadBytes(m_path) == bytes);
  EXPECT_TRUE(m_profile.WriteProfileInt(u"SETTING", u"POSX", 2));
  EXPECT_EQ(m_profile.GetProfileInt(u"SETTING", u"POSX", -1), 2);
}

#ifndef _WIN32  // a FIFO
TEST_F(WriteSafetyTest, SomethingOtherThanAFileIsLeftAlone) {
  ASSERT_EQ(::mkfifo(m_path.c_str(), 0600), 0);
  // A FIFO with no writer must not block the read.
  EXPECT_EQ(m_profile.GetProfileInt(u"SETTING", u"POSX", 3), 3);
  EXPECT_FALSE(m_profile.WriteProfileInt(u"SETTING", u"POSX", 1));
  EXPECT_TRUE(fs::is_fifo(m_path));

  Profile folderProfile(m_dir.Path() / "folder.ini");
  fs::create_directory(folderProfile.Path());
  EXPECT_EQ(folderProfile.GetProfileInt(u"SETTING", u"POSX", 3), 3);
  EXPECT_FALSE(folderProfile.WriteProfileInt(u"SETTING", u"POSX", 1));
  EXPECT_TRUE(fs::is_directory(folderProfile.Path()));
}
#endif

}  // namespace
}  // namespace k52::settings

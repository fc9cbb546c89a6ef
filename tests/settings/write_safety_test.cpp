// A write changes the file as a whole or not at all, keeps what the file is
// (permissions, link), and leaves alone files that are not ours to rewrite.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

#include "settings/ini_edit.h"
#include "settings/ini_text.h"
#include "settings/profile.h"
#include "tests/settings/file_status.h"
#include "tests/settings/sample_bytes.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace k52::settings {
namespace {

namespace fs = std::filesystem;
using test::ListFolder;
using test::ReadBytes;
using test::WriteBytes;

// Tests below compare the file with whole literals derived from this text, so a change here must
// be carried into each of them.
constexpr char kSettingsText[] = "[SETTING]\nSPINPOS=5\nPOSX=10\nPOSY=20\n";

// Members are built in declaration order: m_path needs m_dir, and m_profile needs m_path. The
// profile exists before a test writes the file, so these tests also rely on its calls seeing what
// is on disk at that moment.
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
  // Access time, then modification time. With an old fixed time even a rewrite of identical bytes
  // shows, since it would stamp the present.
  const timespec old[2] = {{946684800, 0}, {946684800, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, m_path.c_str(), old, 0), 0);
  const struct stat before = StatOf(m_path);

  // POSX already holds 10, so success here means that the value is stored, not that something was
  // written.
  EXPECT_TRUE(m_profile.WriteProfileInt(u"SETTING", u"POSX", 10));

  const struct stat after = StatOf(m_path);
  // A new inode would betray a replacement, a new modification time a rewrite in place; both
  // checks are needed to rule out any write.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, 946684800);
  EXPECT_EQ(ReadBytes(m_path), kSettingsText);
}

TEST_F(WriteSafetyTest, ReplacesTheFileAndKeepsItsPermissionBits) {
  WriteBytes(m_path, kSettingsText);
  // Under the common umask 022 a newly created file would get 0644, so 0640 has to be carried over
  // from the old file.
  ASSERT_EQ(::chmod(m_path.c_str(), 0640), 0);
  const struct stat before = StatOf(m_path);

  EXPECT_TRUE(m_profile.WriteProfileInt(u"SETTING", u"POSX", 11));

  const struct stat after = StatOf(m_path);
  EXPECT_NE(after.st_ino, before.st_ino) << "expected a new file renamed into place";
  // The mask drops the file type bits from st_mode and leaves the permission, set-id and sticky
  // bits.
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadBytes(m_path), "[SETTING]\nSPINPOS=5\nPOSX=11\nPOSY=20\n");
  EXPECT_EQ(ListFolder(m_dir.Path()), std::vector<std::string>{"K52Shattle.ini"});
}

TEST_F(WriteSafetyTest, ANewFileGetsTheUsualModeUnderTheUmask) {
  // 0666 without the bits of 027 gives the 0640 expected below. The umask belongs to the whole
  // process, so it is put back before the first ASSERT, which could leave the test early.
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

  // Renaming a new file onto m_path itself would turn the link into a regular file and leave the
  // target with the old values.
  EXPECT_TRUE(fs::is_symlink(m_path));
  EXPECT_EQ(ReadBytes(target), "[SETTING]\nSPINPOS=5\nPOSX=10\nPOSY=-3\n");
  EXPECT_EQ(m_profile.GetProfileInt(u"SETTING", u"POSY", 0), -3);
}
#endif

TEST_F(WriteSafetyTest, AMissingFolderIsNotCreated) {
  Profile profile(m_dir / "missing" / "K52Shattle.ini");
  EXPECT_EQ(profile.GetProfileInt(u"SETTING", u"POSX", 4), 4);
  EXPECT_FALSE(profile.WriteProfileInt(u"SETTING", u"POSX", 1));
  // An empty listing shows that neither the folder nor a stray file was made.
  EXPECT_TRUE(ListFolder(m_dir.Path()).empty());
}

TEST_F(WriteSafetyTest, AnEmptyPathReadsDefaultsAndWritesNothing) {
  // Braces are needed: with parentheses this line would declare a function named profile.
  Profile profile{fs::path()};
  EXPECT_EQ(profile.GetProfileInt(u"SETTING", u"POSX", 4), 4);
  EXPECT_FALSE(profile.WriteProfileInt(u"SETTING", u"POSX", 1));
}

TEST_F(WriteSafetyTest, NamesThatWouldNotReadBackAreRefused) {
  // Written out, "PO=SX" would read back as key PO, "SET]TING" would end at the bracket, and the
  // line break would split the entry in two. The first pair spells out its type because the
  // element type of the list is deduced from it.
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
  // A function, so that the large text is built when the test runs and not when the suite is
  // registered.
  std::function<std::string()> contents;
};

void PrintTo(const UnusableCase& c, std::ostream* os) { *os << c.name; }

// WriteSafetyTest already derives from Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class UnusableFileTest : public WriteSafetyTest, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableFileTest, ReadsAsMissingKeysAndIsNeverRewritten) {
  const std::string bytes = GetParam().contents();
  WriteBytes(m_path, bytes);
  // The file does contain POSX=1, so -1 shows that none of it was used.
  EXPECT_EQ(m_profile.GetProfileInt(u"SETTING", u"POSX", -1), -1);
  EXPECT_FALSE(m_profile.WriteProfileInt(u"SETTING", u"POSX", 7));
  // Compared inside EXPECT_TRUE so that a failure does not print the whole file.
  EXPECT_TRUE(ReadBytes(m_path) == bytes);
  EXPECT_EQ(ListFolder(m_dir.Path()), std::vector<std::string>{"K52Shattle.ini"});
}

// Returns exactly `size` bytes, the last a line break. The filler continues a comment line, so
// POSX stays readable. The fixed text takes 18 bytes, so `size` must be at least 19: 20 gives that
// text, one x and the break.
std::string PaddedTo(std::size_t size) {
  std::string bytes = "[SETTING]\nPOSX=1\n;";
  bytes.resize(size - 1, 'x');
  return bytes + "\n";
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableFileTest,
    ::testing::Values(UnusableCase{"LargerThanTheCap", [] { return PaddedTo(kMaxSettingsFileSize + 1); }}),
    [](const ::testing::TestParamInfo<UnusableCase>& info) { return std::string(info.param.name); });

// Files that Windows' own profile functions read (Wine's as the reference:
// settings_reference_win32_test.cpp) are read here too, and rewritten in
// their own encoding with nothing else changed.
struct WindowsReadsCase {
  const char* name;
  std::function<std::string()> before;
  std::int32_t posx;  // as read before the write
  // Once POSX=7 and POSY=-8 are written; a file without line breaks gets
  // the system's own, so those cases give both.
  std::function<std::string(std::string_view lineBreak)> after;
};

void PrintTo(const WindowsReadsCase& c, std::ostream* os) { *os << c.name; }

class FileWindowsReadsTest : public WriteSafetyTest, public ::testing::WithParamInterface<WindowsReadsCase> {};

TEST_P(FileWindowsReadsTest, IsReadAndRewrittenInItsOwnEncoding) {
  const WindowsReadsCase& c = GetParam();
  WriteBytes(m_path, c.before());
  // Where the file has no POSX, c.posx is the default, -1.
  EXPECT_EQ(m_profile.GetProfileInt(u"SETTING", u"POSX", -1), c.posx);
  EXPECT_TRUE(m_profile.WriteProfileInt(u"SETTING", u"POSX", 7));
  // No case has a readable POSY in [SETTING] except NulInsideAValue, so this write mostly adds a
  // line at the section's end, while the one above mostly replaces a value.
  EXPECT_TRUE(m_profile.WriteProfileInt(u"SETTING", u"POSY", -8));
  EXPECT_TRUE(ReadBytes(m_path) == c.after(kNativeLineBreak)) << "the file after the write differs";
  EXPECT_EQ(m_profile.GetProfileInt(u"SETTING", u"POSX", -1), 7);
  EXPECT_EQ(m_profile.GetProfileInt(u"SETTING", u"POSY", -1), -8);
  EXPECT_EQ(ListFolder(m_dir.Path()), std::vector<std::string>{"K52Shattle.ini"});
}

using namespace std::string_literals;

// Widens char by char, which is right only for ASCII such as CR and LF.
std::u16string Utf16Break(std::string_view lineBreak) { return std::u16string(lineBreak.begin(), lineBreak.end()); }

// The s suffix matters in the cases with a NUL: a plain literal would be cut there when turned
// into a std::string. In "PO\0SY=2" the key is PO, so POSY counts as missing and is added, and the
// odd line stays byte for byte.
INSTANTIATE_TEST_SUITE_P(
    Files, FileWindowsReadsTest,
    ::testing::Values(
        WindowsReadsCase{"Utf16LittleEndian", [] { return Utf16Le(u"\uFEFF[SETTING]\r\nPOSX=100\r\n"); }, 100,
                         [](auto) { return Utf16Le(u"\uFEFF[SETTING]\r\nPOSX=7\r\nPOSY=-8\r\n"); }},
        WindowsReadsCase{
            "Utf16BigEndianWithJapaneseAndALoneSurrogate",
            [] { return Utf16Be(u"\uFEFF[他]\r\n\xD800=補正\r\n[SETTING]\r\nPOSX=-5\r\n"); }, -5,
            [](auto) { return Utf16Be(u"\uFEFF[他]\r\n\xD800=補正\r\n[SETTING]\r\nPOSX=7\r\nPOSY=-8\r\n"); }},
        WindowsReadsCase{"Utf16MarkOnly", [] { return "\xFE\xFF"s; }, -1,
                         [](std::string_view br) {
                           const std::u16string b = Utf16Break(br);
                           // The first write has to create the section as well as POSX, the second
                           // appends POSY. The byte order comes from the mark alone.
                           return Utf16Be(u"\uFEFF[SETTING]" + b + u"POSX=7" + b + u"POSY=-8" + b);
                         }},
        WindowsReadsCase{"Utf16OddLastByteKept", [] { return Utf16Le(u"\uFEFF[SETTING]\nPOSX=3\n") + "X"; }, 3,
                         [](auto) { return Utf16Le(u"\uFEFF[SETTING]\nPOSX=7\nPOSY=-8\n") + "X"; }},
        // A NUL ends the value it stands in, and the key name it stands in.
        WindowsReadsCase{"NulInsideAValue",
                         [] {
                           // The value reads as 50. Writing 7 replaces all of it, so the NUL and
                           // the 9 behind it go too.
                           return "[SETTING]\nPOSX=50\0"
                                  "9\nPOSY=1\n"s;
                         },
                         50, [](auto) { return "[SETTING]\nPOSX=7\nPOSY=-8\n"s; }},
        WindowsReadsCase{"NulInsideAKeyName", [] { return "[SETTING]\nPOSX=1\nPO\0SY=2\n"s; }, 1,
                         [](auto) { return "[SETTING]\nPOSX=7\nPO\0SY=2\nPOSY=-8\n"s; }},
        WindowsReadsCase{"NulAfterTheSectionName", [] { return "[SETTING]\0junk\nPOSX=4\n"s; }, 4,
                         [](auto) { return "[SETTING]\0junk\nPOSX=7\nPOSY=-8\n"s; }},
        // "[SETT\0ING]" is a section "SETT" that ends [SETTING] above it.
        WindowsReadsCase{"NulInsideASectionName", [] { return "[SETTING]\nPOSX=2\n[SETT\0ING]\nPOSY=9\n"s; }, 2,
                         [](auto) { return "[SETTING]\nPOSX=7\nPOSY=-8\n[SETT\0ING]\nPOSY=9\n"s; }}),
    [](const ::testing::TestParamInfo<WindowsReadsCase>& info) { return std::string(info.param.name); });

TEST_F(WriteSafetyTest, AFileOfExactlyTheLimitIsReadAndMayNotGrowPastIt) {
  const std::string bytes = PaddedTo(kMaxSettingsFileSize);
  WriteBytes(m_path, bytes);
  EXPECT_EQ(m_profile.GetProfileInt(u"SETTING", u"POSX", -1), 1);
  // 12 is one digit longer than the stored 1, which would take the file one byte past the limit.
  EXPECT_FALSE(m_profile.WriteProfileInt(u"SETTING", u"POSX", 12));
  EXPECT_TRUE(ReadBytes(m_path) == bytes);
  // 2 is as long as 1, so the size stays at the limit and the write is allowed.
  EXPECT_TRUE(m_profile.WriteProfileInt(u"SETTING", u"POSX", 2));
  EXPECT_EQ(m_profile.GetProfileInt(u"SETTING", u"POSX", -1), 2);
}

#ifndef _WIN32  // a FIFO
TEST_F(WriteSafetyTest, SomethingOtherThanAFileIsLeftAlone) {
  // Mode 0600 lets the owner read and write, so the refusal below comes from the kind of file and
  // not from its permissions.
  ASSERT_EQ(::mkfifo(m_path.c_str(), 0600), 0);
  // A FIFO with no writer must not block the read.
  EXPECT_EQ(m_profile.GetProfileInt(u"SETTING", u"POSX", 3), 3);
  EXPECT_FALSE(m_profile.WriteProfileInt(u"SETTING", u"POSX", 1));
  EXPECT_TRUE(fs::is_fifo(m_path));

  // Nothing exists at this path when the profile is made; the folder appears afterwards, so the
  // later calls have to notice it.
  Profile folderProfile(m_dir.Path() / "folder.ini");
  fs::create_directory(folderProfile.Path());
  EXPECT_EQ(folderProfile.GetProfileInt(u"SETTING", u"POSX", 3), 3);
  EXPECT_FALSE(folderProfile.WriteProfileInt(u"SETTING", u"POSX", 1));
  EXPECT_TRUE(fs::is_directory(folderProfile.Path()));
}
#endif

}  // namespace
}  // namespace k52::settings

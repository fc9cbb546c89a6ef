// Writes that really fail on Windows, and the two ways round them. A failed
// write changes nothing and leaves nothing behind; a file another program
// holds open with write sharing is rewritten in place; the file's attributes
// survive the replace.

#include <windows.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/unique_handle_win32.h"
#include "settings/profile.h"
#include "tests/settings/sample_bytes.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace k52::settings {
namespace {

namespace fs = std::filesystem;
using test::ListFolder;
using test::ReadBytes;
using test::WriteBytes;

constexpr char kAfter[] = "[SETTING]\r\nSPINPOS=5\r\nPOSX=123456\r\nPOSY=20\r\n";

base::UniqueHandle Hold(const fs::path& path, DWORD share) {
  return base::UniqueHandle(
      ::CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

struct FailureCase {
  const char* name;
  // Prepares the file (already holding kWindowsSaved) and returns what must stay
  // in place during the write.
  std::function<base::UniqueHandle(const fs::path&)> arrange;
  bool expectWritten;
  // What the read gives while the arrangement holds: the old or new POSX,
  // or the default when the file cannot be read at all.
  std::int32_t readDuring;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class WriteFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(WriteFailureTest, ChangesTheFileWholeOrNotAtAll) {
  const FailureCase& c = GetParam();
  test::TempFolder dir;
  const fs::path path = dir / "K52Shattle.ini";
  WriteBytes(path, kWindowsSaved);
  {
    const base::UniqueHandle held = c.arrange(path);
    Profile profile(path);
    EXPECT_EQ(profile.WriteProfileInt(u"SETTING", u"POSX", 123456), c.expectWritten);
    EXPECT_EQ(profile.GetProfileInt(u"SETTING", u"POSX", -1), c.readDuring);
  }
  ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ReadBytes(path), c.expectWritten ? kAfter : kWindowsSaved);
  EXPECT_EQ(ListFolder(dir.Path()), std::vector<std::string>{"K52Shattle.ini"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteFailureTest,
    ::testing::Values(
        FailureCase{"ReadOnlyFile",
                    [](const fs::path& p) {
                      EXPECT_TRUE(::SetFileAttributesW(p.c_str(), FILE_ATTRIBUTE_READONLY));
                      return base::UniqueHandle();
                    },
                    false, 10},
        FailureCase{"HeldOpenWithoutSharing", [](const fs::path& p) { return Hold(p, 0); }, false, -1},
        FailureCase{"HeldOpenSharingOnlyReading", [](const fs::path& p) { return Hold(p, FILE_SHARE_READ); }, false,
                    10},
        // The file cannot be replaced, but it may be written: in place.
        FailureCase{"HeldOpenSharingReadingAndWriting",
                    [](const fs::path& p) { return Hold(p, FILE_SHARE_READ | FILE_SHARE_WRITE); }, true, 123456},
        FailureCase{"HeldOpenSharingEverything",
                    [](const fs::path& p) { return Hold(p, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE); },
                    true, 123456}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(WriteFailureTest, TheFilesAttributesSurviveTheReplace) {
  test::TempFolder dir;
  const fs::path path = dir / "K52Shattle.ini";
  WriteBytes(path, kWindowsSaved);
  const DWORD attributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
  ASSERT_TRUE(::SetFileAttributesW(path.c_str(), attributes));
  EXPECT_TRUE(Profile(path).WriteProfileInt(u"SETTING", u"POSX", 123456));
  EXPECT_EQ(::GetFileAttributesW(path.c_str()), attributes);
  EXPECT_EQ(ReadBytes(path), kAfter);
}

// A folder in which nothing may be created or removed, prepared outside
// (immutable_folder.sh) with a writable K52Shattle.ini in it; skipped
// without one.
TEST(ReadOnlyFolderTest, RewritesTheFileInPlaceAndCreatesNothing) {
  const char* folderText = std::getenv("K52_READ_ONLY_FOLDER");
  if (folderText == nullptr) GTEST_SKIP() << "needs K52_READ_ONLY_FOLDER";
  const fs::path folder = folderText;
  const auto before = ListFolder(folder);
  ASSERT_EQ(before, std::vector<std::string>{"K52Shattle.ini"});
  EXPECT_TRUE(Profile(folder / "K52Shattle.ini").WriteProfileInt(u"SETTING", u"POSX", 123456));
  EXPECT_EQ(ReadBytes(folder / "K52Shattle.ini"), kAfter);
  Profile missing(folder / "other.ini");
  EXPECT_FALSE(missing.WriteProfileInt(u"SETTING", u"POSX", 1));
  EXPECT_EQ(ListFolder(folder), before) << "nothing left behind";
}

}  // namespace
}  // namespace k52::settings

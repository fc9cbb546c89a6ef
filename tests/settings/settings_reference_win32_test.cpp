// Windows' own profile functions as the reference (Wine's, under which this
// suite runs): what they read from a file, this program reads; and what
// they read from every file this program writes is what it meant to write,
// other sections and keys included.

#include <windows.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings/profile.h"
#include "tests/settings/sample_bytes.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace k52::settings {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Distinct from every value in the table.
constexpr std::int32_t kAbsent = -77;

std::int32_t WindowsReads(const fs::path& file, const wchar_t* section, const wchar_t* key,
                          std::int32_t defaultValue = kAbsent) {
  return static_cast<std::int32_t>(::GetPrivateProfileIntW(section, key, defaultValue, file.c_str()));
}

struct Key {
  const wchar_t* section;
  const wchar_t* key;
};
// Ours, and others that a write must leave as they read.
constexpr Key kKeys[] = {{L"SETTING", L"SPINPOS"}, {L"SETTING", L"POSX"}, {L"SETTING", L"POSY"}, {L"SETTING", L"OTHER"},
                         {L"Other", L"POSX"},      {L"SETT", L"POSY"},    {L"SETTING", L"PO"}};

struct ReferenceCase {
  const char* name;
  std::string before;  // empty: no file
};

// Googletest finds this by argument-dependent lookup and shows the case's name in its messages,
// where it would otherwise dump the bytes of the object.
void PrintTo(const ReferenceCase& c, std::ostream* os) { *os << c.name; }

class ReferenceTest : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(ReferenceTest, ReadsAsWindowsReadsAndWritesWhatWindowsReadsBack) {
  test::TempFolder dir;
  const fs::path path = dir / "K52Shattle.ini";
  if (!GetParam().before.empty()) test::WriteBytes(path, GetParam().before);
  Profile profile(path);
  std::vector<std::int32_t> othersBefore;
  for (const Key& k : kKeys) {
    const auto section = reinterpret_cast<const char16_t*>(k.section);
    const auto key = reinterpret_cast<const char16_t*>(k.key);
    const std::string where = "[" + fs::path(k.section).string() + "] " + fs::path(k.key).string();
    // The program's reads all have the default 0.
    EXPECT_EQ(profile.GetProfileInt(section, key, 0), WindowsReads(path, k.section, k.key, 0)) << where;
    // With another default the two differ only where Windows gives 0 for a
    // value that is not a number, which reads as the default here.
    const std::int32_t windows = WindowsReads(path, k.section, k.key);
    if (windows != 0) {
      EXPECT_EQ(profile.GetProfileInt(section, key, kAbsent), windows) << where;
    }
    othersBefore.push_back(windows);
  }

  {
    const Profile::Batch close(profile);
    profile.WriteProfileInt(u"SETTING", u"SPINPOS", 500);
    profile.WriteProfileInt(u"SETTING", u"POSX", INT32_MIN);
    profile.WriteProfileInt(u"SETTING", u"POSY", 16777216);
  }
  EXPECT_EQ(WindowsReads(path, L"SETTING", L"SPINPOS"), 500);
  EXPECT_EQ(WindowsReads(path, L"SETTING", L"POSX"), INT32_MIN);
  EXPECT_EQ(WindowsReads(path, L"SETTING", L"POSY"), 16777216);
  for (std::size_t i = 3; i < std::size(kKeys); ++i) {
    EXPECT_EQ(WindowsReads(path, kKeys[i].section, kKeys[i].key), othersBefore[i])
        << "[" << fs::path(kKeys[i].section).string() << "] " << fs::path(kKeys[i].key).string();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReferenceTest,
    ::testing::Values(
        ReferenceCase{"NoFile", ""},
        ReferenceCase{"Crlf", "[SETTING]\r\nSPINPOS=30\r\nPOSX=-1200\r\nPOSY=85\r\nOTHER=4\r\n[Other]\r\nPOSX=9\r\n"},
        ReferenceCase{"LfAndLowerCase", "[setting]\nposx=5\nPosY=6\n"},
        ReferenceCase{"CrOnly", "[SETTING]\rPOSX=1\r[Other]\rPOSX=2\r"},
        ReferenceCase{"Utf8Mark", "\xEF\xBB\xBF[SETTING]\r\nPOSX=1\r\n"},
        ReferenceCase{"BlanksAndQuotes", "[ SETTING ]\r\n  POSX =  \"42\"  \r\nPOSY\t=\t-7\r\nSPINPOS=\r\n"},
        ReferenceCase{"RepeatedSectionAndKey", "[SETTING]\r\nPOSX=1\r\nPOSX=2\r\n[SETTING]\r\nPOSY=3\r\n"},
        ReferenceCase{"KeysBeforeAnySectionAndComments", "POSY=9\r\n[SETTING]\r\nPOSX\r\n;POSX=3\r\nPOSX=4\r\n"},
        ReferenceCase{"NoBreakAtTheEnd", "[Other]\r\nPOSX=1"},
        ReferenceCase{"Utf16LittleEndian",
                      Utf16Le(u"\uFEFF[SETTING]\r\nSPINPOS=100\r\nPOSX=-3\r\nOTHER=補正\r\n[Other]\r\nPOSX=8\r\n")},
        ReferenceCase{"Utf16BigEndian", Utf16Be(u"\uFEFF[SETTING]\r\nPOSX=12\r\n[他]\r\n\xD800=1\r\n")},
        ReferenceCase{"Utf16MarkOnly", Utf16Le(u"\uFEFF")},
        ReferenceCase{"NulInsideAValue",
                      "[SETTING]\r\nPOSX=50\0"
                      "9\r\nPOSY=1\0\r\n"s},
        ReferenceCase{"NulInsideAKeyName", "[SETTING]\r\nPO\0SX=12\r\nPOSY=2\r\n"s},
        ReferenceCase{"NulInsideASectionName", "[SETTING]\r\nPOSX=2\r\n[SETT\0ING]\r\nPOSY=9\r\nSPINPOS=4\r\n"s},
        ReferenceCase{"NulAfterTheSectionName", "[SETTING]\0POSX=12\r\nPOSY=4\r\n"s},
        ReferenceCase{"NulAtTheStartOfALine", "[SETTING]\r\n\0POSX=12\r\nPOSY=3\r\n\0[Other]\r\nPOSX=5\r\n"s},
        ReferenceCase{"NulBeforeTheEquals", "[SETTING]\r\nPOSX \0=12\r\nPOSY\0 =13\r\n"s},
        ReferenceCase{"NulStartingAValue",
                      "[SETTING]\r\nPOSX=\0"
                      "12\r\n"s},
        ReferenceCase{"OverOneMebibyte", "[SETTING]\r\nPOSX=250\r\n;" + std::string(1536 * 1024, 'x') + "\r\n"}),
    [](const ::testing::TestParamInfo<ReferenceCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace k52::settings

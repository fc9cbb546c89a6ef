// The settings file as a table of cases: the file before, a run of reads
// and writes through Profile, and the file after, byte for byte.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/profile.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace k52::settings {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Distinct from every value in the table, so that a read that fell back to
// the default cannot pass for a stored value.
constexpr std::int32_t kDefault = -77;

// One step of a case, run in the order listed. The views refer to string literals, which last as
// long as the program, so gtest may copy the cases freely; a name built at run time could leave
// them dangling.
struct Op {
  enum Kind { kRead, kWrite } kind;
  std::u16string_view key;
  std::int32_t value;  // written, or expected from the read
  std::u16string_view section = u"SETTING";
};
// A read that expects `kDefault` asserts that the key has no value: the test passes -77 as the
// default, and no stored value in the table is -77.
Op Read(std::u16string_view key, std::int32_t expected, std::u16string_view section = u"SETTING") {
  return {Op::kRead, key, expected, section};
}
Op Write(std::u16string_view key, std::int32_t value, std::u16string_view section = u"SETTING") {
  return {Op::kWrite, key, value, section};
}

struct FileCase {
  // Becomes part of the test's name, so it takes letters and digits only and must differ from the
  // other cases' names.
  const char* name;
  // An empty string is not the same as nullopt: it puts a file of no bytes in place first. A view
  // made from a plain literal ends at its first zero byte, so a file with zero bytes in it would
  // need an explicit length.
  std::optional<std::string_view> before;  // nullopt: no file
  std::vector<Op> ops;
  std::string_view after;
};

// gtest finds this by argument-dependent lookup and shows the name in a failure in place of the
// raw bytes of the case.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class ProfileTableTest : public ::testing::TestWithParam<FileCase> {};

// A file that had no line break (none at all, or no file) gets the system's
// own: CRLF on Windows. The table spells every break of such a file as LF.
std::string NativeBreaksInANewFile(std::optional<std::string_view> before, std::string_view after) {
  std::string out(after);
#ifdef _WIN32
  // One break of either kind anywhere in `before` is enough to leave `after` as spelled. On
  // Windows "[SETTING]" has none, so "[SETTING]\nPOSX=1\n" is expected as
  // "[SETTING]\r\nPOSX=1\r\n", while a file that was "[Other]\na=1" keeps its LF.
  if (!before || before->find_first_of("\r\n") == std::string_view::npos) {
    out.clear();
    for (const char c : after) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  }
#else
  (void)before;
#endif
  return out;
}

TEST_P(ProfileTableTest, ReadsAndRewritesTheFile) {
  const FileCase& c = GetParam();
  TempFolder dir;
  const auto path = dir / "K52Shattle.ini";
  if (c.before) WriteBytes(path, *c.before);
  // One Profile serves the whole case, so a read after a write goes through the object that made
  // the write, and the comparison at the end shows what reached the disk.
  Profile profile(path);
  for (std::size_t i = 0; i < c.ops.size(); ++i) {
    const Op& op = c.ops[i];
    if (op.kind == Op::kWrite) {
      EXPECT_TRUE(profile.WriteProfileInt(op.section, op.key, op.value)) << "op " << i;
    } else {
      EXPECT_EQ(profile.GetProfileInt(op.section, op.key, kDefault), op.value) << "op " << i;
    }
  }
  EXPECT_EQ(ReadBytes(path), NativeBreaksInANewFile(c.before, c.after));
}

// The expected bytes fix the rules of a write. A new line takes the break of the line before it:
// after "POSX=1\n" it gets LF though the file began with CR. If that line has no break, both take
// the file's first, CRLF in "[SETTING]\r\nPOSX=1\nPOSY=2". With [SETTING] twice only the first
// counts, so POSY=3 in the second reads as -77 and the write adds POSY=6 to the first. Writing 42
// over "42abc" must still change the file, although the number read is the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileTableTest,
    ::testing::Values(
        FileCase{"NoFileReadsDefaultsThenIsCreatedInWriteOrder",
                 std::nullopt,
                 {Read(u"POSX", kDefault), Read(u"SPINPOS", kDefault), Write(u"SPINPOS", 0), Write(u"POSX", -12),
                  Write(u"POSY", 34), Read(u"POSX", -12), Read(u"POSY", 34), Read(u"SPINPOS", 0)},
                 "[SETTING]\nSPINPOS=0\nPOSX=-12\nPOSY=34\n"},
        FileCase{"WindowsFileReadsAndKeepsItsCrlf",
                 "[SETTING]\r\nSPINPOS=30\r\nPOSX=-1200\r\nPOSY=85\r\n",
                 {Read(u"POSX", -1200), Read(u"POSY", 85), Read(u"SPINPOS", 30), Write(u"SPINPOS", 500),
                  Write(u"POSX", -1201), Write(u"POSY", 86), Read(u"SPINPOS", 500)},
                 "[SETTING]\r\nSPINPOS=500\r\nPOSX=-1201\r\nPOSY=86\r\n"},
        FileCase{
            "OtherSectionsKeysAndCommentsSurviveAndKeysKeepTheirPlaces",
            "; written by hand\n[Other]\nPOSX=9\n\n[SETTING]\nPOSY=1\nExtra=abc\n; note\nSPINPOS=2\n"
            "POSX=3\n\n[Tail]\nk = v \n",
            {Write(u"SPINPOS", 5), Write(u"POSX", 6), Write(u"POSY", 7), Read(u"POSX", 9, u"Other"), Read(u"POSX", 6)},
            "; written by hand\n[Other]\nPOSX=9\n\n[SETTING]\nPOSY=7\nExtra=abc\n; note\nSPINPOS=5\n"
            "POSX=6\n\n[Tail]\nk = v \n"},
        FileCase{
            "NamesMatchWithoutCaseAndAWriteKeepsTheKeysSpelling",
            "[setting]\nposx=5\nPosY=6\n",
            {Read(u"POSX", 5), Read(u"POSY", 6), Read(u"posx", 5, u"Setting"), Write(u"POSX", 7), Write(u"SPINPOS", 1)},
            "[setting]\nposx=7\nPosY=6\nSPINPOS=1\n"},
        FileCase{"MissingKeyGoesAfterTheLastNonBlankLineBeforeTheNextSection",
                 "[SETTING]\nPOSX=1\n\n\n[Next]\na=1\n",
                 {Write(u"POSY", 2), Read(u"POSY", 2), Read(u"a", 1, u"Next")},
                 "[SETTING]\nPOSX=1\nPOSY=2\n\n\n[Next]\na=1\n"},
        FileCase{"MissingSectionGoesAtTheEndAfterALastLineWithoutBreak",
                 "[Other]\na=1",
                 {Read(u"a", 1, u"Other"), Write(u"POSX", 4)},
                 "[Other]\na=1\n[SETTING]\nPOSX=4\n"},
        FileCase{"HeaderAloneWithoutBreak", "[SETTING]", {Write(u"POSX", 1)}, "[SETTING]\nPOSX=1\n"},
        FileCase{"EmptyFileIsFilledLikeANewOne", "", {Write(u"POSY", 3)}, "[SETTING]\nPOSY=3\n"},
        FileCase{"CrOnlyLineBreaks",
                 "[SETTING]\rPOSX=1\r",
                 {Read(u"POSX", 1), Write(u"POSY", 2), Write(u"POSX", 10)},
                 "[SETTING]\rPOSX=10\rPOSY=2\r"},
        FileCase{"AfterALastLineWithoutBreakNewLinesTakeTheFirstBreak",
                 "[SETTING]\r\nPOSX=1\nPOSY=2",
                 {Write(u"SPINPOS", 3)},
                 "[SETTING]\r\nPOSX=1\nPOSY=2\r\nSPINPOS=3\r\n"},
        FileCase{"ANewLineTakesTheBreakOfTheLineBeforeIt",
                 "[SETTING]\rPOSX=1\n\n[Next]\n",
                 {Write(u"POSY", 2), Read(u"POSY", 2)},
                 "[SETTING]\rPOSX=1\nPOSY=2\n\n[Next]\n"},
        FileCase{"ByteOrderMarkIsSkippedAndKept",
                 "\xEF\xBB\xBF[SETTING]\r\nPOSX=1\r\n",
                 {Read(u"POSX", 1), Write(u"POSX", 2), Write(u"POSY", -2)},
                 "\xEF\xBB\xBF[SETTING]\r\nPOSX=2\r\nPOSY=-2\r\n"},
        FileCase{"BlanksAndQuotesAreIgnoredAndTheLayoutBeforeTheValueKept",
                 "[ SETTING ]\n  POSX =  \"42\"  \nPOSY\t=\t'-7'\nSPINPOS=\n",
                 {Read(u"POSX", 42), Read(u"POSY", -7), Read(u"SPINPOS", kDefault), Write(u"POSX", 43),
                  Write(u"SPINPOS", 8)},
                 "[ SETTING ]\n  POSX =  43\nPOSY\t=\t'-7'\nSPINPOS=8\n"},
        FileCase{"RepeatedSectionAndKeyTheFirstCounts",
                 "[SETTING]\nPOSX=1\nPOSX=2\n[SETTING]\nPOSY=3\n",
                 {Read(u"POSX", 1), Read(u"POSY", kDefault), Write(u"POSX", 5), Write(u"POSY", 6)},
                 "[SETTING]\nPOSX=5\nPOSX=2\nPOSY=6\n[SETTING]\nPOSY=3\n"},
        // As Windows' reader has it: a line without '=' is the key, without a
        // value, and a write gives it one.
        FileCase{
            "CommentsAndKeysBeforeAnySectionAreNotKeysALineWithoutEqualsIsAKeyWithoutValue",
            "POSY=9\n[SETTING]\nPOSX\n;POSX=3\nPOSX=4\n",
            {Read(u"POSX", kDefault), Read(u"POSY", kDefault), Write(u"POSY", 1), Write(u"POSX", 5), Read(u"POSX", 5)},
            "POSY=9\n[SETTING]\nPOSX=5\n;POSX=3\nPOSX=4\nPOSY=1\n"},
        FileCase{"TrailingTextIsReplacedByTheNumber",
                 "[SETTING]\nPOSX=42abc\n",
                 {Read(u"POSX", 42), Write(u"POSX", 42)},
                 "[SETTING]\nPOSX=42\n"},
        FileCase{
            "ExtremeValuesRoundTrip",
            std::nullopt,
            {Write(u"POSX", INT32_MIN), Write(u"POSY", INT32_MAX), Read(u"POSX", INT32_MIN), Read(u"POSY", INT32_MAX)},
            "[SETTING]\nPOSX=-2147483648\nPOSY=2147483647\n"},
        FileCase{"UnknownBytesInOtherLinesSurvive",
                 "[SETTING]\n\x83\x4C\x83\x85\x81\x5B=\xFF\xFE\nPOSX=1\n",
                 {Write(u"POSX", 2)},
                 "[SETTING]\n\x83\x4C\x83\x85\x81\x5B=\xFF\xFE\nPOSX=2\n"}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace k52::settings

namespace k52::settings {
namespace {

// The writes of a batch land only when it ends, all at once, with the bytes
// that the same writes one by one leave; reads in between see them already.
TEST(ProfileBatchTest, StoresItsWritesTogetherWhenItEnds) {
  TempFolder dir;
  const auto path = dir / "K52Shattle.ini";
  Profile profile(path);
  {
    const Profile::Batch close(profile);
    EXPECT_TRUE(profile.WriteProfileInt(u"SETTING", u"SPINPOS", 30));
    {
      // One opened inside adds to the outer one.
      const Profile::Batch inner(profile);
      // The end of `inner` must store nothing: the file is still absent when the check further
      // down runs, after `inner` is gone.
      EXPECT_TRUE(profile.WriteProfileInt(u"SETTING", u"POSX", -12));
    }
    EXPECT_TRUE(profile.WriteProfileInt(u"SETTING", u"POSY", 34));
    // An equals sign would end the name early, so the line would read back as key "PO". The
    // refusal leaves the batch usable: the three good writes are still stored.
    EXPECT_FALSE(profile.WriteProfileInt(u"SETTING", u"PO=SY", 1)) << "a name that cannot be written";
    // There is no file yet, so -12 can only come from the pending writes; a read from disk would
    // give -77.
    EXPECT_EQ(profile.GetProfileInt(u"SETTING", u"POSX", kDefault), -12);
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing is stored before the batch ends";
  }
  EXPECT_EQ(ReadBytes(path), NativeBreaksInANewFile(std::nullopt, "[SETTING]\nSPINPOS=30\nPOSX=-12\nPOSY=34\n"));

  // The file is replaced behind the profile's back. The next batch must start from these bytes,
  // not from what the profile last stored: [Other] survives and the earlier POSX=-12 does not
  // return. POSY keeps its line, so it stands before SPINPOS although it is written second.
  WriteBytes(path, "[Other]\r\na=1\r\n[SETTING]\r\nPOSY=1\r\n");
  Profile::Batch again(profile);
  profile.WriteProfileInt(u"SETTING", u"SPINPOS", 2);
  profile.WriteProfileInt(u"SETTING", u"POSY", 3);
  // Stores before the object goes and returns whether it worked, which a destructor cannot do.
  EXPECT_TRUE(again.Store());
  EXPECT_EQ(ReadBytes(path), "[Other]\r\na=1\r\n[SETTING]\r\nPOSY=3\r\nSPINPOS=2\r\n");
  // Stored once: writes after Store are the profile's own again.
  EXPECT_TRUE(profile.WriteProfileInt(u"SETTING", u"POSX", 4));
  // `again` is still in scope here, so this also shows that a batch already stored no longer holds
  // writes back.
  EXPECT_EQ(ReadBytes(path), "[Other]\r\na=1\r\n[SETTING]\r\nPOSY=3\r\nSPINPOS=2\r\nPOSX=4\r\n");
}

}  // namespace
}  // namespace k52::settings

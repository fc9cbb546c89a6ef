// How one value text reads, and which names a write accepts.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "settings/ini_read.h"
#include "settings/profile_names.h"

namespace k52::settings {
namespace {

// `expected` is nullopt where the text holds no number at all, which is kept apart from a text
// that reads as 0.
struct ValueCase {
  const char* text;
  std::optional<std::int32_t> expected;
};

class ParseProfileIntTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ParseProfileIntTest, ReadsSignAndLeadingDigits) {
  EXPECT_EQ(ParseProfileInt(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Reading stops at the first character that is not a digit, so "0x1F" gives 0 and "12 34" gives
// 12. A matching pair of quotes is taken off first, while an unmatched one leaves no number. A
// sign must be followed at once by a digit. For the wrap, 99999999999 less 23 * 4294967296 is
// 1215752191, which fits in 32 bits as it is, whereas 4294967295 becomes -1.
INSTANTIATE_TEST_SUITE_P(
    Values, ParseProfileIntTest,
    ::testing::Values(ValueCase{"42", 42}, ValueCase{"0", 0}, ValueCase{"-0", 0}, ValueCase{"-1200", -1200},
                      ValueCase{"+7", 7}, ValueCase{"007", 7}, ValueCase{"42abc", 42}, ValueCase{"12 34", 12},
                      ValueCase{"-2147483648", kMin}, ValueCase{"2147483647", kMax},
                      // Beyond 32 bits the number wraps modulo 2^32.
                      ValueCase{"2147483648", kMin}, ValueCase{"-2147483649", kMax}, ValueCase{"4294967295", -1},
                      ValueCase{"4294967296", 0}, ValueCase{"99999999999", 1215752191}, ValueCase{"\"12\"", 12},
                      ValueCase{"'-12'", -12}, ValueCase{"\"\"", std::nullopt}, ValueCase{"\"12'", std::nullopt},
                      ValueCase{"\"", std::nullopt}, ValueCase{"", std::nullopt}, ValueCase{"abc", std::nullopt},
                      ValueCase{"- 5", std::nullopt}, ValueCase{"--5", std::nullopt}, ValueCase{"+", std::nullopt},
                      ValueCase{"0x1F", 0}, ValueCase{"\xEF\xBC\x95", std::nullopt}));

// `expected` is the name as UTF-8 bytes, or nullopt where the name must be refused.
struct NameCase {
  std::u16string_view name;
  NameKind kind;
  std::optional<std::string> expected;
};

class FileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(FileNameTest, AcceptsOnlyNamesThatReadBack) {
  EXPECT_EQ(FileName(GetParam().name, GetParam().kind), GetParam().expected);
}

// The kind decides which characters are refused: "]" would end a section header early but does no
// harm in a key, and "=" would end a key early but may stand in a section name. Line breaks are
// refused in both kinds, as are empty names and lone surrogates, which have no UTF-8 form. A key
// must also not begin like a header or a comment, nor have blanks at its ends. The name with a NUL
// is given its length, 3, because a view made from the bare literal would stop at "A" and test
// another name.
INSTANTIATE_TEST_SUITE_P(
    Names, FileNameTest,
    ::testing::Values(
        NameCase{u"SETTING", NameKind::kSection, "SETTING"}, NameCase{u"POSX", NameKind::kKey, "POSX"},
        NameCase{u"設定", NameKind::kSection, "\xE8\xA8\xAD\xE5\xAE\x9A"},
        NameCase{u"\U0001F680", NameKind::kKey, "\xF0\x9F\x9A\x80"}, NameCase{u"a=b", NameKind::kSection, "a=b"},
        NameCase{u"a]b", NameKind::kKey, "a]b"}, NameCase{u"", NameKind::kSection, std::nullopt},
        NameCase{u"", NameKind::kKey, std::nullopt}, NameCase{u"A]B", NameKind::kSection, std::nullopt},
        NameCase{u"PO=SX", NameKind::kKey, std::nullopt}, NameCase{u"[POSX", NameKind::kKey, std::nullopt},
        NameCase{u";POSX", NameKind::kKey, std::nullopt}, NameCase{u" POSX", NameKind::kKey, std::nullopt},
        NameCase{u"POSX ", NameKind::kKey, std::nullopt}, NameCase{u"PO\nSX", NameKind::kKey, std::nullopt},
        NameCase{u"SET\rTING", NameKind::kSection, std::nullopt},
        NameCase{std::u16string_view(u"A\0B", 3), NameKind::kKey, std::nullopt},
        NameCase{u"\xD800", NameKind::kKey, std::nullopt}, NameCase{u"a\xDC00", NameKind::kSection, std::nullopt}));

}  // namespace
}  // namespace k52::settings

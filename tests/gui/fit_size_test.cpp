// The size a field's text is drawn in, against made-up fonts: a table of
// advances per size stands for the measuring, so that each case says which
// sizes fit and which do not, whatever fonts this machine has.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/common/text_fit.h"

namespace k52::platform {
namespace {

// A made-up font: every character is `advance` wide, except the digits of
// `digits` (at their index: '0' first), which a size may make wider.
struct FakeSize {
  int advance;
  std::vector<int> digits;
};

int Advance(const FakeSize& size, char16_t c) {
  const std::size_t digit = static_cast<std::size_t>(c - u'0');
  return c >= u'0' && c <= u'9' && digit < size.digits.size() ? size.digits[digit] : size.advance;
}

// The text's width at `size` as a field measures it: its digits counted as
// the widest digit of that size.
int FieldWidth(const std::map<int, FakeSize>& font, int size, std::u16string_view text, std::vector<int>& asked) {
  asked.push_back(size);
  const FakeSize& s = font.at(size);
  const std::u16string widest = WithDigitsAs(text, WidestDigit([&](char16_t d) { return Advance(s, d); }));
  int width = 0;
  for (char16_t c : widest) width += Advance(s, c);
  return width;
}

struct SizeCase {
  const char* name;
  std::u16string text;
  int room;
  int chosen;
  std::vector<int> asked;  // the sizes measured, in order
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class FitSizeTest : public testing::TestWithParam<SizeCase> {};

// Sizes 12 down to 9: at 12 the digits are 7 pixels wide and '8' is 8; the
// colon is as wide as a plain letter.
const std::map<int, FakeSize> kFont = {
    {12, {6, {7, 7, 7, 7, 7, 7, 7, 7, 8, 7}}},
    {11, {5, {6, 6, 6, 6, 6, 6, 6, 6, 7, 6}}},
    {10, {5, {6, 6, 6, 6, 6, 6, 6, 6, 6, 6}}},
    {9, {4, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5}}},
};

TEST_P(FitSizeTest, TakesTheLargestSizeAtWhichTheWidestDigitsFit) {
  const SizeCase& c = GetParam();
  std::vector<int> asked;
  const int chosen =
      LargestFittingSize(12, 9, c.room, [&](int size) { return FieldWidth(kFont, size, c.text, asked); });
  EXPECT_EQ(chosen, c.chosen);
  EXPECT_EQ(asked, c.asked);
}

INSTANTIATE_TEST_SUITE_P(Fields, FitSizeTest,
                         testing::Values(
                             // "10:00:00" counts as "88:88:88": 6 x 8 + 2 x 6 = 60 at 12.
                             SizeCase{"FitsAtTheDialogsSize", u"10:00:00", 60, 12, {12}},
                             // 59 is a pixel short at 12; at 11 it is 6 x 7 + 2 x 5 = 52.
                             SizeCase{"OnePixelShortTakesOneStep", u"10:00:00", 59, 11, {12, 11}},
                             // At 10 every digit is 6: 6 x 6 + 2 x 5 = 46.
                             SizeCase{"NeedsTwoStepsDown", u"10:00:00", 50, 10, {12, 11, 10}},
                             // Nothing fits: the smallest size, which is not measured.
                             SizeCase{"NeverFitsStopsAtTheSmallest", u"10:00:00", 10, 9, {12, 11, 10}},
                             // The offset as "000" would fit at 12 (21), but counts as "888" (24).
                             SizeCase{"DigitsCountAsTheWidest", u"000", 21, 11, {12, 11}},
                             SizeCase{"LettersStayAsTheyAre", u"abc", 18, 12, {12}}),
                         [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST(WidestDigit, TheFirstOfTheWidestAndEveryDigitReplaced) {
  const std::vector<int> advances = {5, 5, 7, 5, 5, 5, 5, 7, 5, 5};  // '2' and '7' widest
  EXPECT_EQ(WidestDigit([&](char16_t d) { return advances[static_cast<std::size_t>(d - u'0')]; }), u'2');
  EXPECT_EQ(WidestDigit([](char16_t) { return 6; }), u'0');
  EXPECT_EQ(WithDigitsAs(u"-09:59 時刻 x", u'8'), u"-88:88 時刻 x");
  // Only the digits 0 to 9: the texts fitted are numbers and clock times.
  EXPECT_EQ(WithDigitsAs(u"/0:9;", u'4'), u"/4:4;");
}

}  // namespace
}  // namespace k52::platform

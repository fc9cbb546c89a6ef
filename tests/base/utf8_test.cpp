// UTF-16 to UTF-8, against byte sequences written out by hand from the
// Unicode tables: one case per length of encoding and per lone surrogate.

#include "base/utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace k52::base {
namespace {

// One conversion; a nullopt in expected means that ToUtf8 must refuse the text. The suite below
// makes what part of the test's name, so it has to be unique and made of letters, digits and
// underscores.
struct Utf8Case {
  const char* what;
  std::u16string text;
  std::optional<std::string> expected;
};

class ToUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

// Comparing the optionals keeps a refusal apart from an empty result: the empty case passes only
// with a string of no bytes.
TEST_P(ToUtf8Test, EncodesOrRefuses) { EXPECT_EQ(ToUtf8(GetParam().text), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Texts, ToUtf8Test,
                         ::testing::Values(Utf8Case{"empty", u"", std::string()},
                                           Utf8Case{"ascii_and_nul", std::u16string(u"A\0z", 3),
                                                    std::string("A\0z", 3)},
                                           Utf8Case{"two_bytes_at_both_ends", u"\u0080\u07FF", "\xC2\x80\xDF\xBF"},
                                           Utf8Case{"three_bytes_kana", u"ポ", "\xE3\x83\x9D"},
                                           Utf8Case{"three_bytes_below_and_above_the_surrogates", u"\uD7FF\uE000\uFFFF",
                                                    "\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF"},
                                           Utf8Case{"pair_to_four_bytes", u"\U0001F680", "\xF0\x9F\x9A\x80"},
                                           Utf8Case{"last_code_point", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
                                           Utf8Case{"high_surrogate_at_the_end", u"a\xD800", std::nullopt},
                                           Utf8Case{"high_surrogate_before_a_letter", u"\xDBFFz", std::nullopt},
                                           Utf8Case{"low_surrogate_first", u"\xDC00\xD800", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace k52::base

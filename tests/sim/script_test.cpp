/*
 * Runs driver scripts given as text and compares their status, output and error text with what is
 * expected. RunText feeds the text to RunScript through string streams, so the printed JSON is
 * checked without a file or a process. ScriptErrors takes one malformed script per parameter, and
 * the last test calls ParseInteger directly. The tests that run a script set the time zone to UTC
 * first, because the clock is printed as local time.
 */
#include "tools/sim/script.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/sim/run_script.h"
#include "tests/support/scoped_time_zone.h"

namespace k52::sim {
namespace {

// 1797595230 is 2026-12-18 12:00:30 UTC.
constexpr char kFillAtHalfPast[] = "time 1797595230\nfill\nprint\n";

TEST(Script, PrintsTheBoardsAsOneJsonLine) {
  K52_TIME_ZONE("UTC");
  const Outcome run = RunText(kFillAtHalfPast);
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.out.back(), '\n');
  EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "one line";
  const std::string board0 =
      R"({"clock":"12:00:30","boards":[[["12:00","シャーオック","ルーキー"],["12:00","ベネブ","軍曹"],)"
      R"(["12:00","ベネブ","ルーキー"],["12:00","バルチャー","ルーキー"],["12:00","ガルド","ルーキー"],)"
      R"(["12:00","ゲルニア","ルーキー"],["12:01","ガルド","ルーキー"],["12:01","ゲルニア","ルーキー"],)"
      R"(["12:05","ベネブ","軍曹"],["12:05","ベネブ","ルーキー"],["12:05","バルチャー","ルーキー"]],[)";
  // Just the start is compared; the brackets at its end show that board 0 holds exactly these
  // eleven rows before the next board opens.
  EXPECT_EQ(run.out.substr(0, board0.size()), board0);
  const std::string slots = R"("slots":[[1,2],[1,2],[5,2],[5,2],[5,2],[0,1],[5,2],[5,2],[5,2],[5,2],[0,1],[-2,0],)";
  EXPECT_NE(run.out.find(slots), std::string::npos) << run.out;
  EXPECT_TRUE(run.out.ends_with(",[0,1]]}\n")) << "slot 41, a 10-minute route, closes the line";
}

// One tick adds 100 ms and the offset adds whole seconds: 9 ticks leave 12:00:30 standing, the
// tenth makes 12:00:31, and offset 500 is 8 min 20 s, which gives 12:08:50.
TEST(Script, ClockIsWholeSecondsOfTheMillisecondsPlusTheOffset) {
  K52_TIME_ZONE("UTC");
  struct Case {
    std::string script, clock;
  };
  const Case cases[] = {
      {"print\n", "00:00:00"},
      {"time 1797595230\ntick 9\nprint\n", "12:00:30"},
      {"time 1797595230\ntick 10\nprint\n", "12:00:31"},
      {"time 1797595230\noffset 500\nprint\n", "12:08:50"},
      // Below zero the milliseconds round down: -0.1 s is second -1, which fails.
      {"time 0\noffset 0\n# comment\n\n   \ntime 0\ntick 0\nprint\n", "00:00:00"},
      {"time -1\nprint\n", ""},
      {"time 1\ntick 11\nprint\n", "00:00:02"},
  };
  for (const auto& c : cases) {
    const Outcome run = RunText(c.script);
    ASSERT_EQ(run.status, 0) << c.script << run.err;
    // The 10 is the length of the text before the clock and the 2 that of the quote and comma
    // after it, so an empty clock is checked too.
    EXPECT_EQ(run.out.substr(0, 10 + c.clock.size() + 2), "{\"clock\":\"" + c.clock + "\",") << c.script;
  }
}

TEST(Script, NegativeMillisecondsFloorToTheSecondBefore) {
  K52_TIME_ZONE("UTC");
  // At -0.5 s the clock reads second -1, which has no local time; cutting
  // toward zero would read second 0 and show 00:00:00.
  const Outcome run = RunText("time -1\ntick 5\nfill\nprint\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with(R"({"clock":"","boards":[[["00:00",)")) << run.out.substr(0, 60);
}

struct BadLine {
  std::string script;
  int line;
  std::string printedBefore;  // what stdout must hold already
};

class ScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptErrors, StopWithTheLineNumberAndStatusTwo) {
  K52_TIME_ZONE("UTC");
  const BadLine& c = GetParam();
  const Outcome run = RunText(c.script);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("line " + std::to_string(c.line) + ":"), std::string::npos) << run.err;
  EXPECT_EQ(run.out.substr(0, c.printedBefore.size()), c.printedBefore);
  // An empty printedBefore matches any output in the check above, so this count is what shows that
  // nothing was printed.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), c.printedBefore.empty() ? 0 : 1);
}

// Several numbers lie one past a limit, such as offset 501 and time 1000000000001. The case with a
// NUL gives its length, 8, because a string made from the bare literal would stop at the NUL and
// leave a valid "time 5".
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptErrors,
    ::testing::Values(BadLine{"jump\n", 1, ""}, BadLine{"print\nfill now\n", 2, "{\"clock\":\"00:00:00\""},
                      BadLine{"offset 501\n", 1, ""}, BadLine{"offset -1\n", 1, ""}, BadLine{"offset\n", 1, ""},
                      BadLine{"offset 5 6\n", 1, ""}, BadLine{"time 1000000000001\n", 1, ""},
                      BadLine{"time -1000000000001\n", 1, ""}, BadLine{"time 99999999999999999999999\n", 1, ""},
                      BadLine{"time +5\n", 1, ""}, BadLine{"time 0x10\n", 1, ""}, BadLine{"time 12.5\n", 1, ""},
                      BadLine{"time -\n", 1, ""}, BadLine{"tick -1\n", 1, ""}, BadLine{"tick 1000000001\n", 1, ""},
                      BadLine{"tick 1 2\n", 1, ""}, BadLine{"# ok\n\nTIME 5\n", 3, ""},
                      BadLine{std::string("time 5\0\n", 8), 1, ""}, BadLine{std::string(100000, 'x') + "\n", 1, ""},
                      BadLine{"print\nprint extra\n", 2, "{\"clock\":\"00:00:00\""}));

// The final print has no line break after it and must still run, or there would be no output to
// check.
TEST(Script, AcceptsTheLimitsAndCarriageReturns) {
  K52_TIME_ZONE("UTC");
  const Outcome run = RunText("time -1000000000000\r\ntime 1000000000000\noffset 500\noffset 0\ntick 0\nfill\nprint");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.front(), '{');
}

// Leading zeros do not mean octal, and -0 counts as 0. INT64_MIN has no positive counterpart in 64
// bits, and one past INT64_MAX must be refused, not wrapped.
TEST(ParseInteger, OnlySignAndDigitsWithinTheRange) {
  EXPECT_EQ(ParseInteger("500", 0, 500), 500);
  EXPECT_EQ(ParseInteger("-0", 0, 500), 0);
  EXPECT_EQ(ParseInteger("007", 0, 500), 7);
  EXPECT_EQ(ParseInteger("-9223372036854775808", INT64_MIN, 0), INT64_MIN);
  EXPECT_FALSE(ParseInteger("9223372036854775808", 0, INT64_MAX));
  EXPECT_FALSE(ParseInteger("", 0, 5));
  EXPECT_FALSE(ParseInteger(" 5", 0, 5));
  EXPECT_FALSE(ParseInteger("5 ", 0, 5));
  EXPECT_FALSE(ParseInteger("--5", -10, 5));
}

}  // namespace
}  // namespace k52::sim

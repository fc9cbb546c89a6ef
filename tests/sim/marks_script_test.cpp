// The driver's marks: mark, unmark and lead, and the key they add to the
// printed line. A script that uses none of them prints what it always did.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/sim/run_script.h"
#include "tests/support/scoped_time_zone.h"
#include "tools/sim/script.h"

namespace k52::sim {
namespace {

// 1797595510 is 2026-12-18 12:05:10 UTC. A second later board 0's row 8 is
// 12:10 to ベネブ (ルーキー), slot 3, and board 2's row 0 is 12:06 to ポイーン.
constexpr char kStart[] = "time 1797595510\nfill\ntick 10\n";

std::string MarksKey(const std::string& line) {
  const auto at = line.find(",\"marks\":");
  return at == std::string::npos ? std::string() : line.substr(at, line.size() - at - 2);
}

TEST(MarksScript, TheKeyComesOnlyOnceAMarksCommandWasUsed) {
  K52_TIME_ZONE("UTC");
  const Outcome plain = RunText(std::string(kStart) + "print\n");
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out.find("marks"), std::string::npos);
  // The line before the first marks command is today's; the one after is
  // the same line with the key added last.
  const Outcome used = RunText(std::string(kStart) + "print\nlead 60\nprint\n");
  ASSERT_EQ(used.status, 0) << used.err;
  const std::string first = used.out.substr(0, used.out.find('\n') + 1);
  const std::string second = used.out.substr(first.size());
  EXPECT_EQ(first, plain.out);
  const std::string key = ",\"marks\":{\"lead\":60,\"marked\":[],\"alerts\":[]}";
  EXPECT_EQ(second, plain.out.substr(0, plain.out.size() - 2) + key + "}\n");
}

struct MarksCase {
  const char* name;
  std::string script;             // after kStart
  std::vector<std::string> keys;  // the marks key of each printed line
};

void PrintTo(const MarksCase& c, std::ostream* os) { *os << c.name; }

class MarksScriptCases : public testing::TestWithParam<MarksCase> {};

TEST_P(MarksScriptCases, PrintTheMarkedDeparturesAndTheAlertsSinceTheLastPrint) {
  K52_TIME_ZONE("UTC");
  const MarksCase& c = GetParam();
  const Outcome run = RunText(kStart + c.script);
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  std::vector<std::string> keys;
  for (std::string line; std::getline(lines, line);) keys.push_back(MarksKey(line + "\n"));
  EXPECT_EQ(keys, c.keys);
}

const std::string kAlert60 =
    R"j([0,3,"12:10",60,"ポインドラ宇宙港 12:10 発 ベネブ行き","あと 60 秒 (制限: ルーキー)"])j";

INSTANTIATE_TEST_SUITE_P(
    Cases, MarksScriptCases,
    testing::Values(
        MarksCase{"MarkedNotYetDue",
                  "mark 0 8\nprint\n",
                  {R"j(,"marks":{"lead":60,"marked":[[0,3,"12:10",1797595800,false]],"alerts":[]})j"}},
        // The 2291st tick on runs at 12:09:00, one minute before.
        MarksCase{"AlertAtTheLead",
                  "mark 0 8\ntick 2291\nprint\n",
                  {R"j(,"marks":{"lead":60,"marked":[[0,3,"12:10",1797595800,true]],"alerts":[)j" + kAlert60 + "]}"}},
        MarksCase{"OneTickEarlyNothingYet",
                  "mark 0 8\ntick 2290\nprint\n",
                  {R"j(,"marks":{"lead":60,"marked":[[0,3,"12:10",1797595800,false]],"alerts":[]})j"}},
        MarksCase{"MarkedLateAtOnceAndTakenByThePrint",
                  "lead 300\nmark 2 0\nprint\nprint\n",
                  {R"j(,"marks":{"lead":300,"marked":[[2,12,"12:06",1797595560,true]],"alerts":[[2,12,"12:06",49,)j"
                   R"j("ソロネッツ宇宙港 12:06 発 ポイーン行き","あと 49 秒 (制限: ルーキー)"]]})j",
                   R"j(,"marks":{"lead":300,"marked":[[2,12,"12:06",1797595560,true]],"alerts":[]})j"}},
        MarksCase{"UnmarkedBeforeItsAlert",
                  "mark 0 8\nunmark 0 8\ntick 2291\nprint\n",
                  {R"j(,"marks":{"lead":60,"marked":[],"alerts":[]})j"}},
        MarksCase{"MarkingTwiceKeepsOne",
                  "mark 0 8\nmark 0 8\nunmark 0 0\nprint\n",
                  {R"j(,"marks":{"lead":60,"marked":[[0,3,"12:10",1797595800,false]],"alerts":[]})j"}},
        // At 12:10 the row is pruned, and the mark goes with it.
        MarksCase{"GoneWithItsRow",
                  "mark 0 8\ntick 2900\nprint\n",
                  {R"j(,"marks":{"lead":60,"marked":[],"alerts":[)j" + kAlert60 + "]}"}}),
    [](const testing::TestParamInfo<MarksCase>& info) { return std::string(info.param.name); });

TEST(MarksScript, MalformedMarksLinesStopWithStatusTwo) {
  K52_TIME_ZONE("UTC");
  const std::pair<std::string, std::string> cases[] = {
      {"mark 7 0\n", "usage: mark BOARD ROW"}, {"mark 0\n", "usage: mark BOARD ROW"},
      {"unmark 0 -1\n", "usage: unmark"},      {"mark 0 99\n", "board 0 has no row 99"},
      {"lead 601\n", "usage: lead SECONDS"},   {"lead -1\n", "usage: lead SECONDS"},
      {"lead\n", "usage: lead SECONDS"},       {"mark 0 1 2\n", "usage: mark"},
  };
  for (const auto& [line, why] : cases) {
    const Outcome run = RunText(kStart + line);
    EXPECT_EQ(run.status, 2) << line;
    EXPECT_NE(run.err.find("line 4: "), std::string::npos) << line << run.err;
    EXPECT_NE(run.err.find(why), std::string::npos) << line << run.err;
  }
}

}  // namespace
}  // namespace k52::sim

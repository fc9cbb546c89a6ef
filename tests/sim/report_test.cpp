#include "tools/sim/report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scoped_time_zone.h"

namespace k52::sim {
namespace {

// The boards stand in their order under the planet and the spaceport that
// the window's group boxes and labels name.
TEST(Table, HeadsEachBoardWithItsPlanetAndSpaceport) {
  K52_TIME_ZONE("UTC");
  EngineHarness engine(test::LocalTimeValue(2026, 12, 18, 12, 0, 30));
  std::ostringstream out;
  WriteTable(engine, 0, out);
  std::vector<std::string> headings;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);)
    if (line.find(" / ") != std::string::npos) headings.push_back(line);
  const std::vector<std::string> expected = {
      "ポイーン / ポインドラ宇宙港", "ポイーン / ポンジャバ宇宙港", "ゲルニア / ソロネッツ宇宙港",
      "ゲルニア / アクリル宇宙港",   "ガルド / クロゴケ宇宙港",     "デゴ / ルボノス宇宙港",
      "ベネブ / ヤースル宇宙港",
  };
  EXPECT_EQ(headings, expected);
}

}  // namespace
}  // namespace k52::sim

// The X session the real-window tests run in: what its helpers are given,
// that sessions side by side keep apart, and that a key sent in it leaves
// the window manager's key bindings in place.

#include "tests/support/x_session.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <sstream>

namespace k52::test {
namespace {

TEST(XSessionTest, AHelperGetsTheSessionsEnvironmentAndNothingOfTheRunners) {
  setenv("K52_RUNNER_ONLY", "leaked", 1);
  setenv("LC_ALL", "ja_JP.eucJP", 1);
  XSession x;
  unsetenv("K52_RUNNER_ONLY");
  unsetenv("LC_ALL");
  ASSERT_EQ(x.Failure(), "");
  const RunResult env = x.Tool({"env"});
  ASSERT_EQ(env.failure, "");
  std::string want;
  for (const auto& [name, value] : x.Env()) want += name + "=" + value + "\n";
  EXPECT_EQ(env.output, want);
  EXPECT_EQ(x.Env().at("LC_ALL"), "C.UTF-8");
  EXPECT_EQ(x.Env().at("DISPLAY").front(), ':');
}

TEST(XSessionTest, SessionsSideBySideEachGetADisplayOfTheirOwn) {
  XSession first;
  XSession second;
  ASSERT_EQ(first.Failure(), "");
  ASSERT_EQ(second.Failure(), "");
  EXPECT_NE(first.Env().at("DISPLAY"), second.Env().at("DISPLAY"));
  // Each display answers with its own window manager.
  for (XSession* x : {&first, &second}) EXPECT_EQ(x->Tool({"wmctrl", "-m"}).failure, "");
}

TEST(XSessionTest, AKeySentInTheSessionLeavesTheKeyboardMapAndSoTheWindowManagersBindingsAlone) {
  XSession x;
  ASSERT_EQ(x.Failure(), "");
  const int before = x.Display().KeyboardMapChanges();
  ASSERT_EQ(x.Tool({"xdotool", "key", "alt+F4"}).failure, "");
  EXPECT_EQ(x.Display().KeyboardMapChanges(), before) << "openbox would bind its keys again";
}

}  // namespace
}  // namespace k52::test

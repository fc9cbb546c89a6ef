// The Wayland compositor the real-window tests run under: ready for a
// client with its shell once it is constructed, kept apart from a session
// beside it, and gone with the object.

#include "tests/support/weston_session.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace k52::test {
namespace {

TEST(WestonSessionTest, AClientFindsTheShellAtOnceAndNothingOnceItIsGone) {
  std::optional<Environment> env;
  {
    const WestonSession weston;
    ASSERT_EQ(weston.Failure(), "");
    env = weston.Env();
    const auto runtime = std::filesystem::status(env->at("XDG_RUNTIME_DIR")).permissions();
    EXPECT_EQ(runtime & std::filesystem::perms::all, std::filesystem::perms::owner_all);
    const RunResult info = test::Run({"weston-info"}, *env);
    ASSERT_EQ(info.failure, "") << info.output;
    EXPECT_NE(info.output.find("xdg_wm_base"), std::string::npos) << info.output;
  }
  EXPECT_NE(test::Run({"weston-info"}, *env).status, std::optional<int>(0)) << "the compositor has ended";
}

TEST(WestonSessionTest, SessionsSideBySideEachHaveARuntimeFolderOfTheirOwn) {
  const WestonSession first;
  ASSERT_EQ(first.Failure(), "");
  const WestonSession second;
  ASSERT_EQ(second.Failure(), "");
  EXPECT_NE(first.Env().at("XDG_RUNTIME_DIR"), second.Env().at("XDG_RUNTIME_DIR"));
  for (const WestonSession* weston : {&first, &second})
    EXPECT_EQ(test::Run({"weston-info"}, weston->Env()).failure, "") << weston->Log();
}

}  // namespace
}  // namespace k52::test

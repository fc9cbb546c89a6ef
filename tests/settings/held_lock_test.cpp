// A lock on the folder that someone else holds and does not let go (anyone
// who may read the folder can take it): the three writes of a save wait
// about two seconds together, not each, and still store their values.
// The bounds are generous: only the wait of one write against three counts.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>

#include <chrono>
#include <string>

#include "base/unique_fd.h"
#include "settings/profile.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace k52::settings {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// How long `writes` take, in milliseconds.
template <typename Writes>
long long MillisecondsOf(Writes writes) {
  const steady_clock::time_point start = steady_clock::now();
  writes();
  return std::chrono::duration_cast<milliseconds>(steady_clock::now() - start).count();
}

TEST(HeldLockTest, ASaveWaitsOnceForALockHeldElsewhere) {
  test::TempFolder dir;
  const auto path = dir / "K52Shattle.ini";
  test::WriteBytes(path, "[SETTING]\nSPINPOS=1\nPOSX=2\nPOSY=3\n");
  const base::UniqueFd holder(::open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  ASSERT_EQ(::flock(holder.Get(), LOCK_EX | LOCK_NB), 0);
  Profile profile(path);

  const long long save = MillisecondsOf([&] {
    EXPECT_TRUE(profile.WriteProfileInt(u"SETTING", u"SPINPOS", 4));
    EXPECT_TRUE(profile.WriteProfileInt(u"SETTING", u"POSX", 5));
    EXPECT_TRUE(profile.WriteProfileInt(u"SETTING", u"POSY", 6));
  });
  ::testing::Test::RecordProperty("save_with_held_lock_ms", std::to_string(save));
  EXPECT_GE(save, 1000) << "the first write waits for the lock";
  EXPECT_LT(save, 5000) << "each write waited on its own";
  EXPECT_EQ(test::ReadBytes(path), "[SETTING]\nSPINPOS=4\nPOSX=5\nPOSY=6\n");

  // Once a write gets the lock again, the next one waits for a holder again.
  ASSERT_EQ(::flock(holder.Get(), LOCK_UN), 0);
  EXPECT_TRUE(profile.WriteProfileInt(u"SETTING", u"POSX", 7));
  ASSERT_EQ(::flock(holder.Get(), LOCK_EX | LOCK_NB), 0);
  const long long next = MillisecondsOf([&] { EXPECT_TRUE(profile.WriteProfileInt(u"SETTING", u"POSY", 8)); });
  EXPECT_GE(next, 1000) << "the wait was not given back";
  EXPECT_EQ(test::ReadBytes(path), "[SETTING]\nSPINPOS=4\nPOSX=7\nPOSY=8\n");
}

}  // namespace
}  // namespace k52::settings

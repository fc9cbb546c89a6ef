// A write killed between its steps: the file it leaves reads as the old
// values or the new ones, with nothing but blanks after the text, and the
// next write leaves the folder holding the settings file alone.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "settings/atomic_write.h"
#include "settings/profile.h"
#include "tests/settings/child_process.h"
#include "tests/settings/leftover_names.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace k52::settings {
namespace {

namespace fs = std::filesystem;
using test::ListFolder;
using test::ReadBytes;
using test::WriteBytes;

WriteStep g_killAt;

void KillAtStep(WriteStep step) {
  if (step == g_killAt) ::raise(SIGKILL);
}

// `bytes` is `text` followed by nothing but blanks.
bool IsTextThenBlanks(const std::string& bytes, const std::string& text) {
  return bytes.starts_with(text) && bytes.find_first_not_of(' ', text.size()) == std::string::npos;
}

using testing::IsTemporaryOfOurs;

struct KillCase {
  const char* name;
  // Where the folder allows the writer no new file, the file is rewritten in place.
  bool inPlace;
  const char* before;
  std::int32_t posx;
  WriteStep killAt;
  // What the file holds after the kill, up to blanks at its end, and the
  // POSX that it reads as.
  const char* left;
  std::int32_t leftPosx;
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

// A folder "box" holding the settings file `before`, for a writer that may
// replace it, or (`inPlace`) may only rewrite it in place.
class WriterBox {
 public:
  void Prepare(const std::string& before, bool inPlace) {
    m_bInPlace = inPlace;
    ASSERT_EQ(::chmod(m_dir.Path().c_str(), 0755), 0);
    fs::create_directory(m_box);
    WriteBytes(m_path, before);
    if (!inPlace) return;
    // The folder stays root's, the file becomes the writer's; without root
    // the writer's own folder is made read-only.
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(m_path.c_str(), testing::kUnprivilegedId, testing::kUnprivilegedId), 0);
    } else {
      ASSERT_EQ(::chmod(m_box.c_str(), 0555), 0);
    }
  }

  // Runs `body` in a child that becomes the writer: unprivileged where the
  // write must be in place. True when the child was killed.
  bool AsWriter(const std::function<void()>& body) {
    return testing::KilledInChild([&] {
      if (m_bInPlace && !testing::BecomeUnprivileged(m_box).empty()) ::_exit(1);
      body();
    });
  }

  test::TempFolder m_dir;
  const fs::path m_box = m_dir / "box";
  const fs::path m_path = m_box / "K52Shattle.ini";
  bool m_bInPlace = false;
};

class KilledWriteTest : public ::testing::TestWithParam<KillCase>, protected WriterBox {
 protected:
  void SetUp() override { Prepare(GetParam().before, GetParam().inPlace); }
};

TEST_P(KilledWriteTest, LeavesOldOrNewValuesAndTheNextWriteCleansUp) {
  const KillCase& c = GetParam();
  ASSERT_TRUE(AsWriter([&] {
    g_killAt = c.killAt;
    SetWriteStepHook(KillAtStep);
    Profile(m_path).WriteProfileInt(u"SETTING", u"POSX", c.posx);
  })) << "the write did not reach the step";

  const std::string left = ReadBytes(m_path);
  EXPECT_TRUE(IsTextThenBlanks(left, c.left)) << left;
  const std::vector<std::string> listing = ListFolder(m_box);
  if (c.inPlace) {
    EXPECT_EQ(listing, std::vector<std::string>{"K52Shattle.ini"});
  } else {
    ASSERT_EQ(listing.size(), 2u);
    EXPECT_TRUE(IsTemporaryOfOurs(listing[0])) << listing[0] << ": the new file is left behind";
  }
  EXPECT_EQ(Profile(m_path).GetProfileInt(u"SETTING", u"POSX", -1), c.leftPosx);

  // The next run's write, whole this time.
  EXPECT_FALSE(AsWriter([&] {
    if (!Profile(m_path).WriteProfileInt(u"SETTING", u"POSY", 99)) ::raise(SIGKILL);
  })) << "the next write failed";
  EXPECT_EQ(ListFolder(m_box), std::vector<std::string>{"K52Shattle.ini"});
  const Profile after(m_path);
  EXPECT_EQ(after.GetProfileInt(u"SETTING", u"POSX", -1), c.leftPosx);
  EXPECT_EQ(after.GetProfileInt(u"SETTING", u"POSY", -1), 99);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, KilledWriteTest,
    ::testing::Values(KillCase{"NewFileWrittenNotRenamed", false, "[SETTING]\nSPINPOS=5\nPOSX=10\nPOSY=20\n", 123456,
                               WriteStep::kTemporaryWritten, "[SETTING]\nSPINPOS=5\nPOSX=10\nPOSY=20\n", 10},
                      KillCase{"InPlaceGrownNotWritten", true, "[SETTING]\nPOSX=10\n", -2147483647 - 1,
                               WriteStep::kInPlaceGrown, "[SETTING]\nPOSX=10\n", 10},
                      KillCase{"InPlaceLongerWritten", true, "[SETTING]\nPOSX=1\nPOSY=2\n", -32769,
                               WriteStep::kInPlaceWritten, "[SETTING]\nPOSX=-32769\nPOSY=2\n", -32769},
                      KillCase{"InPlaceShorterWrittenNotCut", true, "[SETTING]\nSPINPOS=5\nPOSX=-2000\nPOSY=20\n", 7,
                               WriteStep::kInPlaceWritten, "[SETTING]\nSPINPOS=5\nPOSX=7\nPOSY=20\n", 7},
                      // The old tail would run on from the new value's last digit.
                      KillCase{"InPlaceShorterLastLineWithoutBreak", true, "[SETTING]\nPOSX=123", 45,
                               WriteStep::kInPlaceWritten, "[SETTING]\nPOSX=45", 45}),
    [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

// The three writes of a close, killed at each step that they reach: the file
// holds the values of before the close or those of after it, never some of
// each (POSX new and POSY old would open the window at a place it never had).
struct CloseKillCase {
  const char* name;
  bool inPlace;
  // Killed at the n-th step reached, counting from 1 across the close.
  int killAtStep;
};

void PrintTo(const CloseKillCase& c, std::ostream* os) { *os << c.name; }

class KilledCloseTest : public ::testing::TestWithParam<CloseKillCase>, protected WriterBox {};

int g_stepsLeft;

void KillAtNthStep(WriteStep) {
  if (--g_stepsLeft == 0) ::raise(SIGKILL);
}

TEST_P(KilledCloseTest, LeavesAllOldValuesOrAllNewOnes) {
  const CloseKillCase& c = GetParam();
  // The new values are longer than the old, so that the in-place way grows
  // the file first.
  Prepare("[SETTING]\nSPINPOS=5\nPOSX=10\nPOSY=20\n", c.inPlace);
  const bool killed = AsWriter([&] {
    g_stepsLeft = c.killAtStep;
    SetWriteStepHook(KillAtNthStep);
    Profile profile(m_path);
    const Profile::Batch close(profile);
    profile.WriteProfileInt(u"SETTING", u"SPINPOS", 500);
    profile.WriteProfileInt(u"SETTING", u"POSX", -1280);
    profile.WriteProfileInt(u"SETTING", u"POSY", 1024);
  });

  const Profile after(m_path);
  const std::vector<std::int32_t> values = {after.GetProfileInt(u"SETTING", u"SPINPOS", -1),
                                            after.GetProfileInt(u"SETTING", u"POSX", -1),
                                            after.GetProfileInt(u"SETTING", u"POSY", -1)};
  const std::vector<std::int32_t> before = {5, 10, 20}, written = {500, -1280, 1024};
  EXPECT_TRUE(values == before || values == written) << "a mixture after a kill at step " << c.killAtStep << ": "
                                                     << values[0] << ", " << values[1] << ", " << values[2];
  if (!killed) {
    EXPECT_EQ(values, written);
    // A normal close leaves the bytes that three writes one by one would.
    EXPECT_EQ(ReadBytes(m_path), "[SETTING]\nSPINPOS=500\nPOSX=-1280\nPOSY=1024\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, KilledCloseTest,
                         ::testing::Values(CloseKillCase{"ReplacedKilledAtTheFirstStep", false, 1},
                                           CloseKillCase{"ReplacedKilledAtTheSecondStep", false, 2},
                                           CloseKillCase{"ReplacedKilledAtTheThirdStep", false, 3},
                                           CloseKillCase{"InPlaceKilledAtTheFirstStep", true, 1},
                                           CloseKillCase{"InPlaceKilledAtTheSecondStep", true, 2},
                                           CloseKillCase{"InPlaceKilledAtTheThirdStep", true, 3},
                                           CloseKillCase{"InPlaceKilledAtTheFourthStep", true, 4}),
                         [](const ::testing::TestParamInfo<CloseKillCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace k52::settings

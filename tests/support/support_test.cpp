// The shared test support: what each piece promises, and that a failure
// carries its cause.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/scoped_time_zone.h"
#include "tests/support/temp_folder.h"

namespace k52::test {
namespace {

namespace fs = std::filesystem;

// Keeps an unset variable (nullopt) apart from one set to an empty string, so that a test can
// restore or compare either state.
std::optional<std::string> Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

// The message of what `body` throws; empty when it throws nothing.
template <class Body>
std::string Thrown(Body body) {
  // Only exceptions derived from std::exception are turned into text; anything else passes through
  // and fails the test.
  try {
    body();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

TEST(TempFolder, EachIsFreshPrivateAndGoesWithEverythingInIt) {
  fs::path kept;
  {
    // Both live at the same time with the same prefix, so only the random suffix can keep their
    // paths apart.
    TempFolder first("k52-support"), second("k52-support");
    EXPECT_NE(first.Path(), second.Path());
    EXPECT_TRUE(fs::is_directory(first.Path()));
    EXPECT_TRUE(fs::is_empty(first.Path()));
    // Windows' temporary folder comes with a separator at its end.
    EXPECT_EQ((first.Path().parent_path() / "").lexically_normal(),
              (fs::temp_directory_path() / "").lexically_normal());
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // check.
    EXPECT_EQ(first.Path().filename().string().rfind("k52-support-", 0), 0u) << first.Path();
#ifndef _WIN32
    EXPECT_EQ(fs::status(first.Path()).permissions(), fs::perms::owner_all);
#endif
    // A read-only folder with a file in it, as the settings tests leave.
    fs::create_directories(first / "locked" / "inner");
    // The file is written before the modes are tightened, because afterwards the folder could not
    // be entered.
    WriteBytes(first / "locked" / "inner" / "file", "x");
    // The outer folder keeps its execute bit, without which the next call could not reach the
    // inner one.
    fs::permissions(first / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(first / "locked" / "inner", fs::perms::none);
    // The path is copied out, since the object is gone when the removal is checked.
    kept = first.Path();
  }
  EXPECT_FALSE(fs::exists(kept));
}

TEST(TempFolder, SettingsFileLivesInTheFolder) {
  TempFolder folder;
  EXPECT_EQ(folder.SettingsFile(), folder.Path() / "K52Shattle.ini");
  folder.Write("[SETTING]\nSPINPOS=3\n");
  EXPECT_EQ(ReadBytes(folder.SettingsFile()), "[SETTING]\nSPINPOS=3\n");
}

#ifndef _WIN32
// Points TMPDIR at a plain file, so that looking up the temporary folder fails inside the
// constructor.
TEST(TempFolder, NoTemporaryFolderIsReportedWithItsCause) {
  // Made first, while TMPDIR still leads to a usable folder.
  TempFolder outer;
  WriteBytes(outer / "plain", "");
  const std::optional<std::string> old = Env("TMPDIR");
  ASSERT_EQ(::setenv("TMPDIR", (outer / "plain").c_str(), 1), 0);
  // Thrown catches the error, so control reaches the lines that restore TMPDIR; the check on the
  // message waits until after them.
  const std::string why = Thrown([] { TempFolder inner; });
  if (old)
    ::setenv("TMPDIR", old->c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  EXPECT_NE(why.find("Not a directory"), std::string::npos) << why;
}
#endif

TEST(Files, BytesGoAndComeBackExactly) {
  TempFolder folder;
  // The explicit length of 7 keeps the NUL and what follows it: a, CR, LF, b, NUL, c and 0xff.
  // Without it the string would end after b.
  const std::string bytes("a\r\nb\0c\xff", 7);
  WriteBytes(folder / "f", bytes);
  EXPECT_EQ(ReadBytes(folder / "f"), bytes);
  EXPECT_EQ(ReadByteVector(folder / "f"), std::vector<unsigned char>(bytes.begin(), bytes.end()));
  // Shorter than the first text, so any bytes left over from that would show.
  WriteBytes(folder / "f", "short");
  EXPECT_EQ(ReadBytes(folder / "f"), "short") << "a write replaces the whole file";
  EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{"f"});
}

TEST(Files, LinesLoseTheirBreaksAndAMissingFileHasNone) {
  TempFolder folder;
  // The cases fix the edges: a final break adds no empty line, a blank line in the middle is kept,
  // and CR LF counts as one break.
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"a\r\nb\n", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
  };
  for (const Case& c : cases) {
    WriteBytes(folder / "t", c.text);
    EXPECT_EQ(FileLines(folder / "t"), c.lines) << c.text;
  }
  EXPECT_EQ(FileLines(folder / "missing"), std::vector<std::string>{});
}

TEST(Files, FailuresNameThePathAndTheCause) {
  TempFolder folder;
  // std::function lets lambdas of different types share one array; they refer to `folder`, which
  // outlives them.
  struct Case {
    const char* what;
    std::function<void()> body;
    std::string cause;
  } cases[] = {
      {"read missing", [&] { ReadBytes(folder / "missing"); }, "No such file or directory"},
      {"write into missing folder", [&] { WriteBytes(folder / "none" / "f", "x"); }, "No such file or directory"},
      {"list missing", [&] { ListFolder(folder / "none"); }, "No such file or directory"},
  };
  for (const Case& c : cases) {
    const std::string why = Thrown(c.body);
    // Only the folder's part of the path is looked for, which all three cases have in common.
    EXPECT_NE(why.find(folder.Path().string()), std::string::npos) << c.what << ": " << why;
    EXPECT_NE(why.find(c.cause), std::string::npos) << c.what << ": " << why;
  }
}

#ifdef _WIN32
// Windows' zone is fixed when the process starts; the run's own zone is the
// only one a test can be in.
TEST(ScopedTimeZone, OnlyTheRunsOwnZoneIsActive) {
  const std::optional<std::string> run = Env("TZ");
  // Stops the test here when TZ is unset, as the next line dereferences it.
  ASSERT_TRUE(run) << "each Windows run is given its zone";
  EXPECT_TRUE(ScopedTimeZone(run->c_str()).Active());
  // Active only compares the name with TZ, so an unknown zone yields false and no exception.
  EXPECT_FALSE(ScopedTimeZone("Nowhere/Atlantis").Active());
}
#else
// Nests two zones to show that each destructor restores the zone it found, not the one at the
// start of the process.
TEST(ScopedTimeZone, SetsTheZoneAndPutsBackWhatWasThere) {
  const std::optional<std::string> before = Env("TZ");
  {
    ScopedTimeZone tokyo("Asia/Tokyo");
    EXPECT_EQ(Env("TZ"), "Asia/Tokyo");
    // 09:00 in Tokyo is 00:00 UTC, the start of the epoch, hence 0.
    EXPECT_EQ(LocalTimeValue(1970, 1, 1, 9, 0, 0), 0) << "Tokyo is nine hours ahead";
    {
      ScopedTimeZone utc("UTC");
      // The same clock time read as UTC lies 9 * 3600 = 32400 seconds after the epoch.
      EXPECT_EQ(LocalTimeValue(1970, 1, 1, 9, 0, 0), 9 * 3600);
    }
    EXPECT_EQ(Env("TZ"), "Asia/Tokyo");
    EXPECT_EQ(LocalTimeValue(1970, 1, 1, 9, 0, 0), 0) << "the C library rereads the zone";
  }
  // Comparing optionals also covers a TZ that was unset before: it must be unset again, not empty.
  EXPECT_EQ(Env("TZ"), before);
}

TEST(ScopedTimeZone, FailuresNameTheirCause) {
  const std::optional<std::string> before = Env("TZ");
  // Without its rules the C library would quietly run in UTC.
  const std::string why = Thrown([] { ScopedTimeZone zone("Nowhere/Atlantis"); });
  EXPECT_NE(why.find("Nowhere/Atlantis"), std::string::npos) << why;
  EXPECT_NE(why.find("tzdata"), std::string::npos) << why;
  // The constructor looks for the rules before it touches TZ, so a throw at that point leaves
  // nothing to restore.
  EXPECT_EQ(Env("TZ"), before) << "a refused zone changes nothing";
  // A zone with a spring change is needed: on that date its clock goes from 02:00 straight to
  // 03:00.
  ScopedTimeZone berlin("Europe/Berlin");
  // 02:30 does not exist on the spring change.
  const std::string skipped = Thrown([] { LocalTimeValue(2026, 3, 29, 2, 30, 0); });
  // The message prints the numbers without padding, hence 2:30:0.
  EXPECT_NE(skipped.find("2026-3-29 2:30:0"), std::string::npos) << skipped;
}

#endif

}  // namespace
}  // namespace k52::test

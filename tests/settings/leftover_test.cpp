// What a write's clean-up takes for the leftovers of killed writes, the same
// rule on both systems: regular files with a temporary name of ours,
// belonging to this user or to the settings file's owner, that no writer
// still holds.

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "settings/profile.h"
#include "tests/settings/leftover_names.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"
#ifdef _WIN32
#include "base/unique_handle_win32.h"
#else
#include "base/unique_fd.h"
#include "tests/settings/child_process.h"
#endif

namespace k52::settings {
namespace {

namespace fs = std::filesystem;
using test::ListFolder;
using test::ReadBytes;
using test::WriteBytes;

// Holds `path` as a writer at work holds its temporary file: on Windows open
// without sharing, on POSIX under its lock. Let go when the result goes.
std::shared_ptr<void> HoldAsAWriter(const fs::path& path) {
#ifdef _WIN32
  auto held = std::make_shared<base::UniqueHandle>(
      ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  EXPECT_TRUE(held->Valid());
#else
  auto held = std::make_shared<base::UniqueFd>(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  EXPECT_TRUE(held->Valid());
  EXPECT_EQ(::flock(held->Get(), LOCK_EX | LOCK_NB), 0);
#endif
  return held;
}

TEST(KilledWriteLeftovers, OnlyNewFilesOfOursAreRemoved) {
  test::TempFolder dir;
  const fs::path path = dir / "K52Shattle.ini";
  WriteBytes(path, "[SETTING]\nPOSX=1\n");
  std::vector<std::string> kept = testing::PlantLeftoverNames(dir.Path());
  kept.push_back("K52Shattle.ini");
#ifndef _WIN32
  // A link with a name of ours is not a file of ours.
  fs::create_symlink(path, dir / ".K52Shattle.ini.1234abcd");
  kept.push_back(".K52Shattle.ini.1234abcd");
  if (::geteuid() == 0) {
    // Nor is a file of another user.
    WriteBytes(dir / ".K52Shattle.ini.5678abcd", "x");
    ASSERT_EQ(::chown((dir / ".K52Shattle.ini.5678abcd").c_str(), testing::kUnprivilegedId, testing::kUnprivilegedId),
              0);
    kept.push_back(".K52Shattle.ini.5678abcd");
  }
#endif
  std::sort(kept.begin(), kept.end());

  EXPECT_TRUE(Profile(path).WriteProfileInt(u"SETTING", u"POSX", 3));

  EXPECT_EQ(ListFolder(dir.Path()), kept);
  EXPECT_EQ(ReadBytes(path), "[SETTING]\nPOSX=3\n");
}

// A temporary file that another writer still holds, between creating and
// moving it, is that writer's work in progress: removing it would make its
// write fail. Once the writer lets go, it is a leftover like any other.
TEST(KilledWriteLeftovers, AFileAWriterStillHoldsIsKept) {
  test::TempFolder dir;
  const fs::path path = dir / "K52Shattle.ini";
  WriteBytes(path, "[SETTING]\nPOSX=1\n");
  const fs::path busy = dir / ".K52Shattle.ini.0badcafe";
  WriteBytes(busy, "[SETTING]\nPOSX=2\n");
  std::shared_ptr<void> writer = HoldAsAWriter(busy);

  EXPECT_TRUE(Profile(path).WriteProfileInt(u"SETTING", u"POSX", 3));
  EXPECT_EQ(ListFolder(dir.Path()), (std::vector<std::string>{".K52Shattle.ini.0badcafe", "K52Shattle.ini"}));

  writer.reset();
  EXPECT_TRUE(Profile(path).WriteProfileInt(u"SETTING", u"POSX", 4));
  EXPECT_EQ(ListFolder(dir.Path()), std::vector<std::string>{"K52Shattle.ini"});
  EXPECT_EQ(ReadBytes(path), "[SETTING]\nPOSX=4\n");
}

}  // namespace
}  // namespace k52::settings

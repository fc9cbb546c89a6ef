// Which settings file a run uses: beside the executable where this user may
// save there, else the user's own in the configuration folder, starting from
// the file beside the executable. Run as an unprivileged user, since root
// passes every mode check.

#include "settings/settings_location.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "settings/profile.h"
#include "tests/settings/child_process.h"
#include "tests/settings/close_run.h"
#include "tests/settings/file_status.h"
#include "tests/settings/sample_bytes.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace k52::settings {
namespace {

namespace fs = std::filesystem;
namespace t = testing;

// The values differ from the 11 and 22 a run saves and from the default 0, so a test can tell
// whether they were read, kept or replaced. The [OTHER] section shows whether lines the program
// does not own are carried along.
constexpr char kBeside[] = "[SETTING]\nSPINPOS=42\nPOSX=7\nPOSY=9\n[OTHER]\nA=1\n";

// Which of the two variables the run is given. kXdgUnset and kXdgRelative still have a home;
// kNoHomeNoXdg has neither, so no user folder can be named.
enum class Env { kXdgAbsolute, kXdgUnset, kXdgRelative, kNoHomeNoXdg };

// Who the file beside the executable belongs to: the writer (mode 0644 or
// 0444) or root, another user (which needs the test to run as root).
enum class Owner { kWriter, kWriterReadOnly, kRoot };

// One row: the state of the disk and the variables before the run, then what the run must report
// and leave behind.
struct LocationCase {
  const char* name;
  // True also gives the folder to the writer; false leaves it with whoever runs the test, in a
  // mode that keeps the writer from creating files there.
  bool folderWritable;
  const char* besideFile;  // null: none
  Owner besideOwner;
  Env env;
  // Written at kXdgFile whatever `env` says, so a row that sets it needs kXdgAbsolute for the run
  // to find it.
  const char* usersOwnFile;  // already there before the run; null: none
  // Expected, relative to the test folder.
  const char* chosen;
  const char* startingValues;  // "" for none
  const char* firstRead;       // "SPINPOS" as the run starts
  const char* savedBytes;      // the chosen file after the save; null: the save fails
  // Last and with a default, so that rows for the portable policy can leave it out.
  SettingsPolicy policy = SettingsPolicy::kPortable;
};

// GoogleTest prints a failing parameter through this, giving the row's name instead of the raw
// bytes of the struct.
void PrintTo(const LocationCase& c, std::ostream* os) { *os << c.name; }

// kBeside after one run: SPINPOS goes from the 42 read to 43, the positions become 11 and 22, and
// [OTHER] stays. The bytes are the same whether the save went beside the executable or into the
// user's folder.
constexpr char kFromBeside[] = "[SETTING]\nSPINPOS=43\nPOSX=11\nPOSY=22\n[OTHER]\nA=1\n";
// The space in the folder name is deliberate input, and "my config" has to match the folder that
// the test puts into the XDG value.
constexpr char kXdgFile[] = "home/my config/k52shuttlenavigate/K52Shattle.ini";
constexpr char kHomeFile[] = "home/.config/k52shuttlenavigate/K52Shattle.ini";

class SettingsLocationTest : public ::testing::TestWithParam<LocationCase> {};

// The parent lays out the folders with the rights it has, a child without privileges chooses,
// reads and saves, and the parent then compares the child's report and the files on disk with the
// row.
TEST_P(SettingsLocationTest, ChoosesTheFileAndSavesThere) {
  const LocationCase& c = GetParam();
  const bool root = ::geteuid() == 0;
  if (c.besideFile && c.besideOwner == Owner::kRoot && !root) GTEST_SKIP() << "a file of another user needs root";
  // As root the files are prepared for the unprivileged user the child becomes; otherwise the user
  // running the test is the writer.
  const uid_t writer = root ? t::kUnprivilegedId : ::getuid();
  const gid_t writerGroup = root ? t::kUnprivilegedId : ::getgid();
  test::TempFolder dir;
  // The child may be another user and has to pass through this folder to reach `app` and `home`.
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
  const fs::path app = dir / "app", home = dir / "home";
  fs::create_directories(app);
  fs::create_directories(home);
  ASSERT_EQ(::chown(home.c_str(), writer, writerGroup), 0);
  const fs::path beside = app / kSettingsFileName;
  if (c.besideFile) {
    test::WriteBytes(beside, c.besideFile);
    // A file for Owner::kRoot needs no chown: such a row gets this far only when root is running
    // the test, so the file just written is already root's.
    if (c.besideOwner != Owner::kRoot) {
      ASSERT_EQ(::chown(beside.c_str(), writer, writerGroup), 0);
    }
    ASSERT_EQ(::chmod(beside.c_str(), c.besideOwner == Owner::kWriterReadOnly ? 0444 : 0644), 0);
  }
  if (c.usersOwnFile) {
    const fs::path own = dir / kXdgFile;
    fs::create_directories(own.parent_path());
    test::WriteBytes(own, c.usersOwnFile);
    // Climbs from the file through "k52shuttlenavigate" and "my config" to `home`, stopping before
    // the test folder. Folders left to root would keep the writer from saving there.
    for (fs::path p = own; p != dir.Path(); p = p.parent_path()) ASSERT_EQ(::chown(p.c_str(), writer, writerGroup), 0);
  }
  if (c.folderWritable) {
    ASSERT_EQ(::chown(app.c_str(), writer, writerGroup), 0);
  }
  // Set only after the file was put into `app`, since 0555 would stop an ordinary user from
  // creating it. Under root a closed folder stays root's, so 0755 already shuts the writer out; an
  // ordinary user owns the folder and is shut out only by 0555.
  ASSERT_EQ(::chmod(app.c_str(), (c.folderWritable || root) ? 0755 : 0555), 0);

  // Named strings, because `xdg` and `homeValue` point into them until the child has run.
  const std::string xdgAbsolute = (home / "my config").string(), homeText = home.string();
  const char* xdg = c.env == Env::kXdgAbsolute   ? xdgAbsolute.c_str()
                    : c.env == Env::kXdgRelative ? "my config"
                                                 : nullptr;
  const char* homeValue = c.env == Env::kNoHomeNoXdg ? nullptr : homeText.c_str();

  // The outcome comes back as text: four fields for a run, or two, kSkip and the reason, when the
  // child could not become the unprivileged user.
  const t::ChildReport report = t::RunInChild([&]() -> std::vector<std::string> {
    if (const std::string why = t::BecomeUnprivileged(app); !why.empty()) return {t::kSkip, why};
    const SettingsLocation location = ChooseSettingsLocation(beside, UserSettingsFolder(xdg, homeValue), c.policy);
    Profile profile(location);
    const t::CloseRun run = t::StartAndClose(profile);
    // Paths are given relative to the test folder so that the table can hold fixed text; an empty
    // path stays "".
    return {location.file.empty() ? "" : location.file.lexically_relative(dir.Path()).string(),
            location.startingValues.empty() ? "" : location.startingValues.lexically_relative(dir.Path()).string(),
            std::to_string(run.spinPos), run.saved ? "saved" : "failed"};
  });

  ASSERT_TRUE(report.ok);
  // Has to come before the check for four fields, which a skip's two would fail.
  if (report.fields.size() == 2 && report.fields[0] == t::kSkip) GTEST_SKIP() << report.fields[1];
  ASSERT_EQ(report.fields.size(), 4u);
  EXPECT_EQ(report.fields[0], c.chosen);
  EXPECT_EQ(report.fields[1], c.startingValues);
  EXPECT_EQ(report.fields[2], c.firstRead);
  EXPECT_EQ(report.fields[3], c.savedBytes ? "saved" : "failed");
  const fs::path chosen = dir / c.chosen;
  if (c.savedBytes) {
    // With an empty `chosen` the path above would be the test folder itself, so a row that expects
    // a save must name a file.
    ASSERT_NE(std::string(c.chosen), "");
    EXPECT_EQ(test::ReadBytes(chosen), c.savedBytes);
  }
  if (chosen != beside) {
    // Without a file beside, both sides are empty here, and the next check makes sure that none
    // was created.
    EXPECT_EQ(c.besideFile ? test::ReadBytes(beside) : std::string(), c.besideFile ? c.besideFile : "")
        << "the file beside the executable is only read";
    EXPECT_FALSE(!c.besideFile && fs::exists(beside));
  }
  // Folders the first save made are the user's alone.
  if (c.savedBytes && chosen != beside && !c.usersOwnFile) {
    // For kHomeFile this visits "k52shuttlenavigate" and ".config". The walk ends only at `home`,
    // so a row that saves anywhere but beside the executable must choose a path below it. Rows
    // with a file of the user's own are left out because the test made those folders.
    for (fs::path p = chosen.parent_path(); p != home; p = p.parent_path()) {
      const struct stat s = t::StatOf(p);
      EXPECT_EQ(s.st_mode & 07777, 0700u) << p;
      EXPECT_EQ(s.st_uid, writer) << p;
    }
  }
}

// Has to agree with the "app" folder and kSettingsFileName, from which the test builds `beside`.
constexpr char kBesideFile[] = "app/K52Shattle.ini";

// Starting values can be named and still not be used: in TheUsersOwnFileWinsOverTheOneBeside the
// location reports the file beside, yet the run reads 100 from the user's file and saves 101,
// without the [OTHER] section of kBeside. A null last text expects the save to fail, while the
// first read must still give the file's 42, or 0 where there is none.
INSTANTIATE_TEST_SUITE_P(
    Installs, SettingsLocationTest,
    ::testing::Values(
        LocationCase{"WritableFolderKeepsTheFileBeside", true, nullptr, Owner::kWriter, Env::kXdgAbsolute, nullptr,
                     kBesideFile, "", "0", kFreshSave},
        LocationCase{"WritableFolderWithTheUsersFileKeepsItThere", true, kBeside, Owner::kWriter, Env::kXdgAbsolute,
                     nullptr, kBesideFile, "", "42", kFromBeside},
        // A file the user made read-only keeps its values: nothing is saved.
        LocationCase{"TheUsersReadOnlyFileInAWritableFolderStaysUnsaved", true, kBeside, Owner::kWriterReadOnly,
                     Env::kXdgAbsolute, nullptr, kBesideFile, "", "42", nullptr},
        // Left by a run as root: the saves go to the user's own file.
        LocationCase{"AnotherUsersFileInAWritableFolderSendsTheSavesToTheUsersFolder", true, kBeside, Owner::kRoot,
                     Env::kXdgAbsolute, nullptr, kXdgFile, kBesideFile, "42", kFromBeside},
        LocationCase{"ReadOnlyFolderWithoutAFile", false, nullptr, Owner::kWriter, Env::kXdgAbsolute, nullptr, kXdgFile,
                     "", "0", kFreshSave},
        LocationCase{"ReadOnlyFolderWithAFileStartsFromIt", false, kBeside, Owner::kRoot, Env::kXdgAbsolute, nullptr,
                     kXdgFile, kBesideFile, "42", kFromBeside},
        LocationCase{"ReadOnlyFolderWithTheUsersReadOnlyFileStartsFromIt", false, kBeside, Owner::kWriterReadOnly,
                     Env::kXdgAbsolute, nullptr, kXdgFile, kBesideFile, "42", kFromBeside},
        LocationCase{"WritableFileInAReadOnlyFolderIsKept", false, kBeside, Owner::kWriter, Env::kXdgAbsolute, nullptr,
                     kBesideFile, "", "42", kFromBeside},
        LocationCase{"TheUsersOwnFileWinsOverTheOneBeside", false, kBeside, Owner::kRoot, Env::kXdgAbsolute,
                     "[SETTING]\nSPINPOS=100\n", kXdgFile, kBesideFile, "100",
                     "[SETTING]\nSPINPOS=101\nPOSX=11\nPOSY=22\n"},
        LocationCase{"NoXdgConfigHomeMeansDotConfig", false, nullptr, Owner::kWriter, Env::kXdgUnset, nullptr,
                     kHomeFile, "", "0", kFreshSave},
        LocationCase{"ARelativeXdgConfigHomeDoesNotCount", false, kBeside, Owner::kRoot, Env::kXdgRelative, nullptr,
                     kHomeFile, kBesideFile, "42", kFromBeside},
        LocationCase{"NoHomeLeavesItBesideUnsaved", false, nullptr, Owner::kWriter, Env::kNoHomeNoXdg, nullptr,
                     kBesideFile, "", "0", nullptr},
        // A build for a package: the user's folder, whatever the folder
        // beside the executable allows; a file there gives the starting
        // values and is never written.
        LocationCase{"PackagedWritableFolderStillTheUsersFolder", true, nullptr, Owner::kWriter, Env::kXdgAbsolute,
                     nullptr, kXdgFile, "", "0", kFreshSave, SettingsPolicy::kUserFolder},
        LocationCase{"PackagedTheUsersWritableFileBesideOnlyStartsIt", true, kBeside, Owner::kWriter, Env::kXdgAbsolute,
                     nullptr, kXdgFile, kBesideFile, "42", kFromBeside, SettingsPolicy::kUserFolder},
        LocationCase{"PackagedAnOldFileOfRootsBesideStartsIt", false, kBeside, Owner::kRoot, Env::kXdgUnset, nullptr,
                     kHomeFile, kBesideFile, "42", kFromBeside, SettingsPolicy::kUserFolder},
        LocationCase{"PackagedNoHomeSavesNothingAndNeverBeside", true, kBeside, Owner::kWriter, Env::kNoHomeNoXdg,
                     nullptr, "", kBesideFile, "42", nullptr, SettingsPolicy::kUserFolder}),
    [](const ::testing::TestParamInfo<LocationCase>& info) { return std::string(info.param.name); });

// A null variable stands for one that is not set; an `expected` of "" means that no folder can be
// named.
struct FolderCase {
  const char* xdgConfigHome;
  const char* home;
  const char* expected;
};

class UserSettingsFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(UserSettingsFolderTest, FollowsTheBaseDirectoryRules) {
  const FolderCase& c = GetParam();
  EXPECT_EQ(UserSettingsFolder(c.xdgConfigHome, c.home), fs::path(c.expected));
}

// An empty or relative XDG value counts as unset: "conf" with the home "/home/u" gives
// "/home/u/.config/k52shuttlenavigate". An absolute one is enough without a home, and a relative
// home gives no folder.
INSTANTIATE_TEST_SUITE_P(Variables, UserSettingsFolderTest,
                         ::testing::Values(FolderCase{"/x/conf", "/home/u", "/x/conf/k52shuttlenavigate"},
                                           FolderCase{nullptr, "/home/u", "/home/u/.config/k52shuttlenavigate"},
                                           FolderCase{"", "/home/u", "/home/u/.config/k52shuttlenavigate"},
                                           FolderCase{"conf", "/home/u", "/home/u/.config/k52shuttlenavigate"},
                                           FolderCase{"/x/conf", nullptr, "/x/conf/k52shuttlenavigate"},
                                           FolderCase{nullptr, "relative", ""}, FolderCase{nullptr, nullptr, ""}));

}  // namespace
}  // namespace k52::settings

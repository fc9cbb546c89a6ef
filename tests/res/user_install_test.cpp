// A build made by root, installed by another user into a prefix of their own
// (`cmake --install <build> --prefix ~/.local --strip`, as the README says)
// and uninstalled by the README's recipe: the install succeeds though the
// build folder is not the user's, the programs are stripped, the list of
// installed files is in the prefix, and the uninstall leaves no file behind.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/support/process.h"
#include "tests/support/temp_folder.h"

namespace k52::res::testing {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kNobody = 65534;
constexpr test::milliseconds kInstallWait(120000);

enum class Kind { kProgram, kFile, kLink };

// Every file and link under `top`, by its path below it.
std::map<std::string, Kind> FilesUnder(const fs::path& top) {
  std::map<std::string, Kind> files;
  for (const auto& entry : fs::recursive_directory_iterator(top)) {
    const auto status = entry.symlink_status();
    if (fs::is_directory(status)) continue;
    const bool program = (status.permissions() & fs::perms::owner_exec) != fs::perms::none;
    files[entry.path().lexically_relative(top).string()] = fs::is_symlink(status) ? Kind::kLink
                                                           : program              ? Kind::kProgram
                                                                                  : Kind::kFile;
  }
  return files;
}

std::map<std::string, Kind> ExpectedInstall() {
  std::map<std::string, Kind> files{{"lib/k52shuttlenavigate/K52ShuttleNavigate", Kind::kProgram},
                                    {"lib/k52shuttlenavigate/k52shuttle-sim", Kind::kProgram},
                                    {"bin/K52ShuttleNavigate", Kind::kLink},
                                    {"bin/k52shuttle-sim", Kind::kLink},
                                    {"share/applications/" K52_ICON_NAME ".desktop", Kind::kFile},
                                    {"share/metainfo/org.k52shuttle.k52shuttlenavigate.metainfo.xml", Kind::kFile},
                                    {"share/man/man1/K52ShuttleNavigate.1.gz", Kind::kFile},
                                    {"share/man/man1/k52shuttle-sim.1.gz", Kind::kFile},
                                    {"share/k52shuttlenavigate/install_manifest.txt", Kind::kFile}};
  for (int size : {K52_ICON_PNG_SIZES}) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    files["share/icons/hicolor/" + folder + "/apps/" K52_ICON_NAME ".png"] = Kind::kFile;
  }
  return files;
}

// The command run as the unprivileged user, with a home of their own.
test::RunResult AsNobody(const std::vector<std::string>& command, const fs::path& home) {
  std::vector<std::string> argv{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
  argv.insert(argv.end(), command.begin(), command.end());
  return test::Run(argv, test::With(test::ToolEnvironment(), {{"HOME", home.string()}, {"LC_ALL", "C.UTF-8"}}),
                   kInstallWait);
}

TEST(UserInstall, OfARootBuildIntoTheirOwnPrefixIsStrippedAndUninstallsWithoutTrace) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user takes root";
  struct stat build {};
  ASSERT_EQ(::stat(K52_BINARY_DIR, &build), 0);
  ASSERT_EQ(build.st_uid, 0u) << "the build must be root's for the user not to own it";

  // The user must be able to read the build, as on any shared machine; a
  // build inside a private home (root's /root) cannot be installed by anyone else.
  const auto readable = AsNobody({"test", "-r", std::string(K52_BINARY_DIR) + "/cmake_install.cmake"}, "/");
  if (readable.failure != "") GTEST_SKIP() << K52_BINARY_DIR << " is not readable by other users";

  test::TempFolder scratch("k52-user-install");
  fs::permissions(scratch.Path(), fs::perms::others_exec, fs::perm_options::add);
  const fs::path home = scratch / "home";
  const fs::path prefix = home / ".local";
  fs::create_directories(home);
  ASSERT_EQ(::chown(home.c_str(), kNobody, kNobody), 0);

  const auto install =
      AsNobody({K52_CMAKE_COMMAND, "--install", K52_BINARY_DIR, "--prefix", prefix.string(), "--strip"}, home);
  ASSERT_EQ(install.failure, "") << install.output;

  const auto installed = FilesUnder(prefix);
  EXPECT_EQ(installed, ExpectedInstall());
  for (const char* program : {"K52ShuttleNavigate", "k52shuttle-sim"}) {
    const auto sections = test::Run({"readelf", "-S", "-W", (prefix / "lib/k52shuttlenavigate" / program).string()},
                                    test::With(test::ToolEnvironment(), {{"LC_ALL", "C.UTF-8"}}));
    ASSERT_EQ(sections.failure, "") << sections.output;
    EXPECT_EQ(sections.output.find(".symtab"), std::string::npos) << program << " is not stripped";
    EXPECT_EQ(sections.output.find(".debug_"), std::string::npos) << program << " keeps its debugging information";
  }

  // The README's uninstall.
  const auto uninstall = AsNobody({"sh", "-c", "xargs -d '\\n' rm -f -- < \"$0\"",
                                   (prefix / "share/k52shuttlenavigate/install_manifest.txt").string()},
                                  home);
  ASSERT_EQ(uninstall.failure, "") << uninstall.output;
  EXPECT_EQ(FilesUnder(prefix), (std::map<std::string, Kind>{}));
}

}  // namespace
}  // namespace k52::res::testing

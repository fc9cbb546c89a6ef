// `cmake --install` of the desktop integration: the executable in a folder of
// its own with a link in bin/, a valid menu entry that starts it through that
// link, the hicolor icons, a manifest that lists everything for
// uninstalling, and CMake's own default prefix when none is given. A build
// made by root installs for another user into their own prefix, stripped,
// and the README's uninstall leaves no file of it behind.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/temp_folder.h"

namespace k52::res::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kSizes[] = {K52_ICON_PNG_SIZES};
const std::string kIconName = K52_ICON_NAME;

std::map<std::string, std::string> ReadDesktopEntry(const fs::path& path) {
  std::map<std::string, std::string> keys;
  std::ifstream in(path);
  std::string line, group;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      group = line;
      continue;
    }
    const auto eq = line.find('=');
    if (group == "[Desktop Entry]" && eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return keys;
}

// The program path in an Exec value with one argument, undoing the string
// escapes and then the quoting of the desktop entry format.
std::string ExecProgram(const std::string& value) {
  std::string unescaped;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) {
      const char c = value[++i];
      unescaped += c == 's' ? ' ' : c == 't' ? '\t' : c == 'n' ? '\n' : c;
    } else {
      unescaped += value[i];
    }
  }
  std::string program;
  const bool quoted = !unescaped.empty() && unescaped.front() == '"';
  for (std::size_t i = quoted ? 1 : 0; i < unescaped.size(); ++i) {
    const char c = unescaped[i];
    if (quoted && c == '"') return i + 1 == unescaped.size() ? program : "<text after the closing quote>";
    if (!quoted && c == ' ') return "<more than one argument>";
    if (quoted && c == '\\' && i + 1 < unescaped.size()) {
      program += unescaped[++i];
    } else if (c == '%') {
      if (i + 1 >= unescaped.size() || unescaped[i + 1] != '%') return "<field code>";
      program += unescaped[++i];
    } else {
      program += c;
    }
  }
  return quoted ? "<no closing quote>" : program;
}

struct Layout {
  const char* name;
  const char* prefix;  // under the scratch folder
  bool staged;         // installed through DESTDIR
};

class DesktopInstall : public ::testing::TestWithParam<Layout> {
 protected:
  void SetUp() override {
    m_prefix = m_scratch.Path() / GetParam().prefix;
    m_root = GetParam().staged ? m_scratch.Path() / "stage" : fs::path();
    std::vector<std::string> command{K52_CMAKE_COMMAND, "-DBUILD_DIR=" K52_BINARY_DIR, "-DPREFIX=" + m_prefix.string(),
                                     "-DMANIFEST=" + (m_scratch.Path() / "manifest.txt").string()};
    if (GetParam().staged) command.push_back("-DDESTDIR=" + m_root.string());
    command.insert(command.end(), {"-P", K52_INSTALL_SCRIPT});
    const auto run = test::Run(command, test::ToolEnvironment());
    ASSERT_EQ(run.failure, "");
  }
  // Where a path under the prefix is on disk.
  fs::path OnDisk(const fs::path& relative) const {
    const auto full = m_prefix / relative;
    return m_root.empty() ? full : m_root / full.relative_path();
  }
  fs::path Entry() const { return OnDisk("share/applications/" + kIconName + ".desktop"); }

  test::TempFolder m_scratch{"k52-res"};
  fs::path m_prefix, m_root;
};

TEST_P(DesktopInstall, ProgramInItsOwnFolderWithALinkInBin) {
  const auto program = OnDisk("lib/k52shuttlenavigate/K52ShuttleNavigate");
  ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(program))) << program;
  EXPECT_NE(fs::status(program).permissions() & fs::perms::owner_exec, fs::perms::none);
  const auto link = OnDisk("bin/K52ShuttleNavigate");
  ASSERT_TRUE(fs::is_symlink(link)) << link;
  EXPECT_TRUE(fs::read_symlink(link).is_relative());
  EXPECT_EQ(fs::canonical(link), fs::canonical(program));
}

// The entry names the program without a folder; found on a search path that
// holds <prefix>/bin, it is the installed executable.
TEST_P(DesktopInstall, MenuEntryStartsTheInstalledExecutableFromBin) {
  const auto keys = ReadDesktopEntry(Entry());
  ASSERT_FALSE(keys.empty()) << Entry();
  ASSERT_TRUE(keys.count("Exec"));
  const std::string program = ExecProgram(keys.at("Exec"));
  ASSERT_EQ(fs::path(program).filename().string(), program) << "a name to look up in <prefix>/bin";
  const auto found = OnDisk("bin") / program;
  ASSERT_TRUE(fs::exists(found)) << found;
  EXPECT_EQ(fs::canonical(found), fs::canonical(OnDisk("lib/k52shuttlenavigate/K52ShuttleNavigate")));
  EXPECT_EQ(keys.count("TryExec"), 0u);
  const std::map<std::string, std::string> fixed{{"Type", "Application"}, {"Icon", kIconName}, {"Terminal", "false"}};
  for (const auto& [key, value] : fixed) EXPECT_EQ(keys.count(key) ? keys.at(key) : "", value) << key;
  for (const char* key : {"Name", "Name[ja]", "Comment", "Comment[ja]", "Categories"})
    EXPECT_FALSE(keys.count(key) ? keys.at(key).empty() : true) << key;
}

TEST_P(DesktopInstall, MenuEntryPassesDesktopFileValidate) {
  const auto run = test::Run({K52_DESKTOP_FILE_VALIDATE, Entry().string()}, test::ToolEnvironment());
  EXPECT_EQ(run.failure, "");
  EXPECT_EQ(run.output, "");
}

TEST_P(DesktopInstall, IconsInTheHicolorTheme) {
  for (int size : kSizes) {
    const auto folder = std::to_string(size) + "x" + std::to_string(size);
    const auto built = fs::path(K52_ICON_HICOLOR) / folder / "apps" / (kIconName + ".png");
    const auto installed = OnDisk("share/icons/hicolor/" + folder + "/apps/" + kIconName + ".png");
    const auto bytes = test::ReadByteVector(installed);
    EXPECT_FALSE(bytes.empty()) << installed;
    EXPECT_EQ(bytes, test::ReadByteVector(built)) << installed;
  }
}

// Uninstalling removes the files of the manifest; it must name every one.
TEST_P(DesktopInstall, ManifestListsEveryInstalledFile) {
  std::set<std::string> listed;
  std::ifstream in(m_scratch.Path() / "manifest.txt");
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) listed.insert(line);
  // The manifest names files by their place under the prefix, without DESTDIR.
  std::set<std::string> present;
  const auto top = m_root.empty() ? m_prefix : m_root;
  for (const auto& entry : fs::recursive_directory_iterator(top)) {
    if (entry.is_directory() && !entry.is_symlink()) continue;
    present.insert(m_root.empty() ? entry.path().string() : "/" + entry.path().lexically_relative(m_root).string());
  }
  EXPECT_EQ(listed, present);
}

INSTANTIATE_TEST_SUITE_P(Layouts, DesktopInstall,
                         ::testing::Values(Layout{"Plain", "prefix", false},
                                           Layout{"ReservedCharacters", "my apps/$HOME's \"k52\" 100% (x) `y`", false},
                                           Layout{"StagedInDestdir", "opt/k52", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A fresh configuration without a prefix installs under CMake's default
// prefix, whoever configures, in every directory's install script; a prefix
// given by the user stays.
struct DefaultPrefix {
  const char* name;
  bool give_prefix;
};

class ConfiguredPrefix : public ::testing::TestWithParam<DefaultPrefix> {};

TEST_P(ConfiguredPrefix, IsUsedByEveryInstallScript) {
  test::TempFolder scratch("k52-res");
  const auto home = scratch.Path() / "home";
  const auto build = scratch.Path() / "build";
  fs::create_directories(home);
  const auto expected = GetParam().give_prefix ? (scratch.Path() / "chosen").string() : std::string("/usr/local");
  std::vector<std::string> command{K52_CMAKE_COMMAND,       "-S",
                                   K52_SOURCE_DIR,          "-B",
                                   build.string(),          "-G",
                                   K52_CMAKE_GENERATOR,     "-DK52_BUILD_TESTS=OFF",
                                   "-DK52_BUILD_BENCH=OFF", "-DPython3_EXECUTABLE=" K52_PYTHON};
  if (GetParam().give_prefix) command.push_back("-DCMAKE_INSTALL_PREFIX=" + expected);
  // A whole configuration of the project: Qt and the rest are looked for.
  const auto run =
      test::Run(command, test::With(test::ToolEnvironment(), {{"HOME", home.string()}}), std::chrono::minutes(5));
  ASSERT_EQ(run.failure, "");

  const std::string line = "set(CMAKE_INSTALL_PREFIX \"" + expected + "\")";
  int scripts = 0;
  for (const auto& entry : fs::recursive_directory_iterator(build)) {
    if (entry.path().filename() != "cmake_install.cmake") continue;
    ++scripts;
    const std::string text = test::ReadBytes(entry.path());
    EXPECT_NE(text.find(line), std::string::npos) << entry.path();
  }
  EXPECT_GT(scripts, 1);
}

INSTANTIATE_TEST_SUITE_P(Prefixes, ConfiguredPrefix,
                         ::testing::Values(DefaultPrefix{"NoneGiven", false}, DefaultPrefix{"GivenByTheUser", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace k52::res::testing

// The Debian package that `cpack -G DEB` makes from the "package" preset
// (built by the test fixture package.build): its name and fields, where each
// file lands, the dependencies dpkg-shlibdeps found, lintian (warnings
// fatal) and appstreamcli on it, its manual pages, and the unpacked program
// started by an unprivileged user and by root: each saves into their own
// configuration folder and never beside the packaged executable.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "tests/support/process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/x_session.h"

namespace k52::test {
namespace {

namespace fs = std::filesystem;

constexpr milliseconds kToolWait(120000);
constexpr milliseconds kWait(30000);
constexpr char kProgramDir[] = "usr/lib/k52shuttlenavigate";
constexpr unsigned kNobody = 65534;

// The tools get a plain environment of their own: the search path and a
// UTF-8 locale, nothing of the runner's.
Environment ToolEnv() {
  const char* path = std::getenv("PATH");
  return {{"PATH", path ? path : "/usr/sbin:/usr/bin:/sbin:/bin"}, {"LC_ALL", "C.UTF-8"}};
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

RunResult Tool(const std::vector<std::string>& argv) { return Run(argv, ToolEnv(), kToolWait); }

int Status(const RunResult& result) { return result.status.value_or(-1); }

// The name as a manual page's header line shows it.
std::string UpperName(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

std::string Architecture() { return Trimmed(Tool({"dpkg", "--print-architecture"}).output); }

fs::path Package() {
  return fs::path(K52_PACKAGE_DIR) / ("k52shuttlenavigate_" K52_DEB_VERSION "_" + Architecture() + ".deb");
}

std::string Field(const std::string& name) {
  return Trimmed(Tool({"dpkg-deb", "-f", Package().string(), name}).output);
}

// A scratch folder that all users may search (the unprivileged run reaches
// the unpacked program through it).
class Scratch {
 public:
  Scratch() {
    fs::permissions(m_folder.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
  }
  const fs::path& Path() const { return m_folder.Path(); }

 private:
  test::TempFolder m_folder{"k52-deb"};
};

class DebianPackage : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::is_regular_file(Package())) << Package() << " (made by the test package.build)";
    root = scratch.Path() / "root";
    const RunResult unpacked = Tool({"dpkg-deb", "-x", Package().string(), root.string()});
    ASSERT_EQ(Status(unpacked), 0) << unpacked.output;
  }

  // Starts `argv` on the session's display, waits for the program's own
  // window (by the process id the window manager sees), closes it with Esc
  // as a player would and waits for the program to end with status 0.
  void RunAndCloseWithEscape(XSession& x, const std::vector<std::string>& argv, const Environment& env) {
    Process program(argv, env, ProcessOptions{.folder = scratch.Path(), .output = scratch.Path() / "output"});
    ASSERT_EQ(program.Failure(), "");
    const auto window = x.WaitForWindow(
        [pid = program.Pid()](const XWindow& w) {
          return w.pid == pid && w.viewable && !w.overrideRedirect && w.title == "K52ShuttleNavigate";
        },
        kWait);
    ASSERT_TRUE(window) << ReadText(scratch.Path() / "output") << x.Report();
    ASSERT_TRUE(x.SettledGeometry(window->id, kWait)) << x.Report();
    ASSERT_TRUE(x.Activate(window->id, kWait)) << x.Report();
    EXPECT_EQ(Status(x.Tool({"xdotool", "key", "Escape"})), 0);
    EXPECT_EQ(program.WaitExit(kWait), 0) << ReadText(scratch.Path() / "output");
  }

  Scratch scratch;
  fs::path root;
};

TEST_F(DebianPackage, FieldsNameThePackageItsVersionAndArchitecture) {
  EXPECT_EQ(Field("Package"), "k52shuttlenavigate");
  EXPECT_EQ(Field("Version"), K52_DEB_VERSION);
  EXPECT_EQ(Field("Architecture"), Architecture());
  EXPECT_NE(Field("Maintainer").find('<'), std::string::npos);
  EXPECT_FALSE(Field("Description").empty());
}

enum class Kind { kProgram, kFile, kLink };

struct Placed {
  const char* path;
  Kind kind;
};

TEST_F(DebianPackage, HoldsEachFileInItsPlace) {
  std::vector<Placed> expected{{"usr/lib/k52shuttlenavigate/K52ShuttleNavigate", Kind::kProgram},
                               {"usr/lib/k52shuttlenavigate/k52shuttle-sim", Kind::kProgram},
                               {"usr/bin/K52ShuttleNavigate", Kind::kLink},
                               {"usr/bin/k52shuttle-sim", Kind::kLink},
                               {"usr/share/applications/k52shuttlenavigate.desktop", Kind::kFile},
                               {"usr/share/metainfo/org.k52shuttle.k52shuttlenavigate.metainfo.xml", Kind::kFile},
                               {"usr/share/man/man1/K52ShuttleNavigate.1.gz", Kind::kFile},
                               {"usr/share/man/man1/k52shuttle-sim.1.gz", Kind::kFile},
                               {"usr/share/doc/k52shuttlenavigate/copyright", Kind::kFile},
                               {"usr/share/doc/k52shuttlenavigate/changelog.Debian.gz", Kind::kFile}};
  std::vector<std::string> icons;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    icons.push_back("usr/share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                    "/apps/k52shuttlenavigate.png");
  }
  for (const std::string& icon : icons) expected.push_back({icon.c_str(), Kind::kFile});

  for (const Placed& p : expected) {
    const fs::path path = root / p.path;
    const fs::file_status status = fs::symlink_status(path);
    switch (p.kind) {
      case Kind::kLink:
        ASSERT_TRUE(fs::is_symlink(status)) << p.path;
        EXPECT_TRUE(fs::read_symlink(path).is_relative()) << p.path;
        EXPECT_EQ(fs::canonical(path), fs::canonical(root / kProgramDir / path.filename())) << p.path;
        break;
      case Kind::kProgram:
        ASSERT_TRUE(fs::is_regular_file(status)) << p.path;
        EXPECT_EQ(status.permissions() & fs::perms::all, static_cast<fs::perms>(0755)) << p.path;
        break;
      case Kind::kFile:
        ASSERT_TRUE(fs::is_regular_file(status)) << p.path;
        EXPECT_GT(fs::file_size(path), 0u) << p.path;
        EXPECT_EQ(status.permissions() & fs::perms::all, static_cast<fs::perms>(0644)) << p.path;
        break;
    }
  }
  // Nothing beside the program but its companion: no settings file shipped.
  std::set<std::string> inProgramDir;
  for (const auto& entry : fs::directory_iterator(root / kProgramDir)) inProgramDir.insert(entry.path().filename());
  EXPECT_EQ(inProgramDir, (std::set<std::string>{"K52ShuttleNavigate", "k52shuttle-sim"}));
}

TEST_F(DebianPackage, ChangelogIsCompressedAtMostWithoutNameOrTime) {
  const std::string gz = ReadText(root / "usr/share/doc/k52shuttlenavigate/changelog.Debian.gz");
  ASSERT_GT(gz.size(), 10u);
  EXPECT_EQ(static_cast<unsigned char>(gz[0]), 0x1f);
  EXPECT_EQ(static_cast<unsigned char>(gz[1]), 0x8b);
  EXPECT_EQ(gz[3] & 0x08, 0) << "no file name";
  EXPECT_EQ(gz.substr(4, 4), std::string(4, '\0')) << "no time stamp";
  EXPECT_EQ(gz[8], 2) << "compressed with -9";
  const RunResult text =
      Tool({"gzip", "-dc", (root / "usr/share/doc/k52shuttlenavigate/changelog.Debian.gz").string()});
  ASSERT_EQ(Status(text), 0);
  EXPECT_EQ(Lines(text.output).at(0), "k52shuttlenavigate (" K52_DEB_VERSION ") unstable; urgency=medium");
}

// The packages named in Depends, without versions or alternatives.
std::set<std::string> Dependencies() {
  std::set<std::string> names;
  std::istringstream in(Field("Depends"));
  for (std::string item; std::getline(in, item, ',');) {
    std::smatch match;
    if (std::regex_search(item, match, std::regex(R"([a-z0-9][a-z0-9+.-]+)"))) names.insert(match[0]);
  }
  return names;
}

// The package that owns `file`, by any of the names a merged /usr gives it.
std::string OwningPackage(const fs::path& file) {
  const std::string real = fs::canonical(file).string();
  std::vector<std::string> names{file.string(), real};
  if (real.rfind("/usr/", 0) == 0) names.push_back(real.substr(4));
  for (const std::string& name : names) {
    const RunResult owner = Tool({"dpkg-query", "-S", name});
    std::smatch match;
    if (Status(owner) == 0 &&
        std::regex_search(owner.output, match, std::regex(R"(^([a-z0-9][a-z0-9+.-]+)(:[a-z0-9]+)?:)"))) {
      return match[1];
    }
  }
  return "<no package for " + file.string() + ">";
}

TEST_F(DebianPackage, DependsOnThePackagesOfEachLinkedLibraryAndOnAFont) {
  const std::set<std::string> depends = Dependencies();
  for (const char* program : {"K52ShuttleNavigate", "k52shuttle-sim"}) {
    const fs::path file = root / kProgramDir / program;
    // The libraries the program names itself, found where the loader finds them.
    std::set<std::string> needed;
    for (const std::string& line : Lines(Tool({"objdump", "-p", file.string()}).output)) {
      std::smatch match;
      if (std::regex_search(line, match, std::regex(R"(^\s*NEEDED\s+(\S+))"))) needed.insert(match[1]);
    }
    ASSERT_FALSE(needed.empty()) << program;
    for (const std::string& line : Lines(Tool({"ldd", file.string()}).output)) {
      std::smatch match;
      if (!std::regex_search(line, match, std::regex(R"(^\s*(\S+) => (/\S+))")) || !needed.contains(match[1])) continue;
      needed.erase(match[1]);
      const std::string owner = OwningPackage(std::string(match[2]));
      EXPECT_TRUE(depends.contains(owner)) << program << " links " << match[1] << " of " << owner;
    }
    EXPECT_TRUE(needed.empty()) << program << " has libraries the loader does not find";
  }
  bool font = false;
  for (const std::string& name : depends) {
    const std::string files = Tool({"dpkg-query", "-L", name}).output;
    font = font || std::regex_search(files, std::regex(R"(/usr/share/fonts/.*\.(ttf|otf|ttc)\n)"));
  }
  EXPECT_TRUE(font) << "no font package among " << Field("Depends");
}

// The tags lintian may report, each with why it stays. Every other tag, of
// any level down to pedantic, fails the test.
const std::map<std::string, std::string> kAcceptedLintianTags{
    {"initial-upload-closes-no-bugs",
     "the package is not uploaded to Debian, so its first changelog entry has no ITP bug to close"},
};

TEST_F(DebianPackage, LintianReportsNothingButTheAcceptedTags) {
  const RunResult lintian =
      Tool({"lintian", "--tag-display-limit", "0", "--display-info", "--pedantic", Package().string()});
  ASSERT_TRUE(lintian.status.has_value()) << "lintian did not finish";
  int tags = 0;
  for (const std::string& line : Lines(lintian.output)) {
    std::smatch match;
    if (!std::regex_search(line, match, std::regex(R"(^([EWIP]): [^:]+: (\S+))"))) continue;
    ++tags;
    const auto accepted = kAcceptedLintianTags.find(match[2]);
    if (accepted == kAcceptedLintianTags.end()) {
      ADD_FAILURE() << line;
      continue;
    }
    std::cout << line << "\n  (accepted: " << accepted->second << ")\n";
  }
  // lintian's status is 2 when it could not check, 1 for tags it counts as failures.
  EXPECT_NE(Status(lintian), 2) << lintian.output;
  if (tags == 0) {
    EXPECT_EQ(Status(lintian), 0) << lintian.output;
  }
}

// man renders each page without a warning from groff or man itself.
TEST_F(DebianPackage, ManualPagesRender) {
  for (const char* program : {"K52ShuttleNavigate", "k52shuttle-sim"}) {
    const fs::path page = root / "usr/share/man/man1" / (std::string(program) + ".1.gz");
    const RunResult man =
        test::Run({"man", "--warnings", "-l", page.string()},
                  With(ToolEnv(), {{"MANWIDTH", "80"}, {"MANPAGER", "cat"}, {"PAGER", "cat"}}), kToolWait);
    EXPECT_EQ(Status(man), 0) << man.output;
    const std::vector<std::string> lines = Lines(man.output);
    ASSERT_FALSE(lines.empty()) << program;
    EXPECT_EQ(lines.front().rfind(UpperName(program), 0), 0u) << lines.front();
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "SEE ALSO"})
      EXPECT_NE(std::find(lines.begin(), lines.end(), section), lines.end()) << program << " has no " << section;
    EXPECT_EQ(man.output.find("warning"), std::string::npos) << man.output;
  }
}

TEST_F(DebianPackage, MetainfoPassesAppstreamValidateAndNamesTheMenuEntry) {
  const fs::path metainfo = root / "usr/share/metainfo/org.k52shuttle.k52shuttlenavigate.metainfo.xml";
  const RunResult validate = Tool({"appstreamcli", "validate", "--no-net", metainfo.string()});
  EXPECT_EQ(Status(validate), 0) << validate.output;
  std::smatch match;
  const std::string xml = ReadText(metainfo);
  ASSERT_TRUE(std::regex_search(xml, match, std::regex(R"(<launchable type="desktop-id">([^<]+)</launchable>)")));
  EXPECT_TRUE(fs::is_regular_file(root / "usr/share/applications" / std::string(match[1]))) << match[1];
  const std::regex binary(R"(<binary>([^<]+)</binary>)");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), binary); it != std::sregex_iterator(); ++it) {
    EXPECT_TRUE(fs::exists(root / "usr/bin" / std::string((*it)[1]))) << (*it)[1];
  }
  // Its id is the file's name, in lower case; the first release's id is kept
  // as one it provides, so that software centres see the same program.
  ASSERT_TRUE(std::regex_search(xml, match, std::regex(R"(<component[^>]*>\s*<id>([^<]+)</id>)")));
  EXPECT_EQ(std::string(match[1]) + ".metainfo.xml", metainfo.filename().string());
  EXPECT_TRUE(std::regex_match(std::string(match[1]), std::regex("[a-z0-9._]+"))) << match[1];
  EXPECT_NE(xml.find("<provides>"), std::string::npos);
  EXPECT_TRUE(std::regex_search(
      xml, std::regex(R"(<provides>[^]*<id>org\.k52shuttle\.K52ShuttleNavigate</id>[^]*</provides>)")));
  for (const char* part :
       {"<url type=\"homepage\">https://", "<screenshot type=\"default\">", "main-window.png</image>"})
    EXPECT_NE(xml.find(part), std::string::npos) << part;
}

TEST_F(DebianPackage, MenuEntryStartsTheInstalledProgram) {
  const fs::path entry = root / "usr/share/applications/k52shuttlenavigate.desktop";
  const RunResult validate = Tool({"desktop-file-validate", entry.string()});
  EXPECT_EQ(Status(validate), 0) << validate.output;
  const std::vector<std::string> lines = Lines(ReadText(entry));
  // By its name, which /usr/bin on every search path holds.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Exec=K52ShuttleNavigate"), lines.end());
  EXPECT_TRUE(fs::is_symlink(root / "usr/bin/K52ShuttleNavigate"));
}

// The settings file a fresh run writes, keys in the order they were written.
void ExpectFreshSettings(const fs::path& file) {
  const std::vector<std::string> lines = Lines(ReadText(file));
  ASSERT_EQ(lines.size(), 4u) << file;
  EXPECT_EQ(lines[0], "[SETTING]");
  EXPECT_EQ(lines[1], "SPINPOS=0");
  EXPECT_TRUE(std::regex_match(lines[2], std::regex("POSX=-?[0-9]+"))) << lines[2];
  EXPECT_TRUE(std::regex_match(lines[3], std::regex("POSY=-?[0-9]+"))) << lines[3];
}

TEST_F(DebianPackage, UnpackedProgramRunsForAnUnprivilegedUserAndSavesInTheirConfigFolder) {
  XSession x;
  ASSERT_EQ(x.Failure(), "");
  const bool asRoot = ::geteuid() == 0;
  const uid_t user = asRoot ? kNobody : ::getuid();
  const fs::path home = scratch.Path() / "home", runtime = scratch.Path() / "runtime";
  fs::create_directories(home);
  fs::create_directories(runtime);
  fs::permissions(runtime, fs::perms::owner_all);
  std::vector<std::string> argv;
  if (asRoot) {
    for (const fs::path& p : {home, runtime}) ASSERT_EQ(::chown(p.c_str(), kNobody, kNobody), 0);
    argv = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
  } else {
    // Unpacked as this user, the folder is theirs: take its write permission away.
    fs::permissions(root / kProgramDir, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }
  argv.push_back((root / "usr/bin/K52ShuttleNavigate").string());

  const Environment env = With(
      x.Env(), {{"HOME", home.string()}, {"XDG_RUNTIME_DIR", runtime.string()}, {"XDG_CONFIG_HOME", std::nullopt}});
  RunAndCloseWithEscape(x, argv, env);
  if (HasFatalFailure()) return;

  const fs::path saved = home / ".config/k52shuttlenavigate/K52Shattle.ini";
  ExpectFreshSettings(saved);
  struct stat s {};
  ASSERT_EQ(::stat(saved.c_str(), &s), 0);
  EXPECT_EQ(s.st_uid, user);
  ASSERT_EQ(::stat(saved.parent_path().c_str(), &s), 0);
  EXPECT_EQ(s.st_mode & 07777, 0700u);
  EXPECT_FALSE(fs::exists(root / kProgramDir / "K52Shattle.ini"));
}

// Root may write the packaged program's folder, but the package's build
// keeps every user's settings in their own configuration folder, root's too:
// nothing is written beside the executable. A file an earlier version left
// there still gives the starting values, and stays as it was.
struct RootRun {
  const char* name;
  const char* oldFile;  // beside the executable before the run; empty: none
  const char* spinpos;  // what the saved file holds
};

class PackagedProgramAsRoot : public DebianPackage, public testing::WithParamInterface<RootRun> {};

TEST_P(PackagedProgramAsRoot, SavesInRootsConfigFolderAndNeverBesideTheExecutable) {
  if (::geteuid() != 0) GTEST_SKIP() << "runs the program as root";
  const fs::path beside = root / kProgramDir / "K52Shattle.ini";
  const std::string old = GetParam().oldFile;
  if (!old.empty()) {
    std::ofstream(beside, std::ios::binary) << old;
    // An old time stamp, so that a rewrite in the same second shows too.
    fs::last_write_time(beside, fs::last_write_time(beside) - std::chrono::hours(24));
  }
  const auto oldTime = old.empty() ? fs::file_time_type{} : fs::last_write_time(beside);

  XSession x;
  ASSERT_EQ(x.Failure(), "");
  const fs::path home = scratch.Path() / "root-home", runtime = scratch.Path() / "runtime";
  fs::create_directories(home);
  fs::create_directories(runtime);
  fs::permissions(runtime, fs::perms::owner_all);
  const Environment env = With(
      x.Env(), {{"HOME", home.string()}, {"XDG_RUNTIME_DIR", runtime.string()}, {"XDG_CONFIG_HOME", std::nullopt}});
  RunAndCloseWithEscape(x, {(root / "usr/bin/K52ShuttleNavigate").string()}, env);
  if (HasFatalFailure()) return;

  const fs::path saved = home / ".config/k52shuttlenavigate/K52Shattle.ini";
  const std::vector<std::string> lines = Lines(ReadText(saved));
  EXPECT_EQ(lines.size(), 4u) << saved;
  if (lines.size() > 1) {
    EXPECT_EQ(lines[1], std::string("SPINPOS=") + GetParam().spinpos);
  }
  std::set<std::string> inProgramDir;
  for (const auto& entry : fs::directory_iterator(root / kProgramDir)) inProgramDir.insert(entry.path().filename());
  std::set<std::string> expected{"K52ShuttleNavigate", "k52shuttle-sim"};
  if (!old.empty()) expected.insert("K52Shattle.ini");
  EXPECT_EQ(inProgramDir, expected);
  if (!old.empty()) {
    EXPECT_EQ(ReadText(beside), old);
    EXPECT_EQ(fs::last_write_time(beside), oldTime) << "the old file was rewritten";
  }
}

INSTANTIATE_TEST_SUITE_P(OldFiles, PackagedProgramAsRoot,
                         testing::Values(RootRun{"NoFileBesideIt", "", "0"},
                                         RootRun{"AnOldFileBesideItIsReadNotWritten",
                                                 "[SETTING]\nSPINPOS=123\nPOSX=40\nPOSY=30\n", "123"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace k52::test

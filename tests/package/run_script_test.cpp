// ./tools/run.sh, the first command a player types: with no display it stops
// before installing anything and says what to do; with one it installs only
// packages the program needs, builds the program's own target and starts it.
// It runs from a copy of tools/ with apt-get, sudo, dpkg-query and cmake
// replaced by stubs that write each call to a log, so nothing is installed
// or built and the packages a fresh machine would be asked for are seen.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/x_session.h"

namespace k52::test {
namespace {

namespace fs = std::filesystem;

constexpr milliseconds kScriptWait(60000);

// Every package that building and starting the program may bring: the
// compiler, CMake, Ninja, Python for the icon, Qt 6 Widgets and its Wayland
// plugin, the XCB headers, the Japanese font. A test tool, the cross
// compiler, Wine, the package checkers or an image editor is none of them.
const std::set<std::string> kRunTimePackages{"build-essential",      "g++",           "cmake",        "ninja-build",
                                             "pkg-config",           "python3",       "qt6-base-dev", "libgl-dev",
                                             "libxcb1-dev",          "qt6-wayland",   "fontconfig",   "tzdata",
                                             "fonts-ipafont-gothic", "fonts-noto-cjk"};
// What the program cannot be built or shown without.
const std::set<std::string> kRunTimeNeeds{"g++", "cmake", "ninja-build", "qt6-base-dev", "fonts-ipafont-gothic"};
// Brought by the whole install of ./tools/test.sh and by nothing less.
const std::set<std::string> kTestOnlyPackages{
    "wine64",     "g++-mingw-w64-x86-64-posix", "clang", "lintian", "imagemagick",
    "googletest", "libbenchmark-dev",           "xvfb"};

// A stub that logs its name and arguments, one call a line, and exits 0.
constexpr char kLoggingStub[] = R"sh(#!/bin/sh
printf '%s' "$(basename "$0")" >> "$K52_CALL_LOG"
for a in "$@"; do printf ' %s' "$a" >> "$K52_CALL_LOG"; done
echo >> "$K52_CALL_LOG"
)sh";

class RunScript : public ::testing::Test {
 protected:
  void SetUp() override {
    m_source = m_scratch / "source";
    fs::create_directories(m_source);
    fs::copy(fs::path(K52_SOURCE_DIR) / "tools", m_source / "tools", fs::copy_options::recursive);
    fs::copy_file(fs::path(K52_SOURCE_DIR) / "CMakePresets.json", m_source / "CMakePresets.json");
    const fs::path stubs = m_scratch / "stubs";
    fs::create_directories(stubs);
    for (const char* name : {"apt-get", "apt"}) Stub(stubs / name, kLoggingStub);
    // sudo logs, then runs the command (a stub too) as it would.
    Stub(stubs / "sudo", std::string(kLoggingStub) + "exec \"$@\"\n");
    // Nothing is installed, as on a fresh machine.
    Stub(stubs / "dpkg-query", "#!/bin/sh\nexit 1\n");
    // The build makes a program that logs that it was started.
    Stub(stubs / "cmake", std::string(kLoggingStub) +
                              "case \" $* \" in *' --build '*) mkdir -p build/bin && printf '%s' \"$K52_PROGRAM\" "
                              "> build/bin/K52ShuttleNavigate && chmod +x build/bin/K52ShuttleNavigate ;; esac\n");
    m_env = {{"PATH", stubs.string() + ":/usr/bin:/bin"},
             {"HOME", (m_scratch / "home").string()},
             {"LC_ALL", "C.UTF-8"},
             {"K52_CALL_LOG", Log().string()},
             {"K52_PROGRAM", std::string(kLoggingStub)}};
    fs::create_directories(m_scratch / "home");
  }

  static void Stub(const fs::path& path, const std::string& text) {
    WriteBytes(path, text);
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  }
  fs::path Log() const { return m_scratch / "calls.log"; }
  std::vector<std::string> Calls() const { return FileLines(Log()); }
  RunResult RunTool(const std::string& tool, const std::vector<std::string>& args, const EnvChanges& changes) {
    std::vector<std::string> argv{(m_source / "tools" / tool).string()};
    argv.insert(argv.end(), args.begin(), args.end());
    return test::Run(argv, With(m_env, changes), kScriptWait);
  }
  // The packages of the one "apt-get install" call, which must come after
  // "apt-get update".
  std::set<std::string> InstalledPackages() const {
    const auto calls = Calls();
    const auto install = std::find_if(calls.begin(), calls.end(),
                                      [](const std::string& c) { return c.rfind("apt-get install ", 0) == 0; });
    EXPECT_NE(install, calls.end()) << "no apt-get install";
    EXPECT_NE(std::find(calls.begin(), install, "apt-get update -q"), install) << "no apt-get update before it";
    std::set<std::string> packages;
    if (install == calls.end()) return packages;
    std::istringstream words(install->substr(std::string("apt-get install ").size()));
    for (std::string word; words >> word;)
      if (word[0] != '-') packages.insert(word);
    return packages;
  }

  TempFolder m_scratch{"k52-run"};
  fs::path m_source;
  Environment m_env;
};

// A display number that no X server here listens on.
std::string UnusedDisplay() {
  for (int n = 150; n < 250; ++n)
    if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) return ":" + std::to_string(n);
  return ":249";
}

struct NoDisplay {
  const char* name;
  EnvChanges env;
};

class RunScriptWithoutDisplay : public RunScript, public ::testing::WithParamInterface<NoDisplay> {};

TEST_P(RunScriptWithoutDisplay, StopsBeforeInstallingAndSaysWhatToDo) {
  EnvChanges env = GetParam().env;
  for (auto& [name, value] : env)
    if (value == ":unused") value = UnusedDisplay();
  if (env.contains("XDG_RUNTIME_DIR")) env["XDG_RUNTIME_DIR"] = m_scratch.Path().string();
  const RunResult run = RunTool("run.sh", {}, env);
  ASSERT_TRUE(run.status.has_value()) << "run.sh did not end: " << run.output;
  EXPECT_EQ(*run.status, 1) << run.output;
  EXPECT_NE(run.output.find("desktop session"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("xvfb-run ./tools/run.sh"), std::string::npos) << run.output;
  EXPECT_EQ(Calls(), std::vector<std::string>{}) << "called before it stopped";
}

INSTANTIATE_TEST_SUITE_P(
    Displays, RunScriptWithoutDisplay,
    ::testing::Values(NoDisplay{"NeitherSet", {}}, NoDisplay{"EmptyDisplay", {{"DISPLAY", ""}}},
                      NoDisplay{"XServerNotThere", {{"DISPLAY", ":unused"}}},
                      NoDisplay{"MalformedDisplay", {{"DISPLAY", "nowhere"}}},
                      NoDisplay{"WaylandSocketMissing", {{"WAYLAND_DISPLAY", "wayland-k52"}, {"XDG_RUNTIME_DIR", ""}}},
                      NoDisplay{"WaylandWithoutRuntimeFolder", {{"WAYLAND_DISPLAY", "wayland-0"}}},
                      NoDisplay{"BothNotThere",
                                {{"DISPLAY", ":unused"}, {"WAYLAND_DISPLAY", "wayland-k52"}, {"XDG_RUNTIME_DIR", ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A listening Unix socket at `path`, as a Wayland compositor makes.
class ListeningSocket {
 public:
  explicit ListeningSocket(const fs::path& path) {
    m_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = path.string();
    if (m_fd < 0 || name.size() >= sizeof(address.sun_path)) return;
    std::copy(name.begin(), name.end(), address.sun_path);
    m_ok = ::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 && ::listen(m_fd, 1) == 0;
  }
  ~ListeningSocket() {
    if (m_fd >= 0) ::close(m_fd);
  }
  bool Ok() const { return m_ok; }

 private:
  int m_fd = -1;
  bool m_ok = false;
};

// What happens once there is a display: only run-time packages, the one
// target built, the program started.
void ExpectProgramBuiltAndStarted(const RunResult& run, const std::vector<std::string>& calls) {
  EXPECT_EQ(run.failure, "") << run.output;
  const auto builds =
      std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("cmake --build ", 0) == 0; });
  EXPECT_EQ(builds, 1);
  for (const std::string& call : calls) {
    if (call.rfind("cmake --build ", 0) == 0) {
      EXPECT_NE((call + " ").find(" --target K52ShuttleNavigate "), std::string::npos) << call;
    }
  }
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), "K52ShuttleNavigate") << "the program is started last";
}

TEST_F(RunScript, OnAWaylandSessionInstallsOnlyWhatTheProgramNeeds) {
  const fs::path runtime = m_scratch / "runtime";
  fs::create_directories(runtime);
  ListeningSocket compositor(runtime / "wayland-k52");
  ASSERT_TRUE(compositor.Ok());
  const RunResult run =
      RunTool("run.sh", {}, {{"WAYLAND_DISPLAY", "wayland-k52"}, {"XDG_RUNTIME_DIR", runtime.string()}});
  const std::set<std::string> packages = InstalledPackages();
  for (const std::string& p : packages) EXPECT_TRUE(kRunTimePackages.contains(p)) << p << " is not needed to run";
  for (const std::string& p : kRunTimeNeeds) EXPECT_TRUE(packages.contains(p)) << p << " is missing";
  ExpectProgramBuiltAndStarted(run, Calls());
}

TEST_F(RunScript, OnAnXDisplayThatAnswersGoesOn) {
  XSession x;
  ASSERT_EQ(x.Failure(), "");
  const RunResult run = RunTool("run.sh", {}, {{"DISPLAY", x.Env().at("DISPLAY")}});
  const std::set<std::string> packages = InstalledPackages();
  for (const std::string& p : packages) EXPECT_TRUE(kRunTimePackages.contains(p)) << p << " is not needed to run";
  ExpectProgramBuiltAndStarted(run, Calls());
}

// ./tools/test.sh installs everything, the test tools too, through the same
// script without "run".
TEST_F(RunScript, TheWholeInstallHasTheTestToolsAndEverythingTheProgramNeeds) {
  const RunResult run = RunTool("install-deps.sh", {}, {});
  EXPECT_EQ(run.failure, "") << run.output;
  const std::set<std::string> packages = InstalledPackages();
  for (const std::string& p : kTestOnlyPackages) EXPECT_TRUE(packages.contains(p)) << p;
  for (const std::string& p : kRunTimeNeeds) EXPECT_TRUE(packages.contains(p)) << p;
}

}  // namespace
}  // namespace k52::test

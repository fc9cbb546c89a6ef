/*
 * Runs a headless weston for as long as the object lives. The constructor makes a home and a
 * runtime folder, fills m_env with what a client needs, starts the compositor and polls its socket
 * until a connection succeeds. A step found to have failed puts its cause in m_failure and returns
 * early, so m_compositor can still be null when the destructor runs.
 */
#include "tests/support/weston_session.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <exception>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/session_start.h"

namespace k52::test {

namespace {

using session::kPoll;
using session::kStartWait;
using session::kToolPath;
constexpr char kSocket[] = "wayland-k52";

// True when a client can connect to the socket at `path`: the compositor
// has bound and listens on it, and takes the client once its loop runs.
bool Accepts(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string name = path.string();
  // The terminating zero must fit too: with Linux's 108-byte sun_path the longest path taken is
  // 107 bytes.
  if (name.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  close(fd);
  return connected;
}

}  // namespace

WestonSession::WestonSession(const std::filesystem::path& runtimeFolder) {
  try {
    m_scratch = std::make_unique<TempFolder>("k52-weston");
  } catch (const std::exception& e) {
    m_failure = e.what();
    return;
  }
  const std::filesystem::path home = m_scratch->Path() / "home";
  const std::filesystem::path runtime = runtimeFolder.empty() ? m_scratch->Path() / "runtime" : runtimeFolder;
  for (const std::filesystem::path& folder : {home, runtime}) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Set separately because create_directories also succeeds on a folder that already exists,
    // whatever its mode; a runtimeFolder passed in is therefore narrowed to its owner as well.
    if (!error)
      std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace,
                                   error);
    if (error) {
      m_failure = "making " + folder.string() + ": " + error.message();
      return;
    }
  }
  m_env = {{"PATH", kToolPath},
           {"HOME", home.string()},
           {"XDG_RUNTIME_DIR", runtime.string()},
           {"WAYLAND_DISPLAY", kSocket},
           {"LC_ALL", "C.UTF-8"}};
  m_log = m_scratch->Path() / "weston.log";
  Environment compositorEnv = m_env;
  // This variable tells clients where to connect; the compositor creates that socket itself, under
  // the name given by --socket.
  compositorEnv.erase("WAYLAND_DISPLAY");
  m_compositor = std::make_unique<Process>(
      std::vector<std::string>{"weston", "--backend=headless-backend.so", std::string("--socket=") + kSocket,
                               "--idle-time=0", "--no-config"},
      compositorEnv, ProcessOptions{.output = m_log});
  if (!m_compositor->Failure().empty()) {
    m_failure = m_compositor->Failure();
    return;
  }
  const auto deadline = Clock::now() + kStartWait;
  while (!Accepts(runtime / kSocket)) {
    // Checking Running() on each turn ends the wait as soon as weston exits, not after the full 30
    // seconds.
    if (!m_compositor->Running() || Clock::now() >= deadline) {
      m_failure = std::string("weston did not take clients within ") + std::to_string(kStartWait.count()) + " ms" +
                  (m_compositor->Running() ? "" : " (it ended)") + "; its log: " + Log();
      return;
    }
    std::this_thread::sleep_for(kPoll);
  }
}

WestonSession::~WestonSession() {
  if (m_compositor) {
    m_compositor->Signal(SIGTERM);
    m_compositor->WaitExit(milliseconds(5000));
  }
  // Destroying the Process kills a group that outlasted the 5 seconds, and does so before the
  // scratch folder, destroyed with the members, is removed.
  m_compositor.reset();
}

std::string WestonSession::Log() const {
  std::ifstream in(m_log);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace k52::test

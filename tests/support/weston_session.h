#pragma once
// A private Wayland compositor for tests: Debian's weston with its headless
// backend, its socket in a runtime folder of the session's own (or one it is
// given, beside an X session's), and a bounded wait until it takes clients.

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/process.h"
#include "tests/support/temp_folder.h"

namespace k52::test {

class WestonSession {
 public:
  // The compositor's socket goes into `runtimeFolder` (an XDG_RUNTIME_DIR
  // that only its owner may enter); an empty one: a folder of its own.
  explicit WestonSession(const std::filesystem::path& runtimeFolder = {});
  ~WestonSession();
  WestonSession(const WestonSession&) = delete;
  WestonSession& operator=(const WestonSession&) = delete;

  // Empty once the compositor takes clients; else what failed.
  const std::string& Failure() const { return m_failure; }
  // What a client needs to reach this compositor and no display else:
  // XDG_RUNTIME_DIR, WAYLAND_DISPLAY, a home of its own, PATH and LC_ALL.
  const Environment& Env() const { return m_env; }
  // The compositor's log, for a failure message.
  std::string Log() const;

 private:
  std::unique_ptr<TempFolder> m_scratch;  // declared first: removed after the compositor
  std::filesystem::path m_log;
  std::unique_ptr<Process> m_compositor;
  Environment m_env;
  std::string m_failure;
};

}  // namespace k52::test

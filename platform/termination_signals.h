#pragma once
// SIGINT, SIGTERM and SIGHUP (Ctrl+C, kill, the end of a session) end every
// running dialog as Esc does, on the window thread, so that each dialog's
// OnDestroy still runs. Needs the toolkit to be running.

#include <memory>

namespace k52::platform {

class TerminationSignals {
 public:
  TerminationSignals();
  ~TerminationSignals();  // puts the previous handlers back
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace k52::platform

#pragma once
// While one of these lives, the process's requests to stop end every running
// dialog as Esc does, on the window thread, so that each dialog's OnDestroy
// still runs. Needs the toolkit to be running. What a request to stop is
// differs by system:
//  - Linux: SIGINT, SIGTERM and SIGHUP (Ctrl+C, kill, the end of a session);
//  - Windows: the console's Ctrl+C, Ctrl+Break and close events, for a run
//    that shares a console. The end of the session is not this object's: it
//    comes to the dialogs themselves as WM_ENDSESSION.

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

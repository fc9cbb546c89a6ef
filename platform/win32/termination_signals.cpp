#include "platform/common/termination_signals.h"

#include "platform/win32/dialog_window.h"

namespace k52::platform {

// A GUI program has no console and so no Ctrl+C; one started from a console
// that it shares still gets the console's events, which end the running
// dialogs on the window thread as Esc does. The end of the session comes as
// WM_ENDSESSION to the dialogs themselves.
struct TerminationSignals::Impl {
  static BOOL WINAPI OnConsoleEvent(DWORD event) {
    switch (event) {
      case CTRL_C_EVENT:
      case CTRL_BREAK_EVENT:
      case CTRL_CLOSE_EVENT:
        return PostCancelToRunningDialogs() ? TRUE : FALSE;
      default:
        return FALSE;
    }
  }
};

TerminationSignals::TerminationSignals() : m_impl(std::make_unique<Impl>()) {
  ::SetConsoleCtrlHandler(&Impl::OnConsoleEvent, TRUE);
}

TerminationSignals::~TerminationSignals() { ::SetConsoleCtrlHandler(&Impl::OnConsoleEvent, FALSE); }

}  // namespace k52::platform

/*
 * Turns SIGINT, SIGTERM and SIGHUP into a cancel of the running dialogs. Little may be called
 * inside a signal handler, so OnSignal only writes a byte to a pipe, and a socket notifier picks
 * it up in the event loop and does the rest there. The constructor readies the pipe and notifier
 * before it installs the handlers; the destructor restores the previous handlers before it takes
 * them down.
 */
#include "platform/common/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>

#include "platform/dialog.h"

namespace k52::platform {

namespace {

constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};

// The write end of the pipe that carries signals to the window thread.
volatile std::sig_atomic_t g_writeFd = -1;

void OnSignal(int) {
  // write may change errno, which the interrupted code may be about to read.
  const int savedErrno = errno;
  const char byte = 1;
  if (g_writeFd >= 0) (void)!write(g_writeFd, &byte, 1);
  errno = savedErrno;
}

}  // namespace

struct TerminationSignals::Impl {
  int fds[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier;
  std::array<struct sigaction, kSignals.size()> previous{};
};

TerminationSignals::TerminationSignals() : m_impl(std::make_unique<Impl>()) {
  // O_NONBLOCK lets the read loop end once the pipe is empty, and keeps the handler from hanging
  // on a full one.
  if (pipe2(m_impl->fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  g_writeFd = m_impl->fds[1];
  m_impl->notifier = std::make_unique<QSocketNotifier>(m_impl->fds[0], QSocketNotifier::Read);
  const int readFd = m_impl->fds[0];
  QObject::connect(m_impl->notifier.get(), &QSocketNotifier::activated, [readFd] {
    char bytes[16];
    while (read(readFd, bytes, sizeof bytes) > 0) {
    }
    CDialog::CancelRunningDialogs();
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &m_impl->previous[i]);
}

TerminationSignals::~TerminationSignals() {
  // Still -1 when the pipe could not be made; no handler was installed then.
  if (m_impl->fds[0] < 0) return;
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &m_impl->previous[i], nullptr);
  g_writeFd = -1;
  m_impl->notifier.reset();
  close(m_impl->fds[0]);
  close(m_impl->fds[1]);
}

}  // namespace k52::platform

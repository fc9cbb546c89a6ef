#pragma once
// Driving a modal run from a test: the test's steps run inside the dialog's
// own event loop once its window is shown, and must end the run.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <functional>

#include "platform/dialog.h"

namespace k52::test {

// Runs `dialog` modally; `whileShown` runs once inside its loop. A run that
// the steps leave going is ended after a generous guard and fails the test.
inline int RunModal(platform::CDialog& dialog, const std::function<void()>& whileShown) {
  bool ended = false;
  QTimer::singleShot(0, [&] { whileShown(); });
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    if (ended) return;
    ADD_FAILURE() << "the modal run was left running";
    platform::CDialog::CancelRunningDialogs();
  });
  guard.start(20000);
  const int result = dialog.DoModal();
  ended = true;
  return result;
}

// Lets queued events (a signal's notifier, a queued command) reach their targets.
inline void ProcessPendingEvents() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

}  // namespace k52::test

#pragma once
// Driving a modal run from a test: the test's steps run inside the dialog's
// own event loop once its window is shown, and must end the run.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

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

// The lines of a text file, line breaks removed; empty when it is missing.
inline std::vector<std::string> FileLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// A fresh folder for one test's settings file, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "k52-gui-XXXXXX").string();
    m_path = mkdtemp(pattern.data());
  }
  ~TempFolder() { std::filesystem::remove_all(m_path); }
  const std::filesystem::path& Path() const { return m_path; }
  std::filesystem::path SettingsFile() const { return m_path / "K52Shattle.ini"; }
  void Write(const std::string& text) const { std::ofstream(SettingsFile()) << text; }

 private:
  std::filesystem::path m_path;
};

}  // namespace k52::test

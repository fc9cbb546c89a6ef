#include "platform/qt/toolkit_start.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace k52::platform {

namespace {

struct HeldMessage {
  QtMsgType type;
  QString text;
};

std::vector<HeldMessage>* g_held = nullptr;
const char* g_programName = "";

[[noreturn]] void Fail() {
  std::fprintf(stderr, "%s: no display to open the window on (DISPLAY or WAYLAND_DISPLAY is not usable)\n",
               g_programName);
  std::_Exit(1);
}

// While the toolkit starts, its messages are held back; the fatal one that
// it gives when no platform plugin can start ends the process with one line.
void HoldMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtFatalMsg) Fail();
  if (g_held) g_held->push_back({type, text});
}

bool WindowSystemNamed() {
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("QT_QPA_PLATFORM");
}

}  // namespace

std::unique_ptr<QApplication> StartToolkit(const char* programName) {
  g_programName = programName;
  if (!WindowSystemNamed()) Fail();
  // The toolkit keeps argc and argv for the whole run.
  static int argc = 1;
  static std::string name;
  static char* argv[] = {nullptr, nullptr};
  name = programName;
  argv[0] = name.data();

  std::vector<HeldMessage> held;
  g_held = &held;
  const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
  auto app = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previous);
  g_held = nullptr;
  for (const HeldMessage& message : held) qt_message_output(message.type, {}, message.text);
  return app;
}

}  // namespace k52::platform

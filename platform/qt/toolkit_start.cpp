#include "platform/qt/toolkit_start.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/qt/platform_choice.h"

namespace k52::platform {

namespace {

struct HeldMessage {
  QtMsgType type;
  QString text;
};

std::vector<HeldMessage>* g_held = nullptr;
const char* g_programName = "";
PlatformChoice g_choice;

std::optional<std::string> Getenv(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

// Whether a platform plugin of this name is where the toolkit looks for
// them. Read from the plugins' metadata, which loads none of them.
bool PluginInstalled(const std::string& plugin) {
  QStringList folders;
  if (const std::optional<std::string> path = Getenv("QT_QPA_PLATFORM_PLUGIN_PATH"))
    folders << QString::fromLocal8Bit(path->c_str());
  for (const QString& folder : QCoreApplication::libraryPaths()) folders << folder + QLatin1String("/platforms");
  const QString key = QString::fromStdString(plugin);
  for (const QString& folder : folders) {
    const QDir dir(folder);
    for (const QString& file : dir.entryList(QDir::Files)) {
      const QJsonObject meta = QPluginLoader(dir.filePath(file)).metaData();
      if (!meta.value(QLatin1String("IID")).toString().contains(QLatin1String("QPlatformIntegrationFactoryInterface")))
        continue;
      const QJsonArray keys = meta.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray();
      for (const QJsonValue& k : keys)
        if (k.toString().compare(key, Qt::CaseInsensitive) == 0) return true;
    }
  }
  return false;
}

[[noreturn]] void Fail() {
  const std::string message = NoDisplayMessage(g_choice.tried, PluginInstalled);
  std::fprintf(stderr, "%s: %s\n", g_programName, message.c_str());
  std::_Exit(1);
}

// While the toolkit starts, its messages are held back; the fatal one that
// it gives when no platform plugin can start ends the process with one line.
void HoldMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtFatalMsg) Fail();
  if (g_held) g_held->push_back({type, text});
}

}  // namespace

std::unique_ptr<QApplication> StartToolkit(const char* programName) {
  g_programName = programName;
  g_choice = ChoosePlatform(Getenv);
  if (g_choice.tried.empty()) Fail();
  // The toolkit keeps argc and argv for the whole run. The plugins go in as
  // its -platform argument, not the environment, so that programs started
  // from here (the help viewer) choose their own.
  static std::string name, platforms;
  static char platformOption[] = "-platform";
  static char* argv[] = {nullptr, nullptr, nullptr, nullptr};
  static int argc = 1;
  name = programName;
  argv[0] = name.data();
  if (!g_choice.argument.empty()) {
    platforms = g_choice.argument;
    argv[1] = platformOption;
    argv[2] = platforms.data();
    argc = 3;
  }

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

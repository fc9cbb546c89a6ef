#include "platform/help.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>
#include <system_error>

namespace k52::platform {

bool OpenHelpFile(const std::filesystem::path& helpFile) {
  std::error_code error;
  if (!helpFile.is_absolute() || !std::filesystem::is_regular_file(helpFile, error)) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(helpFile.native()))));
}

}  // namespace k52::platform

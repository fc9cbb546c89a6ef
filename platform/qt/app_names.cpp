#include "platform/app_names.h"

#include <QFile>

#include "platform/qt/qt_text.h"

namespace k52::platform {

AppNames AppNamesFor(const std::filesystem::path& executable) {
  if (executable.empty()) return {};
  std::filesystem::path helpFile = executable;
  helpFile.replace_extension(".HLP");
  // File names are bytes in the locale's encoding; the toolkit decodes them
  // without failing on bytes that are not valid there.
  const QString stem = QFile::decodeName(QByteArray::fromStdString(executable.stem().native()));
  return {ToU16String(stem), std::move(helpFile)};
}

}  // namespace k52::platform

#include "platform/common/app_names.h"

#include <QFile>

#include "platform/qt/qt_text.h"

namespace k52::platform {

// File names are bytes in the locale's encoding; the toolkit decodes them
// without failing on bytes that are not valid there.
std::u16string StemText(const std::filesystem::path& executable) {
  return ToU16String(QFile::decodeName(QByteArray::fromStdString(executable.stem().native())));
}

}  // namespace k52::platform

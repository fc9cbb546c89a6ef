#include "platform/qt/help.h"

#include <QByteArray>
#include <QDesktopServices>
#include <QUrl>

#include "platform/common/help.h"

namespace k52::platform {

bool OpenHelpFile(const std::filesystem::path& helpFile) {
  if (!HelpFileIsThere(helpFile)) return false;
  // The URL carries the path's own bytes, percent-encoded: decoded into text
  // first, bytes that are not valid in the file-name encoding would become
  // replacement characters, naming a file that does not exist.
  const QByteArray bytes = QByteArray::fromStdString(helpFile.native());
  const QUrl url = QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"), QUrl::StrictMode);
  // The desktop's opener is handed the URL's encoded form; a path that the
  // toolkit did not keep whole there cannot be passed on.
  if (!url.isValid() || QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()) != bytes) {
    return false;
  }
  return QDesktopServices::openUrl(url);
}

}  // namespace k52::platform

#include "platform/icon.h"

#include <QBuffer>
#include <QImageReader>
#include <QPixmap>
#include <map>

#include "platform/qt/icon_data.h"
#include "res/icon/program_icon.h"

namespace k52::platform {

namespace {

// Colour depth as a rank: true colour above any palette, a bigger palette
// above a smaller one.
int DepthRank(const QImage& image) { return image.colorCount() == 0 ? 1 << 24 : image.colorCount(); }

}  // namespace

const QIcon& IconData::Icon() const {
  if (m_icon) return *m_icon;
  QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(m_bytes.data()), static_cast<qsizetype>(m_bytes.size()));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "ico");
  std::map<int, QImage> bestBySize;
  for (int i = 0; i < reader.imageCount(); ++i) {
    if (!reader.jumpToImage(i)) break;
    QImage image = reader.read();
    if (image.isNull()) continue;
    QImage& best = bestBySize[image.width()];
    if (best.isNull() || DepthRank(image) > DepthRank(best)) best = std::move(image);
  }
  QIcon icon;
  for (const auto& [size, image] : bestBySize) icon.addPixmap(QPixmap::fromImage(image));
  m_icon = std::move(icon);
  return *m_icon;
}

IconHandle LoadIcon(int resourceId) {
  if (resourceId != res::IDR_MAINFRAME) return {};
  // Each handle decodes its own copy, so no pixmap outlives the toolkit.
  return IconHandle(std::make_shared<const IconData>(res::ProgramIconIco()));
}

}  // namespace k52::platform

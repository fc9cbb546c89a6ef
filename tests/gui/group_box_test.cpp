// A group box's frame runs through the middle of its title, as the dialog
// templates place the controls inside it.

#include "platform/qt/group_box.h"

#include <gtest/gtest.h>

#include <QImage>

namespace k52::platform {
namespace {

TEST(GroupBox, TheTopEdgeRunsThroughTheTitlesMiddle) {
  GroupBox box(QString::fromUtf16(u"ポイーン"), nullptr);
  box.resize(200, 80);
  const QImage image = box.grab().toImage();
  const QColor background = box.palette().window().color();
  const int middle = box.fontMetrics().height() / 2;
  const int pastTitle = box.fontMetrics().averageCharWidth() + box.fontMetrics().horizontalAdvance(box.title()) + 20;
  // Right of the title the top edge is drawn at the title's middle, and
  // nothing above it.
  EXPECT_NE(image.pixelColor(pastTitle, middle), background);
  for (int y = 0; y < middle; ++y) EXPECT_EQ(image.pixelColor(pastTitle, y), background) << y;
  // Behind the title the edge is covered; the title's own pixels stand there.
  bool titleInk = false;
  for (int x = 0; x < pastTitle - 20; ++x) titleInk |= image.pixelColor(x, middle) != background;
  EXPECT_TRUE(titleInk);
  EXPECT_EQ(image.pixelColor(1, middle - 1), background) << "no edge above the title's middle";
  EXPECT_NE(image.pixelColor(0, 79), background) << "the frame closes at the bottom";
}

}  // namespace
}  // namespace k52::platform

#pragma once
// A group box drawn as the dialog templates expect it: the frame's top edge
// runs through the middle of the title, which stands a little in from the
// left, so that the template's first line of controls (10 units below the
// box's top) sits inside the frame.

#include <QGroupBox>

namespace k52::platform {

class GroupBox final : public QGroupBox {
 public:
  GroupBox(const QString& title, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace k52::platform

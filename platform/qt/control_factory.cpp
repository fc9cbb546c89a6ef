/*
 * Builds the widget for one template control and puts it in place. CreateControl has CreateWidget
 * pick a maker by the control's class, then maps the template rectangle to pixels and applies
 * visibility, so the makers deal only with style bits, text and icons. Each widget is made as a
 * child of the given parent, which owns it. Push buttons are the only controls wired to the
 * command callback here.
 */
#include "platform/qt/control_factory.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/qt/group_box.h"
#include "platform/qt/icon_data.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/report_list.h"
#include "platform/qt/text_fit.h"
#include "platform/qt/up_down_widget.h"

namespace k52::platform {

namespace {

using res::ControlClass;

// Tab stops take focus by Tab and by click; other controls by click only.
Qt::FocusPolicy FocusFor(res::StyleBits style) { return (style & res::WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus; }

QWidget* CreateEdit(const res::ControlTemplate& c, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setReadOnly((c.style & res::ES_READONLY) != 0);
  edit->setFrame((c.style & res::WS_BORDER) != 0);
  const bool right = (c.style & res::ES_RIGHT) || (c.exStyle & res::WS_EX_RIGHT);
  edit->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  edit->setTextMargins(0, 0, 0, 0);
  edit->setFocusPolicy(FocusFor(c.style));
  return edit;
}

QWidget* CreateButton(const res::ControlTemplate& c, QWidget* parent, const std::function<void(int)>& command) {
  // The button type is a number held in the masked bits, not a flag, so it is compared whole.
  const res::StyleBits type = c.style & res::BS_TYPEMASK;
  if (type == res::BS_GROUPBOX) {
    return new GroupBox(ToQString(c.text), parent);
  }
  auto* button = new QPushButton(ToQString(c.text), parent);
  // An auto-default button turns into the default when it gets focus, which would mislead
  // DialogWindow's search for the default button on Enter.
  button->setAutoDefault(false);
  button->setDefault(type == res::BS_DEFPUSHBUTTON);
  button->setFocusPolicy(FocusFor(c.style));
  const int id = c.id;
  // The lambda holds copies of the callback and the id, so it outlives both references; the
  // connection ends with the parent.
  QObject::connect(button, &QPushButton::clicked, parent, [command, id] { command(id); });
  return button;
}

QWidget* CreateStatic(const res::ControlTemplate& c, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setFocusPolicy(Qt::NoFocus);
  if ((c.style & res::SS_TYPEMASK) == res::SS_ICON) {
    // An icon static shows the icon at the icon's own size.
    const IconHandle icon = LoadIcon(c.resource);
    if (const IconData* data = icon.Data()) {
      label->setPixmap(data->Icon().pixmap(kStandardIconSize, kStandardIconSize));
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    return label;
  }
  // Otherwise the label would guess the format and could render text that looks like markup.
  label->setTextFormat(Qt::PlainText);
  label->setText(ToQString(c.text));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

QWidget* CreateWidget(const res::ControlTemplate& c, QWidget* parent, const std::function<void(int)>& command) {
  switch (c.kind) {
    case ControlClass::kEdit:
      return CreateEdit(c, parent);
    case ControlClass::kButton:
      return CreateButton(c, parent, command);
    case ControlClass::kStatic:
      return CreateStatic(c, parent);
    case ControlClass::kListView: {
      auto* list = new ReportList(parent, c.style);
      list->setFocusPolicy(FocusFor(c.style));
      return list;
    }
    case ControlClass::kUpDown:
      return new UpDownWidget(parent, c.style);
  }
  return nullptr;
}

}  // namespace

QWidget* CreateControl(const res::ControlTemplate& control, DialogBaseUnits base, QWidget* parent,
                       const std::function<void(int)>& command) {
  QWidget* widget = CreateWidget(control, parent, command);
  // The size comes from the mapped edges, not from mapping the width alone: with base.cx 6, x 7
  // and cx 25 give edges 11 and 48, so 37 pixels, where 25 units alone would give 38.
  const CRect r = MapDialogRect(control.rect, base);
  widget->setGeometry(r.left, r.top, r.Width(), r.Height());
  if (auto* label = qobject_cast<QLabel*>(widget)) WidenToFit(*label);
  // A control hidden explicitly here stays hidden when the dialog itself is shown.
  widget->setVisible((control.style & res::WS_VISIBLE) != 0);
  return widget;
}

}  // namespace k52::platform

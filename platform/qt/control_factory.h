#pragma once
// Makes the widget of one template control, at its place in pixels.

#include <QWidget>
#include <functional>

#include "platform/qt/dialog_units.h"
#include "res/dialogs/dialog_template.h"

namespace k52::platform {

// `command` receives the id of a push button when it is clicked.
QWidget* CreateControl(const res::ControlTemplate& control, DialogBaseUnits base, QWidget* parent,
                       const std::function<void(int)>& command);

}  // namespace k52::platform

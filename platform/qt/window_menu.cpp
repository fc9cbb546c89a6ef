#include "platform/qt/window_menu.h"

#include <QActionGroup>

#include "platform/qt/qt_text.h"

namespace k52::platform {

void FillWindowMenu(QMenu& menu, const std::vector<CMenu::Item>& items,
                    const std::function<void(std::uintptr_t)>& choose) {
  // Radio entries that follow each other are one group: the style draws
  // them with a dot, and one is checked at a time.
  QActionGroup* radios = nullptr;
  for (const CMenu::Item& item : items) {
    if (item.separator) {
      menu.addSeparator();
      radios = nullptr;
      continue;
    }
    if (!item.popup.empty()) {
      QMenu* submenu = menu.addMenu(ToQString(item.text));
      submenu->setEnabled(!item.grayed);
      FillWindowMenu(*submenu, item.popup, choose);
      radios = nullptr;
      continue;
    }
    QAction* action = menu.addAction(ToQString(item.text));
    if (item.radio) {
      if (!radios) radios = new QActionGroup(&menu);
      radios->addAction(action);
      action->setCheckable(true);
    } else {
      radios = nullptr;
      action->setCheckable(item.checked);
    }
    action->setChecked(item.checked);
    action->setEnabled(!item.grayed);
    const std::uintptr_t id = item.id;
    QObject::connect(action, &QAction::triggered, &menu, [choose, id] { choose(id); });
  }
}

}  // namespace k52::platform

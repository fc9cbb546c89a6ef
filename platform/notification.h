#pragma once
// CNotifier: desktop notifications from one window, shown by the desktop's
// own notification service with the program's icon and name, each with the
// desktop's notification sound once. Where no service answers, the sound
// alone (a beep). Nothing here waits on the service.

#include <memory>
#include <string_view>

#include "platform/wnd.h"

namespace k52::platform {

class CNotifier {
 public:
  CNotifier();
  ~CNotifier();
  CNotifier(const CNotifier&) = delete;
  CNotifier& operator=(const CNotifier&) = delete;

  // Makes ready to notify for `window`: on Windows the program's icon comes
  // into the notification area (the notifications come from it); elsewhere
  // the service is looked up. Again while added changes nothing.
  void Add(CWnd& window);
  // Takes the icon out of the notification area; a notification already
  // shown stays until it times out. Call it before the window goes.
  void Remove();
  bool IsAdded() const;
  // Shows `title` and `body` and sounds once; adds first where not added.
  void Notify(CWnd& window, std::u16string_view title, std::u16string_view body);

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

}  // namespace k52::platform

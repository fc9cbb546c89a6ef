#pragma once
// The application object: it fixes the settings path when it is constructed,
// before main, and its start-up runs the main dialog once.

#include "app/system_time_clock.h"
#include "platform/win_app.h"
#include "settings/profile.h"

namespace k52 {

class CK52ShuttleApp final : public platform::CWinApp {
 public:
  // The settings file "K52Shattle.ini" beside the running executable, or the
  // user's own where that folder cannot be written. Opens no window and
  // touches no file.
  CK52ShuttleApp();

  // Runs the main dialog modally, ignoring its result; always false, so that
  // the process ends once the dialog has written its settings.
  bool InitInstance() override;

 private:
  settings::Profile m_profile;
  SystemTimeClock m_clock;
};

}  // namespace k52

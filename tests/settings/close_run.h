#pragma once
// One run of the program as the settings see it: the offset read as the
// dialog starts, then a close that stores the offset one higher and the
// place 11, 22 together.

#include "settings/profile.h"

namespace k52::settings::testing {

struct CloseRun {
  int spinPos;  // as read at the start
  bool saved;
};

inline CloseRun StartAndClose(Profile& profile) {
  const int spinPos = profile.GetProfileInt(u"SETTING", u"SPINPOS", 0);
  Profile::Batch close(profile);
  profile.WriteProfileInt(u"SETTING", u"SPINPOS", spinPos + 1);
  profile.WriteProfileInt(u"SETTING", u"POSX", 11);
  profile.WriteProfileInt(u"SETTING", u"POSY", 22);
  return {spinPos, close.Store()};
}

}  // namespace k52::settings::testing

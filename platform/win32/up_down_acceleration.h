#pragma once
// The step of a held up-down arrow: 1, then 5 once it has been held 2 s,
// then 20 once held 5 s, as Windows' up-down control steps by default and
// as the other back end's spinner does. Wine's control has no default
// acceleration, and reads UDM_SETACCEL's seconds as the time between two
// steps rather than the time held, so the table cannot be handed to it:
// the dialog sets each step's size itself, in the control's UDN_DELTAPOS,
// and the control's own repeat keeps its pace.

#include <cstdint>

namespace k52::platform {

class UpDownAcceleration {
 public:
  // A pause longer than this between two steps starts a new hold, should the
  // end of the last one have gone unseen (its capture taken away, say).
  static constexpr std::uint64_t kHoldGapMs = 1000;

  // The step to make for a step of `proposed` (its sign gives the arrow)
  // asked for at `nowMs` on a monotonic clock.
  int Step(int proposed, std::uint64_t nowMs);
  // The arrow was let go.
  void EndHold() { m_bHeld = false; }

 private:
  bool m_bHeld = false;
  std::uint64_t m_nPressedAt = 0;
  std::uint64_t m_nLastStepAt = 0;
};

}  // namespace k52::platform

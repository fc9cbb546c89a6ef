/*
 * Measures a hold from its first step and takes the step size from the first table entry whose
 * time has been reached.
 */
#include "platform/win32/up_down_acceleration.h"

namespace k52::platform {
namespace {

struct Stage {
  std::uint64_t heldMs;
  int step;
};

// Latest stage first.
constexpr Stage kStages[] = {{5000, 20}, {2000, 5}, {0, 1}};

}  // namespace

int UpDownAcceleration::Step(int proposed, std::uint64_t nowMs) {
  if (proposed == 0) return 0;
  if (!m_bHeld || nowMs - m_nLastStepAt > kHoldGapMs || nowMs < m_nLastStepAt) {
    m_bHeld = true;
    m_nPressedAt = nowMs;
  }
  m_nLastStepAt = nowMs;
  const std::uint64_t held = nowMs - m_nPressedAt;
  int step = 1;
  for (const Stage& stage : kStages) {
    // Held for 2500 ms, the arrow misses 5000, meets 2000 and steps by 5; the order of the table
    // decides this.
    if (held >= stage.heldMs) {
      step = stage.step;
      break;
    }
  }
  return proposed < 0 ? -step : step;
}

}  // namespace k52::platform

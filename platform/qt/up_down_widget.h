#pragma once
// The up-down control's widget: two arrows drawn as the style draws a spin
// box's buttons. A press on an arrow steps once and, held, repeats, with
// larger steps the longer it is held; nothing else moves it (it takes no
// focus, no keys and no wheel).

#include <QBasicTimer>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "res/dialogs/window_styles.h"

namespace k52::platform {

class UpDownWidget final : public QWidget {
 public:
  UpDownWidget(QWidget* parent, res::StyleBits style);

  // Attaches the buddy: inside its right end with the align-right style, and
  // showing the position with the buddy-integer style. Returns the old buddy.
  QWidget* SetBuddy(QWidget* buddy);
  QWidget* Buddy() const { return m_buddy; }

  int Pos() const { return m_nPos; }
  int SetPos(int pos);
  void SetRange(int lower, int upper);
  int Lower() const { return m_nLower; }
  int Upper() const { return m_nUpper; }

  // The timer that repeats a held arrow; 0 while no arrow is held.
  int RepeatTimerId() const { return m_repeat.timerId(); }

  // Milliseconds before a held arrow repeats, and between repeats.
  static constexpr int kRepeatDelayMs = 400;
  static constexpr int kRepeatIntervalMs = 50;
  // The size of a repeat's step by how long the arrow has been held, as the
  // Windows up-down control accelerates by default: 1, then 5 after 2 s,
  // then 20 after 5 s.
  static int StepAfter(std::int64_t heldMs);
  // How many repeats have fallen due once the arrow has been held `heldMs`.
  static std::int64_t RepeatsDueBy(std::int64_t heldMs);
  // How many units repeats `first` to `last` (not included) step together,
  // each by its own size: counted, not looped, for a hold of any length.
  static std::int64_t UnitsOfRepeats(std::int64_t first, std::int64_t last);

  // Milliseconds from a fixed point, for the hold's length; a steady clock
  // unless a test gives its own.
  using HoldClock = std::function<std::int64_t()>;
  void SetHoldClock(HoldClock clock) { m_holdClock = std::move(clock); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  enum class Arrow { kNone, kUp, kDown };

  Arrow ArrowAt(QPoint point) const;
  // `count` units towards the upper end (up) or the lower end (down),
  // stopping there.
  void Step(Arrow arrow, int count = 1);
  // Makes the repeats that are due by now, each of its own size, so that the
  // position follows the time held however late the timer comes.
  void Repeat();
  bool CanStep(Arrow arrow) const;
  void ShowInBuddy();

  res::StyleBits m_style;
  QPointer<QWidget> m_buddy;
  int m_nPos = 0;
  int m_nLower = 0;
  int m_nUpper = 100;
  bool m_bRangeSet = false;
  Arrow m_pressed = Arrow::kNone;
  bool m_bOnPressed = false;  // the pointer is still on the pressed arrow
  QBasicTimer m_repeat;
  HoldClock m_holdClock;
  std::int64_t m_pressedAt = 0;
  std::int64_t m_repeatsDone = 0;
};

}  // namespace k52::platform

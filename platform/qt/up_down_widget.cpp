#include "platform/qt/up_down_widget.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <algorithm>
#include <array>
#include <chrono>
#include <limits>

#include "platform/qt/text_fit.h"

namespace k52::platform {

UpDownWidget::UpDownWidget(QWidget* parent, res::StyleBits style)
    : QWidget(parent), m_style(style), m_holdClock([] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
      }) {
  setFocusPolicy(Qt::NoFocus);
}

namespace {

// The acceleration: from each time held on, the size of a repeat's step.
struct Acceleration {
  std::int64_t fromMs;
  int step;
};
constexpr std::array<Acceleration, 3> kAcceleration = {{{0, 1}, {2000, 5}, {5000, 20}}};

}  // namespace

int UpDownWidget::StepAfter(std::int64_t heldMs) {
  int step = kAcceleration.front().step;
  for (const Acceleration& a : kAcceleration)
    if (heldMs >= a.fromMs) step = a.step;
  return step;
}

std::int64_t UpDownWidget::RepeatsDueBy(std::int64_t heldMs) {
  // Repeat k falls due kRepeatDelayMs + k * kRepeatIntervalMs after the press.
  return heldMs < kRepeatDelayMs ? 0 : (heldMs - kRepeatDelayMs) / kRepeatIntervalMs + 1;
}

std::int64_t UpDownWidget::UnitsOfRepeats(std::int64_t first, std::int64_t last) {
  // Counted band by band of the acceleration, so that a hold of any length
  // costs the same. No band's count needs to exceed what any range can take.
  constexpr std::int64_t kMostCounted = std::numeric_limits<int>::max();
  std::int64_t units = 0;
  for (std::size_t i = 0; i < kAcceleration.size(); ++i) {
    const std::int64_t bandFirst = RepeatsDueBy(kAcceleration[i].fromMs - 1);
    const std::int64_t bandLast = i + 1 < kAcceleration.size() ? RepeatsDueBy(kAcceleration[i + 1].fromMs - 1)
                                                               : std::numeric_limits<std::int64_t>::max();
    const std::int64_t count = std::min(last, bandLast) - std::max(first, bandFirst);
    if (count > 0) units += std::min(count, kMostCounted) * kAcceleration[i].step;
  }
  return units;
}

QWidget* UpDownWidget::SetBuddy(QWidget* buddy) {
  QWidget* previous = m_buddy;
  m_buddy = buddy;
  if (buddy && (m_style & (res::UDS_ALIGNRIGHT | res::UDS_ALIGNLEFT))) {
    // The buddy gives up our width at the aligned end; we stand there with
    // its height.
    const QRect field = buddy->geometry();
    const int width = std::min(this->width(), field.width());
    if (m_style & res::UDS_ALIGNRIGHT) {
      setGeometry(field.right() + 1 - width, field.top(), width, field.height());
      buddy->setGeometry(field.left(), field.top(), field.width() - width, field.height());
    } else {
      setGeometry(field.left(), field.top(), width, field.height());
      buddy->setGeometry(field.left() + width, field.top(), field.width() - width, field.height());
    }
    raise();
  }
  ShowInBuddy();
  return previous;
}

int UpDownWidget::SetPos(int pos) {
  const int previous = m_nPos;
  m_nPos = m_bRangeSet ? std::clamp(pos, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper)) : pos;
  ShowInBuddy();
  if (m_nPos != previous) update();
  return previous;
}

void UpDownWidget::SetRange(int lower, int upper) {
  m_nLower = lower;
  m_nUpper = upper;
  m_bRangeSet = true;
  SetPos(m_nPos);
  update();
}

bool UpDownWidget::CanStep(Arrow arrow) const {
  const int towards = arrow == Arrow::kUp ? m_nUpper : m_nLower;
  return arrow != Arrow::kNone && m_nPos != towards;
}

void UpDownWidget::Step(Arrow arrow, int count) {
  if (!CanStep(arrow)) return;
  const int towards = arrow == Arrow::kUp ? m_nUpper : m_nLower;
  const int distance = std::abs(towards - m_nPos);
  SetPos(m_nPos + (towards > m_nPos ? 1 : -1) * std::min(count, distance));
}

void UpDownWidget::ShowInBuddy() {
  if (!m_buddy || !(m_style & res::UDS_SETBUDDYINT)) return;
  if (auto* edit = qobject_cast<QLineEdit*>(m_buddy.data())) {
    const QString text = QString::number(m_nPos);
    if (edit->text() != text) edit->setText(text);
    // Sized for the longest number of the range, so that it does not change
    // as the position does.
    const QString lower = QString::number(m_nLower), upper = QString::number(m_nUpper);
    FitInside(*edit, m_bRangeSet && lower.size() > upper.size() ? lower : m_bRangeSet ? upper : text);
  }
}

UpDownWidget::Arrow UpDownWidget::ArrowAt(QPoint point) const {
  if (!rect().contains(point)) return Arrow::kNone;
  return point.y() < height() / 2 ? Arrow::kUp : Arrow::kDown;
}

void UpDownWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int half = height() / 2;
  const struct {
    Arrow arrow;
    QRect rect;
    QStyle::PrimitiveElement symbol;
  } parts[] = {{Arrow::kUp, QRect(0, 0, width(), half), QStyle::PE_IndicatorSpinUp},
               {Arrow::kDown, QRect(0, half, width(), height() - half), QStyle::PE_IndicatorSpinDown}};
  for (const auto& part : parts) {
    QStyleOptionButton button;
    button.initFrom(this);
    button.rect = part.rect;
    button.state |= (m_pressed == part.arrow) ? QStyle::State_Sunken : QStyle::State_Raised;
    if (!CanStep(part.arrow)) button.state &= ~QStyle::State_Enabled;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
    style()->drawPrimitive(part.symbol, &button, &painter, this);
  }
}

void UpDownWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  m_pressed = ArrowAt(event->position().toPoint());
  m_bOnPressed = true;
  Step(m_pressed);
  m_pressedAt = m_holdClock();
  m_repeatsDone = 0;
  if (m_pressed != Arrow::kNone) m_repeat.start(kRepeatDelayMs, this);
  update();
}

void UpDownWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  m_pressed = Arrow::kNone;
  m_repeat.stop();
  update();
}

void UpDownWidget::mouseMoveEvent(QMouseEvent* event) {
  m_bOnPressed = ArrowAt(event->position().toPoint()) == m_pressed;
}

void UpDownWidget::wheelEvent(QWheelEvent* event) { event->accept(); }

void UpDownWidget::timerEvent(QTimerEvent* event) {
  if (event->timerId() != m_repeat.timerId()) return QWidget::timerEvent(event);
  Repeat();
}

void UpDownWidget::Repeat() {
  // Every repeat due by now is made at once, however late the timer comes or
  // however far the clock has jumped; they step only while the pointer stays
  // on the pressed arrow, and the repeats stop at the end of the range.
  const std::int64_t held = m_holdClock() - m_pressedAt;
  const std::int64_t due = RepeatsDueBy(held);
  if (due > m_repeatsDone && CanStep(m_pressed)) {
    if (m_bOnPressed) {
      const std::int64_t units = UnitsOfRepeats(m_repeatsDone, due);
      Step(m_pressed, static_cast<int>(std::min<std::int64_t>(units, std::numeric_limits<int>::max())));
    }
    m_repeatsDone = due;
  }
  if (!CanStep(m_pressed)) {
    m_repeat.stop();
    return;
  }
  const std::int64_t next = kRepeatDelayMs + m_repeatsDone * kRepeatIntervalMs;
  m_repeat.start(static_cast<int>(std::clamp<std::int64_t>(next - held, 0, kRepeatIntervalMs)), this);
}

}  // namespace k52::platform

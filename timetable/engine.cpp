#include "timetable/engine.h"

#include <optional>

namespace k52 {
namespace {

constexpr int kFillProbes = 10;  // 1, 61, ..., 541 seconds
constexpr TimeValue kFirstProbe = 1;
constexpr TimeValue kProbeStep = 60;
constexpr int kFillLimit = 2;
constexpr int kAheadCap = 3;

// The departure test of a probe: the local minute of `probe` when the slot
// departs in it, that is when the slot is enabled, its interval divides the
// minute (truncating, so -1 of a failed conversion passes only interval 1)
// and it has not listed that minute already; nullopt otherwise. A disabled
// slot is looked at no further, so slot 11's interval of 0 is never a
// divisor. The fill's limit of rows out is the caller's to test.
std::optional<int> DepartureMinute(const CShuttle& slot, TimeValue probe) {
  if (slot.m_bEnabled != true) return std::nullopt;
  const int minute = LocalMinute(probe);
  if (minute % slot.m_nInterval != 0 || minute == slot.m_nLastMinute) return std::nullopt;
  return minute;
}

void ListDeparture(CShuttle& slot, Board& board, TimeValue probe, int minute) {
  // The shift is the interval in seconds: a probe in the last seconds of its
  // minute names the following minute.
  const std::u16string text = FormatLocalTime(probe + slot.m_nInterval, kTimePattern);
  const int index = board.InsertRow(text);
  board.SetRowText(index, 1, slot.m_strDestination);
  board.SetRowText(index, 2, slot.m_strLimit);
  slot.m_nLastMinute = minute;
  if (slot.m_nAhead < kAheadCap) ++slot.m_nAhead;
}

CShuttle& SlotOf(RouteSlots& slots, std::size_t board, std::size_t position) {
  return slots[board * kSlotsPerBoard + position];
}

}  // namespace

void FillBoards(RouteSlots& slots, const Boards& boards, Clock& clock, OffsetSource& offset) {
  for (std::size_t b = 0; b < kBoardCount; ++b) {
    for (std::size_t p = 0; p < kSlotsPerBoard; ++p) {
      CShuttle& slot = SlotOf(slots, b, p);
      const TimeValue reading = clock.Now();
      for (int i = 0; i < kFillProbes; ++i) {
        const TimeValue probe = CorrectedClock(reading, offset.Offset()) + kFirstProbe + i * kProbeStep;
        const std::optional<int> minute = DepartureMinute(slot, probe);
        if (minute && slot.m_nAhead < kFillLimit) ListDeparture(slot, *boards[b], probe, *minute);
      }
    }
  }
}

void UpdateBoards(RouteSlots& slots, const Boards& boards, TimeValue corrected) {
  const std::u16string now = MakeNowText(corrected);
  for (Board* board : boards) {
    if (CompareTimeText(board->FirstTimeText(), now) <= 0) board->DeleteFirstRow();
  }
  for (std::size_t b = 0; b < kBoardCount; ++b) {
    for (std::size_t p = 0; p < kSlotsPerBoard; ++p) {
      CShuttle& slot = SlotOf(slots, b, p);
      const TimeValue probe = corrected + static_cast<TimeValue>(slot.m_nAhead) * slot.m_nInterval * 60;
      if (const std::optional<int> minute = DepartureMinute(slot, probe)) {
        ListDeparture(slot, *boards[b], probe, *minute);
      }
    }
  }
}

}  // namespace k52

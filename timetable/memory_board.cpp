/*
 * Keeps the rows sorted by placing each new one where its time text belongs, so the earliest
 * departure is at the front for the engine to read and delete.
 */
#include "timetable/memory_board.h"

#include <algorithm>

#include "timetable/time_text.h"

namespace k52 {

std::u16string MemoryBoard::FirstTimeText() const { return m_rows.empty() ? std::u16string() : m_rows.front()[0]; }

void MemoryBoard::DeleteFirstRow() {
  // UpdateBoards gets here with an empty board too, since an empty first text orders before the
  // current time.
  if (!m_rows.empty()) m_rows.erase(m_rows.begin());
}

int MemoryBoard::InsertRow(std::u16string_view timeText) {
  // Before the first row that does not order before the new text.
  const auto at = std::find_if(m_rows.begin(), m_rows.end(),
                               [&](const Row& row) { return CompareTimeText(row[0], timeText) >= 0; });
  // Taken before the insert, which invalidates `at`. Adding 10:05 to 10:00, 10:05, 10:10 gives
  // index 1.
  const auto index = at - m_rows.begin();
  m_rows.insert(at, Row{std::u16string(timeText), {}, {}});
  return static_cast<int>(index);
}

void MemoryBoard::SetRowText(int index, int column, std::u16string_view text) {
  // A bad index throws here, while RowText answers it with an empty text.
  m_rows.at(static_cast<std::size_t>(index)).at(static_cast<std::size_t>(column)) = text;
}

std::u16string MemoryBoard::RowText(int row, int column) const {
  if (row < 0 || row >= RowCount() || column < 0 || column >= 3) return {};
  return m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

}  // namespace k52

/*
 * Keeps the list's headings, cell texts and marks in a table model, ReportRows, and shows them
 * through a tree view, ReportList. Changes are made by the model's methods, which tell the view of
 * them through Qt's begin and end calls or dataChanged. The rows and their marks are inserted and
 * erased together, so one row index serves both. The view's delegate reads a mark back through
 * kMarkedRole when it prepares a cell for drawing.
 */
#include "platform/qt/report_list.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QPointer>
#include <QProxyStyle>
#include <QStyledItemDelegate>
#include <algorithm>

namespace k52::platform {

int ReportRows::rowCount(const QModelIndex& parent) const {
  // A valid parent means Qt is asking for the children of a cell; answering 0 keeps the tree view
  // a flat table.
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ReportRows::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_headings.size());
}

QVariant ReportRows::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) return m_rows[index.row()][index.column()];
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
  // Indexing a vector of bool yields a proxy object, so the cast is needed to hand QVariant a real
  // bool.
  if (role == kMarkedRole) return static_cast<bool>(m_marked[index.row()]);
  return {};
}

QVariant ReportRows::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole) return m_headings[section];
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
  return {};
}

int ReportRows::InsertColumn(int column, const QString& heading) {
  column = std::clamp(column, 0, columnCount());
  beginInsertColumns({}, column, column);
  m_headings.insert(m_headings.begin() + column, heading);
  // Rows already present get an empty cell at the same place, so that data() finds a cell for
  // every heading.
  for (auto& row : m_rows) row.insert(row.begin() + column, QString());
  endInsertColumns();
  return column;
}

int ReportRows::InsertRow(int row, const QString& text) {
  if (m_bSorted) {
    // The binary search relies on the rows being in order already, and the caller's row number is
    // ignored. With rows A, B, B, D a new B goes to index 1 and a C to index 3.
    const auto place = std::lower_bound(
        m_rows.begin(), m_rows.end(), text,
        [](const std::vector<QString>& r, const QString& t) { return QStringView(r.front()) < QStringView(t); });
    row = static_cast<int>(place - m_rows.begin());
  } else {
    row = std::clamp(row, 0, rowCount());
  }
  // At least one cell is made even before any column exists, because front() on an empty vector is
  // undefined.
  std::vector<QString> cells(std::max<std::size_t>(m_headings.size(), 1));
  cells.front() = text;
  beginInsertRows({}, row, row);
  m_rows.insert(m_rows.begin() + row, std::move(cells));
  m_marked.insert(m_marked.begin() + row, false);
  endInsertRows();
  return row;
}

bool ReportRows::SetText(int row, int column, const QString& text) {
  if (row < 0 || row >= rowCount() || column < 0 || column >= static_cast<int>(m_rows[row].size())) return false;
  QString& cell = m_rows[row][column];
  // An unchanged text counts as success, but no signal is sent, which spares the view a needless
  // update.
  if (cell == text) return true;
  cell = text;
  const QModelIndex changed = index(row, column);
  emit dataChanged(changed, changed, {Qt::DisplayRole});
  return true;
}

QString ReportRows::Text(int row, int column) const {
  if (row < 0 || row >= rowCount() || column < 0 || column >= static_cast<int>(m_rows[row].size())) return {};
  return m_rows[row][column];
}

bool ReportRows::RemoveRow(int row) {
  if (row < 0 || row >= rowCount()) return false;
  beginRemoveRows({}, row, row);
  m_rows.erase(m_rows.begin() + row);
  m_marked.erase(m_marked.begin() + row);
  endRemoveRows();
  return true;
}

bool ReportRows::SetMarked(int row, bool marked) {
  if (row < 0 || row >= rowCount()) return false;
  if (m_marked[row] == marked) return true;
  m_marked[row] = marked;
  // The mark belongs to the row, so the change is reported from the first column to the last and
  // all its cells are redrawn.
  emit dataChanged(index(row, 0), index(row, columnCount() - 1), {kMarkedRole});
  return true;
}

bool ReportRows::IsMarked(int row) const { return row >= 0 && row < rowCount() && m_marked[row]; }

namespace {

// The application's style with the narrow cell margins of a report view, so
// that a time text fits its 40-pixel column.
class ReportListStyle final : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    // Qt's item views derive the space left and right of a cell's text from this metric.
    if (metric == PM_FocusFrameHMargin) return 1;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

// Draws a marked row's texts in bold; every other row as the view's own
// delegate would.
class MarkedRowDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    // The base class fills in the option's font first; bold set before this call could be
    // overwritten.
    QStyledItemDelegate::initStyleOption(option, index);
    if (!index.data(ReportRows::kMarkedRole).toBool()) return;
    option->font.setBold(true);
    // The option carries its metrics apart from its font. Left alone, they would still measure the
    // regular font, and the wider bold text would be laid out and shortened wrongly.
    option->fontMetrics = QFontMetrics(option->font);
  }
};

QStyle* ReportStyle() {
  // Shared by every list and owned by the application, so that it outlives them.
  static QPointer<ReportListStyle> style;
  // The QPointer turns null when the application deletes the style, so a later application object
  // gets a fresh one instead of a dangling pointer.
  if (!style) {
    style = new ReportListStyle;
    style->setParent(QCoreApplication::instance());
  }
  return style;
}

}  // namespace

// The model is created as a child of the view, so Qt deletes it along with the view.
ReportList::ReportList(QWidget* parent, res::StyleBits style)
    : QTreeView(parent), m_rows(new ReportRows((style & res::LVS_SORTASCENDING) != 0, this)) {
  // QWidget::setStyle does not take ownership, which is what lets several lists share one style.
  setStyle(ReportStyle());
  setModel(m_rows);
  setItemDelegate(new MarkedRowDelegate(this));
  setRootIsDecorated(false);
  setItemsExpandable(false);
  // Lets the view take one row's height for all instead of measuring each.
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSortingEnabled(false);
  setFrameShape((style & res::WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
  header()->setStretchLastSection(false);
  header()->setSectionsMovable(false);
  header()->setSectionsClickable((style & res::LVS_NOSORTHEADER) == 0);
  header()->setSortIndicatorShown(false);
  header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace k52::platform

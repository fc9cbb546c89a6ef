#pragma once
// The list control's widget: a report view over a table of texts, with
// headings that are always shown and never sort. With the sorting style a
// new row goes to its place in the ordinal order of its column-0 text, before
// the rows with the same text. A row may be marked: it moves with its row and
// is drawn in bold (kMarkedRole tells the view).

#include <QAbstractTableModel>
#include <QTreeView>
#include <vector>

#include "res/dialogs/window_styles.h"

namespace k52::platform {

class ReportRows final : public QAbstractTableModel {
 public:
  static constexpr int kMarkedRole = Qt::UserRole + 1;

  explicit ReportRows(bool sorted, QObject* parent) : QAbstractTableModel(parent), m_bSorted(sorted) {}

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  int InsertColumn(int column, const QString& heading);
  int InsertRow(int row, const QString& text);
  bool SetText(int row, int column, const QString& text);
  QString Text(int row, int column) const;
  bool RemoveRow(int row);
  bool SetMarked(int row, bool marked);
  bool IsMarked(int row) const;

 private:
  bool m_bSorted;
  std::vector<bool> m_marked;  // one per row
  std::vector<QString> m_headings;
  std::vector<std::vector<QString>> m_rows;  // each row has one text per column
};

class ReportList final : public QTreeView {
 public:
  ReportList(QWidget* parent, res::StyleBits style);
  ReportRows& Rows() { return *m_rows; }
  const ReportRows& Rows() const { return *m_rows; }

 private:
  ReportRows* m_rows;
};

}  // namespace k52::platform

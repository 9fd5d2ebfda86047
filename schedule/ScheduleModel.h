#pragma once
// The schedule sheet's model: it reads the shared schedule arrays directly,
// one row per payment, with the columns of the current day-count method.

#include <QAbstractTableModel>
#include <functional>
#include <vector>

#include "schedule/Edits.h"

namespace kv {

class ScheduleModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit ScheduleModel(const KvState& S, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Hands the typed text to onCellTyped; the schedule changes through the engine.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  SheetColumn ColumnAt(int column) const { return columns_[static_cast<std::size_t>(column)]; }
  int ColumnOf(SheetColumn c) const;

  // Takes the columns of the current method and the current number of rows.
  void Rebind();
  // The rows' values changed: announces them, from `firstRow` (1-based) to
  // the last; a changed number of rows or columns rebinds instead.
  void RowsChanged(long firstRow = 1);

  std::function<void(long row, SheetColumn c, const std::string& typed)> onCellTyped;

 private:
  const KvState& S_;
  std::vector<SheetColumn> columns_;
  int rows_ = 0;
};

}  // namespace kv

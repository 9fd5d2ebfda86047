#include "schedule/ScheduleModel.h"

#include "platform/qt/QtPlatform.h"
#include "schedule/SheetLayout.h"

namespace kv {

ScheduleModel::ScheduleModel(const KvState& S, QObject* parent) : QAbstractTableModel(parent), S_(S) {
  columns_ = SheetColumns(S_.settings.ExactDayMode);
  rows_ = static_cast<int>(RowCount(S_));
}

int ScheduleModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int ScheduleModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

int ScheduleModel::ColumnOf(SheetColumn c) const {
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i] == c) return static_cast<int>(i);
  return -1;
}

QVariant ScheduleModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_ || index.column() >= columnCount()) return {};
  const SheetColumn c = ColumnAt(index.column());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return Q(SheetCellText(S_, index.row() + 1, c));
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignVCenter | (c == SheetColumn::Date ? Qt::AlignHCenter : Qt::AlignRight));
    default: return {};
  }
}

QVariant ScheduleModel::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, o, role);
  if (o == Qt::Vertical) return section + 1;
  if (section < 0 || section >= columnCount()) return {};
  return QString(SheetColumnHeading(ColumnAt(section)));
}

Qt::ItemFlags ScheduleModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (HasRows(S_)) f |= Qt::ItemIsEditable;
  return f;
}

bool ScheduleModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || !onCellTyped) return false;
  onCellTyped(index.row() + 1, ColumnAt(index.column()), S8(value.toString()));
  return true;
}

void ScheduleModel::Rebind() {
  beginResetModel();
  columns_ = SheetColumns(S_.settings.ExactDayMode);
  rows_ = static_cast<int>(RowCount(S_));
  endResetModel();
}

void ScheduleModel::RowsChanged(long firstRow) {
  if (rows_ != static_cast<int>(RowCount(S_)) || columns_ != SheetColumns(S_.settings.ExactDayMode)) {
    Rebind();
    return;
  }
  if (rows_ == 0) return;
  const int first = static_cast<int>(std::clamp(firstRow, 1L, static_cast<long>(rows_))) - 1;
  emit dataChanged(index(first, 0), index(rows_ - 1, columnCount() - 1), {Qt::DisplayRole, Qt::EditRole});
}

}  // namespace kv

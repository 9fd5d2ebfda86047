#pragma once
// The Year End Report window: header, the grid over the year arrays,
// and the "Please Wait !" notice while the report is recalculated.

#include <QAbstractTableModel>
#include <QWidget>
#include <functional>
#include <map>

#include "core/State.h"
#include "reports/ExportTables.h"
#include "reports/PrintLayout.h"

class QLabel;
class QTableView;
class QStatusBar;

namespace kv {

class KvApplication;
class PercentLayout;

// The year arrays as a table, read in place.
class YearEndModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit YearEndModel(KvState& S, QObject* parent = nullptr) : QAbstractTableModel(parent), S_(S) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  void Reset() {
    beginResetModel();
    endResetModel();
  }

 private:
  KvState& S_;
};

class YearEndWindow : public QWidget {
  Q_OBJECT
 public:
  YearEndWindow(KvApplication& app, QWidget* parent);

  // RecalculateYearEndReport: recalculates with the present YE and LastDayMode.
  void Finish();
  // YearEndSheetUpdate: fonts and widths of the grid.
  void SheetUpdate();
  void Menu(int id);  // YearEndMenuProc
  // The menu marks every opening starts from: December, last payment day.
  void ResetMenus();
  QTableView* Grid() const { return grid_; }
  // The header texts (loan line, starting balance, start date, term) the printout and exports take.
  YearEndPrintHeader PrintHeader() const;
  YearEndHeader ExportHeader() const;
  // True while the notice shows (tests see it through this).
  std::function<void(bool)> onPleaseWait;
  // kItemYerClose: back to the schedule.
  std::function<void()> onClose;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Scale();
  void SetMonth(int month);

  KvApplication& app_;
  PercentLayout* layout_;
  YearEndModel* model_;
  QTableView* grid_;
  QLabel* notice_;
  std::map<int, QLabel*> labels_;
};

}  // namespace kv

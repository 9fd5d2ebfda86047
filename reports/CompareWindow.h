#pragma once
// Offers compared side by side: a column of figures per offer and a chart of
// their balances over time; offers are added from data files and removed,
// and the comparison is printed and exported. The figures come from
// reports/CompareFigures.h.

#include <QWidget>
#include <functional>
#include <map>
#include <vector>

#include "reports/CompareFigures.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace kv {

class KvApplication;
class ChartKey;
class KvChartView;
class PercentLayout;

class CompareWindow : public QWidget {
  Q_OBJECT
 public:
  // `first`: the loan the window was opened from, if any.
  CompareWindow(KvApplication& app, std::vector<Offer> first, QWidget* parent);

  const std::vector<Offer>& Offers() const { return offers_; }
  // The figure texts as shown: row by row, one cell per offer.
  QString Cell(int row, int offer) const;
  KvChartView* Chart() const { return chart_; }

  // The commands of the buttons and of the Select menu.
  void AddOffer();
  void RemoveSelectedOffer();
  void Print();
  void Export(ExportFormat f);
  void ExportChosen();  // the format the file name says
  void Menu(int id);

  std::function<void()> onClose;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Refresh();
  void Scale();
  // The figures in the largest size up to `points` at which every row and
  // every figure shows whole.
  void FitFigures(double points);
  QPushButton* Button(int id, const QString& text, const QString& accessibleName);
  std::string AskExportFile(ExportFormat f);

  KvApplication& app_;
  PercentLayout* layout_;
  std::vector<Offer> offers_;
  QLabel* title_ = nullptr;
  QLabel* notes_ = nullptr;
  QTableWidget* figures_ = nullptr;
  QWidget* chartBox_ = nullptr;
  KvChartView* chart_ = nullptr;
  ChartKey* key_ = nullptr;
  std::map<int, QPushButton*> buttons_;
};

}  // namespace kv

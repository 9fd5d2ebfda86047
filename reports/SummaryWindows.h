#pragma once
// The Summary report window and the Chart and Facts window.

#include <QWidget>
#include <map>

#include "reports/Summary.h"

class QLabel;
class QGroupBox;
class QStatusBar;

namespace kv {

class KvApplication;
class KvChartView;
class PercentLayout;

class SummaryWindow : public QWidget {
  Q_OBJECT
 public:
  SummaryWindow(KvApplication& app, QWidget* parent);
  // CalculateAndEnterSummaryData from NSt, NEnd, StBal, StDateStr.
  void Fill();
  QString Text(int id) const;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Scale();
  // The loan's cost of credit, under the note however many lines it takes.
  void PlaceCostLine();
  KvApplication& app_;
  PercentLayout* layout_;
  std::map<int, QLabel*> labels_;
  std::map<int, QGroupBox*> frames_;
  QStatusBar* status_ = nullptr;
};

class ChartAndFactsWindow : public QWidget {
  Q_OBJECT
 public:
  ChartAndFactsWindow(KvApplication& app, QWidget* parent);
  QString Text(int id) const;
  // The pie, or nullptr when the notice kFactsNoPie stands in its place.
  KvChartView* Pie() const { return pie_; }
  void SetKeyShown(bool on);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Scale();
  void FitFigures();
  KvApplication& app_;
  PercentLayout* layout_;
  std::map<int, QLabel*> labels_;
  std::map<int, QGroupBox*> frames_;
  KvChartView* pie_ = nullptr;
};

}  // namespace kv

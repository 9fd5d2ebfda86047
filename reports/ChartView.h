#pragma once
// A chart drawn with Qt Charts from a ChartSpec, with a key of its own that
// the user can show, hide and drag with the mouse.

#include <QChartView>
#include <QFrame>
#include <QPieSeries>
#include <QPointer>
#include <string>
#include <utility>
#include <vector>

#include "reports/ChartData.h"
#include "reports/Palette.h"

namespace kv {

QColor ToQColor(Rgb c);
inline QColor PaletteQColor(int number) { return ToQColor(PaletteColour(number)); }

// The key: one line per entry with a colour sample (none for a heading).
// Dragging it with the left mouse button moves it within its parent.
class ChartKey : public QFrame {
  Q_OBJECT
 public:
  struct Entry {
    QString text;
    int colour = -1;  // -1: no sample
    LineStyle style = LineStyle::Solid;
    bool line = false;
  };
  ChartKey(const std::vector<Entry>& entries, const QFont& font, QWidget* parent);
  // Places the key at a position in percent of its parent.
  void PlaceAt(double xPercent, double yPercent);
  bool Dragged() const { return dragged_; }

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QPoint grab_;
  bool dragging_ = false;
  bool dragged_ = false;
};

// A chart and its key in one widget.
class KvChartView : public QChartView {
  Q_OBJECT
 public:
  // `titlePoints` and `keyPoints` are the already scaled font sizes.
  KvChartView(const ChartSpec& spec, const std::string& datePicture, double titlePoints, double keyPoints,
              QWidget* parent = nullptr);
  ChartKey* Key() const { return key_; }
  void SetKeyShown(bool on);
  bool KeyShown() const { return key_ && key_->isVisible(); }
  // Puts the key back at its place (after a resize).
  void ResetKeyPosition();
  // The title in `points`, or where the chart is too narrow for it, in the
  // largest size below that shows it whole.
  void SetTitlePoints(double points);
  // Pies: the sizes their series have now are the largest they take; where
  // the slice labels would not fit beside them, they are drawn smaller, so
  // that every label shows whole. Called again after the series change.
  void KeepPieLabelsWhole();

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void FitTitle();
  void FitPies();
  // A time axis gets as many dates as its width takes.
  void FitTimeLabels();
  struct TimeAxisSpan {
    bool on = false;
    long first = 0, last = 0;
    std::string picture;
  } timeAxis_;
  int timeLabels_ = 0;
  ChartKey* key_ = nullptr;
  double keyX_ = 0, keyY_ = 0;
  double titlePoints_ = 0;
  std::vector<std::pair<QPointer<QPieSeries>, double>> pieSizes_;  // each pie and its largest size
  bool fittingPies_ = false;
};

// The Qt chart of a spec (what KvChartView shows), for callers that draw it elsewhere.
QChart* MakeQtChart(const ChartSpec& spec, const std::string& datePicture, double titlePoints);

}  // namespace kv

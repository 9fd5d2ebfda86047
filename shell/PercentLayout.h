#pragma once
// Places child widgets in percent of their window, as every window of the
// program is laid out, and re-places them whenever the window changes size.

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

class QLabel;

namespace kv {

class PercentLayout : public QObject {
 public:
  explicit PercentLayout(QWidget* window);

  // Left, top, width and height in percent; a height of 0 takes the widget's
  // own preferred height, a width of 0 its preferred width.
  void Place(QWidget* w, double left, double top, double width, double height);
  // Place in pixels, for pictures placed at their natural size.
  void PlacePixels(QWidget* w, int left, int top, int width, int height);
  void Apply();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Entry {
    QPointer<QWidget> w;
    double l, t, wd, h;
    bool pixels;
  };
  QWidget* window_;
  std::vector<Entry> entries_;
};

// Gives a one-line label `font`, or where its text is wider than the label,
// the largest size down to `smallest` points at which the text fits.
void FitLabelText(QLabel* label, QFont font, double smallest = 6);

}  // namespace kv

#include "shell/PercentLayout.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <cmath>

namespace kv {

PercentLayout::PercentLayout(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

void PercentLayout::Place(QWidget* w, double left, double top, double width, double height) {
  for (auto& e : entries_)
    if (e.w == w) {
      e = {w, left, top, width, height, false};
      Apply();
      return;
    }
  entries_.push_back({w, left, top, width, height, false});
  Apply();
}

void PercentLayout::PlacePixels(QWidget* w, int left, int top, int width, int height) {
  for (auto& e : entries_)
    if (e.w == w) {
      e = {w, double(left), double(top), double(width), double(height), true};
      Apply();
      return;
    }
  entries_.push_back({w, double(left), double(top), double(width), double(height), true});
  Apply();
}

void PercentLayout::Apply() {
  const double W = window_->width(), H = window_->height();
  for (auto& e : entries_) {
    if (!e.w) continue;
    if (e.pixels) {
      e.w->setGeometry(int(e.l), int(e.t), int(e.wd), int(e.h));
      continue;
    }
    const int x = int(std::lround(e.l * W / 100)), y = int(std::lround(e.t * H / 100));
    const int w = e.wd > 0 ? int(std::lround(e.wd * W / 100)) : e.w->sizeHint().width();
    const int h = e.h > 0 ? int(std::lround(e.h * H / 100)) : e.w->sizeHint().height();
    e.w->setGeometry(x, y, w, h);
  }
}

bool PercentLayout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Resize) Apply();
  return QObject::eventFilter(watched, event);
}

void FitLabelText(QLabel* label, QFont font, double smallest) {
  auto fits = [&] { return QFontMetricsF(font).horizontalAdvance(label->text()) <= label->width(); };
  while (!fits() && font.pointSizeF() - 0.5 >= smallest) font.setPointSizeF(font.pointSizeF() - 0.5);
  label->setFont(font);
}

}  // namespace kv

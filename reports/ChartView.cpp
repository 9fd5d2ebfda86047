#include "reports/ChartView.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QGraphicsLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <cmath>
#include <set>

#include "core/DatePicture.h"
#include "platform/qt/QtPlatform.h"

namespace kv {

namespace {

constexpr int kMaxDateLabels = 16;

Qt::PenStyle PenOf(LineStyle s) {
  switch (s) {
    case LineStyle::Dashed: return Qt::DashLine;
    case LineStyle::Dotted: return Qt::DotLine;
    default: return Qt::SolidLine;
  }
}

// One category per schedule row at x = 0, 1, ...; a date label on every
// LabelStep-th row so that long schedules stay readable.
QCategoryAxis* DateAxis(const ChartSpec& spec, const std::string& picture) {
  auto* axis = new QCategoryAxis;
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  const std::size_t n = spec.dates.size();
  const int step = LabelStep(n, kMaxDateLabels);
  std::set<QString> used;
  for (std::size_t i = 0; i < n; i += static_cast<std::size_t>(step)) {
    const QString label = Q(FormatDatePicture(spec.dates[i], picture));
    if (used.insert(label).second) axis->append(label, static_cast<double>(i));
  }
  axis->setRange(-0.5, static_cast<double>(n) - 0.5);
  axis->setLabelsAngle(-45);
  // Room is made for the slanted dates; Qt would otherwise cut them to "0…".
  axis->setTruncateLabels(false);
  axis->setGridLineVisible(false);
  return axis;
}

// A small picture of a colour sample: a filled box, or a line in its style.
QPixmap Sample(const ChartKey::Entry& e, int size) {
  QPixmap pm(size * 2, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  const QColor c = PaletteQColor(e.colour);
  if (e.line) {
    p.setPen(QPen(c, 2, PenOf(e.style)));
    p.drawLine(0, size / 2, size * 2, size / 2);
  } else {
    p.fillRect(size / 2, 1, size, size - 2, c);
  }
  return pm;
}

}  // namespace

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

QChart* MakeQtChart(const ChartSpec& spec, const std::string& datePicture, double titlePoints) {
  auto* chart = new QChart;
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->legend()->hide();  // the key is drawn by ChartKey
  QFont tf("Arial");
  tf.setPointSizeF(std::max(1.0, titlePoints));
  tf.setBold(true);
  chart->setTitleFont(tf);
  chart->setTitleBrush(PaletteQColor(spec.titleColour));
  chart->setTitle(Q(spec.title));
  if (spec.background >= 0) chart->setBackgroundBrush(PaletteQColor(spec.background));

  if (spec.pie) {
    // A pie's labels stand beside it: the chart gives them the room its margins would take.
    chart->setMargins(QMargins(4, 4, 4, 4));
    auto* pie = new QPieSeries;
    const auto& v = spec.series.front().values;
    for (std::size_t i = 0; i < v.size(); ++i) {
      auto* s = pie->append(Q(spec.sliceLabels[i]), v[i]);
      s->setColor(PaletteQColor(spec.sliceColours[i]));
      s->setLabelVisible(true);
      s->setLabelColor(PaletteQColor(colour::kLabels));
    }
    pie->setPieSize(0.7);
    chart->addSeries(pie);
    return chart;
  }

  QCategoryAxis* x = DateAxis(spec, datePicture);
  auto* y = new QValueAxis;
  y->setLabelFormat("%.0f");
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  double top = 0;
  if (spec.bars) {
    // Bars stand side by side in each slot in the order of their offsets.
    std::vector<const ChartSeries*> placed;
    for (const auto& s : spec.series) placed.push_back(&s);
    std::sort(placed.begin(), placed.end(), [](auto* a, auto* b) { return a->offset < b->offset; });
    auto* bars = new QBarSeries;
    double width = 0;
    for (const ChartSeries* s : placed) {
      auto* set = new QBarSet(Q(s->key));
      QList<qreal> values;
      values.reserve(static_cast<qsizetype>(s->values.size()));
      for (double d : s->values) {
        values.append(d);
        top = std::max(top, d);
      }
      set->append(values);
      set->setColor(PaletteQColor(s->colour));
      set->setPen(Qt::NoPen);  // thousands of thin bars: an outline only costs time
      bars->append(set);
      width += s->width;
    }
    bars->setBarWidth(std::min(1.0, width));
    chart->addSeries(bars);
    bars->attachAxis(x);
    bars->attachAxis(y);
  } else {
    for (const auto& s : spec.series) {
      auto* line = new QLineSeries;
      line->setName(Q(s.key));
      QList<QPointF> points;
      points.reserve(static_cast<qsizetype>(s.values.size()));
      for (std::size_t i = 0; i < s.values.size(); ++i) {
        points.append(QPointF(static_cast<double>(i), s.values[i]));
        top = std::max(top, s.values[i]);
      }
      line->replace(points);
      line->setPen(QPen(PaletteQColor(s.colour), s.lineWidth, PenOf(s.style)));
      chart->addSeries(line);
      line->attachAxis(x);
      line->attachAxis(y);
    }
  }
  y->setRange(0, top > 0 ? top * 1.05 : 1);
  y->applyNiceNumbers();
  return chart;
}

ChartKey::ChartKey(const std::vector<Entry>& entries, const QFont& font, QWidget* parent) : QFrame(parent) {
  setObjectName("key");
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, PaletteQColor(colour::kChartBackground));
  pal.setColor(QPalette::WindowText, PaletteQColor(colour::kLabels));
  setPalette(pal);
  setCursor(Qt::OpenHandCursor);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(6, 4, 6, 4);
  const int size = QFontMetrics(font).height();
  int row = 0;
  for (const auto& e : entries) {
    if (e.colour >= 0) {
      auto* sample = new QLabel(this);
      sample->setPixmap(Sample(e, size));
      grid->addWidget(sample, row, 0);
    }
    auto* text = new QLabel(e.text, this);
    text->setTextFormat(Qt::PlainText);
    text->setFont(font);
    grid->addWidget(text, row, e.colour >= 0 ? 1 : 0, 1, e.colour >= 0 ? 1 : 2);
    ++row;
  }
  adjustSize();
}

void ChartKey::PlaceAt(double xPercent, double yPercent) {
  if (!parentWidget()) return;
  move(static_cast<int>(parentWidget()->width() * xPercent / 100),
       static_cast<int>(parentWidget()->height() * yPercent / 100));
}

void ChartKey::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QFrame::mousePressEvent(e);
  dragging_ = true;
  grab_ = e->position().toPoint();
  setCursor(Qt::ClosedHandCursor);
}

void ChartKey::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_ || !parentWidget()) return QFrame::mouseMoveEvent(e);
  QPoint to = mapToParent(e->position().toPoint() - grab_);
  const QRect room = parentWidget()->rect();
  to.setX(std::clamp(to.x(), 0, std::max(0, room.width() - width())));
  to.setY(std::clamp(to.y(), 0, std::max(0, room.height() - height())));
  move(to);
  dragged_ = true;
}

void ChartKey::mouseReleaseEvent(QMouseEvent* e) {
  dragging_ = false;
  setCursor(Qt::OpenHandCursor);
  QFrame::mouseReleaseEvent(e);
}

KvChartView::KvChartView(const ChartSpec& spec, const std::string& datePicture, double titlePoints, double keyPoints,
                         QWidget* parent)
    : QChartView(MakeQtChart(spec, datePicture, titlePoints), parent), keyX_(spec.keyX), keyY_(spec.keyY) {
  setRenderHint(QPainter::Antialiasing, spec.pie);
  setAccessibleName(Q(spec.title));
  // A picture with nothing to operate: Tab passes it by; its title names it for screen readers.
  setFocusPolicy(Qt::NoFocus);
  viewport()->setFocusPolicy(Qt::NoFocus);
  std::vector<ChartKey::Entry> entries;
  if (spec.pie) {
    for (const auto& k : spec.keyEntries) entries.push_back({Q(k.text), k.colour});
  } else {
    for (const auto& s : spec.series) entries.push_back({Q(s.key), s.colour, s.style, spec.lines});
  }
  QFont kf("Arial");
  kf.setPointSizeF(std::max(1.0, keyPoints));
  key_ = new ChartKey(entries, kf, this);
  ResetKeyPosition();
  key_->show();
  titlePoints_ = std::max(1.0, titlePoints);
  if (spec.pie) {
    // The slice labels in the key's size, so that they grow with the window as the key does.
    for (QAbstractSeries* s : chart()->series())
      if (auto* pie = qobject_cast<QPieSeries*>(s))
        for (QPieSlice* slice : pie->slices()) slice->setLabelFont(kf);
    KeepPieLabelsWhole();
  }
  connect(chart(), &QChart::plotAreaChanged, this, [this] { FitPies(); });
}

void KvChartView::SetTitlePoints(double points) {
  titlePoints_ = std::max(1.0, points);
  FitTitle();
}

void KvChartView::FitTitle() {
  QChart* c = chart();
  if (c->title().isEmpty()) return;
  qreal left = 0, top = 0, right = 0, bottom = 0;
  if (c->layout()) c->layout()->getContentsMargins(&left, &top, &right, &bottom);
  // The chart's own text margins and rounding stay free as well.
  constexpr double kTextRoom = 12;
  const double room = c->size().width() - left - right - c->margins().left() - c->margins().right() - kTextRoom;
  QFont f = c->titleFont();
  double points = titlePoints_;
  f.setPointSizeF(points);
  while (points > 4 && QFontMetricsF(f).horizontalAdvance(c->title()) > room) {
    points = std::max(4.0, points - 0.5);
    f.setPointSizeF(points);
  }
  if (f != c->titleFont()) c->setTitleFont(f);
}

void KvChartView::KeepPieLabelsWhole() {
  pieSizes_.clear();
  for (QAbstractSeries* s : chart()->series())
    if (auto* pie = qobject_cast<QPieSeries*>(s)) pieSizes_.emplace_back(pie, pie->pieSize());
  FitPies();
}

namespace {

// Whether a slice's label, drawn as Qt Charts draws an outside label (an arm
// from the rim, then the text beside its end), lies within the plot area
// for a pie of `radius` at the plot area's centre.
bool LabelFits(const QPieSlice* slice, double radius, const QRectF& area) {
  constexpr double kGap = 5;    // between the rim and the arm
  constexpr double kSlack = 3;  // the label's own margins
  const QFontMetricsF fm(slice->labelFont());
  const double textWidth = fm.horizontalAdvance(slice->label()) + 2 * kSlack;
  const double textHeight = fm.height() + 2 * kSlack;
  const double deg = std::fmod(std::fmod(slice->startAngle() + slice->angleSpan() / 2, 360) + 360, 360);
  double armDeg = deg;  // the arm never points straight down
  if (armDeg < 180 && armDeg > 170) armDeg = 170;
  if (armDeg > 180 && armDeg < 190) armDeg = 190;
  auto along = [](double degrees, double length) {
    const double rad = degrees * 3.14159265358979323846 / 180;
    return QPointF(std::sin(rad) * length, -std::cos(rad) * length);
  };
  const QPointF end = area.center() + along(deg, radius + kGap) + along(armDeg, radius * slice->labelArmLengthFactor());
  const double left = armDeg < 180 ? end.x() : end.x() - textWidth;
  const QRectF text(left, end.y() - textHeight, textWidth, textHeight);
  return area.contains(text);
}

}  // namespace

void KvChartView::FitPies() {
  if (pieSizes_.empty() || fittingPies_) return;
  const QRectF area = chart()->plotArea();
  const double side = std::min(area.width(), area.height());
  if (side <= 0) return;
  fittingPies_ = true;
  // The largest share of the sizes wanted at which every label fits.
  double share = 1;
  for (; share > 0.2; share -= 0.01) {
    bool fits = true;
    for (const auto& [pie, wanted] : pieSizes_) {
      if (!pie) continue;
      const double radius = side / 2 * wanted * share;
      for (const QPieSlice* slice : pie->slices())
        if (slice->isLabelVisible() && !slice->label().isEmpty() && !LabelFits(slice, radius, area)) fits = false;
    }
    if (fits) break;
  }
  for (const auto& [pie, wanted] : pieSizes_)
    if (pie) pie->setPieSize(wanted * share);
  fittingPies_ = false;
}

void KvChartView::SetKeyShown(bool on) {
  if (key_) key_->setVisible(on);
}

void KvChartView::resizeEvent(QResizeEvent* e) {
  QChartView::resizeEvent(e);
  FitTitle();
  ResetKeyPosition();
}

void KvChartView::ResetKeyPosition() {
  if (key_) key_->PlaceAt(keyX_, keyY_);
}

}  // namespace kv

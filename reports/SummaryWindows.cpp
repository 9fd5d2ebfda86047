#include "reports/SummaryWindows.h"

#include <QGroupBox>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QStatusBar>

#include "core/Pictures.h"
#include "platform/qt/QtPlatform.h"
#include "reports/ChartView.h"
#include "reports/ReportWidgets.h"
#include "shell/GuiStartup.h"
#include "shell/PercentLayout.h"
#include "shell/SplashWindow.h"

namespace kv {

namespace {

QGroupBox* Frame(QWidget* parent, int id, const QString& title, int colour) {
  auto* g = new QGroupBox(title, parent);
  g->setObjectName(QString("c%1").arg(id));
  QPalette pal = g->palette();
  pal.setColor(QPalette::WindowText, PaletteQColor(colour));
  g->setPalette(pal);
  return g;
}

QString LabelText(const std::map<int, QLabel*>& labels, int id) {
  auto it = labels.find(id);
  return it == labels.end() ? QString() : it->second->text();
}

}  // namespace

// ------------------------------------------------------------------ Summary

SummaryWindow::SummaryWindow(KvApplication& app, QWidget* parent)
    : QWidget(parent), app_(app), layout_(new PercentLayout(this)) {
  setObjectName("formcmc5");
  setWindowTitle("  ");
  PaintWindowBackground(this);
  frames_[120] = Frame(this, 120, "Balance", colour::kBalance);
  frames_[130] = Frame(this, 130, "Payment distribution", colour::kBalance);
  layout_->Place(frames_[120], 2, 30, 46, 45);
  layout_->Place(frames_[130], 52, 30, 46, 45);
  struct L {
    int id;
    const char* text;
    Qt::Alignment a;
    int colour;
    double x, y, w;
  };
  const Qt::Alignment left = Qt::AlignLeft, right = Qt::AlignRight, centre = Qt::AlignHCenter;
  const L ls[] = {
      {10, "Summary Report", centre, colour::kLabels, 18, 0.4, 64},
      {20, "", centre, colour::kLabels, 18, 13, 64},
      {30, "", centre, colour::kDarkText, 1, 21, 98},
      {50, "Starting Balance", left, colour::kDarkText, 4, 41, 24},
      {55, "Start Date", left, colour::kDarkText, 4, 46, 20},
      {60, "Principal Reduction", left, colour::kDarkText, 4, 51, 24},
      {140, "----------------------", right, colour::kDarkText, 32, 59, 14},
      {70, "Remaining Balance", left, colour::kDarkText, 4, 63, 24},
      {75, "End Date", left, colour::kDarkText, 4, 68, 20},
      {200, "$", right, colour::kDarkText, 28, 41, 18},
      {210, "$", right, colour::kDarkText, 28, 51, 18},
      {220, "$", right, colour::kDarkText, 28, 63, 18},
      {90, "Interest", left, colour::kDarkText, 54, 41, 22},
      {100, "Principal", left, colour::kDarkText, 54, 51, 22},
      {150, "----------------------", right, colour::kDarkText, 82, 59, 14},
      {110, "Total Payment", left, colour::kDarkText, 54, 63, 22},
      {230, "$", right, colour::kDarkText, 78, 41, 18},
      {240, "$", right, colour::kDarkText, 78, 51, 18},
      {250, "$", right, colour::kDarkText, 76, 63, 20},
      {260, "Note:", right, colour::kDarkText, 2, 80, 8},
      {270, "The amounts for dates shown are end of day amounts, i.e. the amounts after payments are made.", left,
       colour::kDarkText, 11, 80, 85},
  };
  for (const L& l : ls) {
    labels_[l.id] = MakeIdLabel(this, l.id, l.text, l.a, l.colour);
    layout_->Place(labels_[l.id], l.x, l.y, l.w, 0);
  }
  labels_[270]->setWordWrap(true);
  QLabel* flag = MakePicture(app_.P, CompoundingPictureName(app_.S.settings.K), this, 22);
  layout_->Place(flag, 89, 3, 0, 0);
  QLabel* logo = MakePicture(app_.P, app_.S.display.kvlogo2, this, 21);
  layout_->Place(logo, 2, 3, 0, 0);
  auto* status = new QStatusBar(this);
  status->setObjectName("c450");
  status->setSizeGripEnabled(false);
  layout_->Place(status, 0, 96, 100, 4);
  Scale();
}

QString SummaryWindow::Text(int id) const { return LabelText(labels_, id); }

void SummaryWindow::Fill() {
  const SummaryFigures f = CalculateSummaryData(app_.S);
  auto money = [&](double v) { return Q(TrimBlanks(FormatPicture(app_.S, v, "$Intl(20)"))); };
  labels_[20]->setText(Q(f.period));
  labels_[30]->setText(Q(app_.S.display.CustText));
  labels_[55]->setText(Q(f.beginDate));
  labels_[75]->setText(Q(f.endDate));
  labels_[200]->setText(money(f.startBalance));
  labels_[220]->setText(money(f.remainingBalance));
  labels_[210]->setText(money(f.principalReduction));
  labels_[230]->setText(money(f.interest));
  labels_[240]->setText(money(f.principalReduction));
  labels_[250]->setText(money(f.totalPayment));
  // Labels take their height from their text, which was empty until now.
  layout_->Apply();
}

void SummaryWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Scale();
}

void SummaryWindow::Scale() {
  const double mult = WindowFontMult(this, false), fsm = app_.S.display.FSM;
  for (auto& [id, l] : labels_) {
    if (id == 10)
      l->setFont(ArialFont(ScaledFontSize(24, mult, fsm), true, true));
    else if (id == 20)
      l->setFont(ArialFont(ScaledFontSize(16, mult, fsm), false));
    else if (id == 30)
      l->setFont(ArialFont(ScaledFontSize(12, mult, fsm), false));
    else
      l->setFont(ArialFont(ScaledFontSize(11, mult, fsm), false));
  }
  for (auto& [id, g] : frames_) g->setFont(ArialFont(ScaledFontSize(16, mult, fsm), false));
  layout_->Apply();
}

// ------------------------------------------------------------------ Chart and Facts

ChartAndFactsWindow::ChartAndFactsWindow(KvApplication& app, QWidget* parent)
    : QWidget(parent), app_(app), layout_(new PercentLayout(this)) {
  setObjectName("formcmc4");
  setWindowTitle("  ");
  PaintWindowBackground(this);
  const ChartAndFactsFigures f = MakeChartAndFactsFigures(app_.S);
  frames_[120] = Frame(this, 120, "Mortgage Facts", colour::kLabels);
  frames_[190] = Frame(this, 190, "Cumulative Payments", colour::kLabels);
  frames_[195] = Frame(this, 195, "Distribution of  Payments", colour::kLabels);
  layout_->Place(frames_[120], 2, 2, 48, 45);
  layout_->Place(frames_[190], 2, 49.4, 48, 37);
  layout_->Place(frames_[195], 52, 2, 46, 84);
  struct L {
    int id;
    std::string text;
    Qt::Alignment a;
    int colour;
    double x, y, w;
  };
  const Qt::Alignment left = Qt::AlignLeft, right = Qt::AlignRight;
  const std::vector<L> ls = {
      {150, "Total Payment:", left, colour::kFacts, 8, 76.5, 22},
      {10, "Mortgage Amount:", left, colour::kFacts, 4, 11, 26},
      {20, "Percent Interest:", left, colour::kFacts, 4, 17, 26},
      {30, f.paymentLabel, left, colour::kFacts, 4, 23, 28},
      {40, "Amortization Period:", left, colour::kFacts, 4, 29, 28},
      {50, "Remaining Balance:", left, colour::kFacts, 4, 35, 28},
      {60, TrimBlanks(f.mortgageAmount), right, colour::kFacts, 30, 11, 18},
      {70, TrimBlanks(f.interestRate), right, colour::kFacts, 32, 17, 16},
      {80, TrimBlanks(f.payment), right, colour::kFacts, 32, 23, 16},
      {90, TrimBlanks(f.period), right, colour::kFacts, 32, 29, 16},
      {100, TrimBlanks(f.remaining), right, colour::kFacts, 32, 35, 16},
      {175, "--------------------", right, colour::kFacts, 32, 70, 16},
      {180, TrimBlanks(f.totalPaymentText), right, colour::kFacts, 30, 76.5, 18},
      {200, f.basis, left, colour::kFacts, 2.4, 88, 60},
      {130, "Interest:", left, colour::kLabels, 4, 59, 20},
      {160, TrimBlanks(f.totalInterestText), right, colour::kLabels, 30, 59, 18},
      {140, "Principal:", left, colour::kFacts, 4, 65, 20},
      {170, TrimBlanks(f.totalPrincipalText), right, colour::kFacts, 30, 65, 18},
  };
  for (const L& l : ls) {
    labels_[l.id] = MakeIdLabel(this, l.id, Q(l.text), l.a, l.colour);
    layout_->Place(labels_[l.id], l.x, l.y, l.w, 0);
  }
  if (f.pie) {
    ChartSpec spec;
    spec.pie = true;
    spec.title = "Distribution of Payments";
    spec.titleColour = colour::kFacts;
    spec.series.push_back({{f.totalInterest, f.totalPrincipal}, colour::kInterest, ""});
    spec.sliceLabels = {f.interestPct, f.principalPct};
    spec.sliceColours = {colour::kInterest, colour::kPrincipal};
    spec.keyEntries = {{"Principal", colour::kPrincipal}, {"Interest", colour::kInterest}};
    spec.keyX = 2, spec.keyY = 80;
    const double mult = WindowFontMult(this, false), fsm = app_.S.display.FSM;
    pie_ = new KvChartView(spec, app_.S.intl.IntDateFmt, ScaledFontSize(14, mult, fsm), ScaledFontSize(10, mult, fsm),
                           this);
    pie_->setObjectName("c110");
    QChart* chart = pie_->chart();
    const Rgb beige = FactsBeige();
    chart->setBackgroundBrush(ToQColor(beige));
    // An outline behind the pie: a slightly larger pie all in the interest colour.
    if (auto* front = qobject_cast<QPieSeries*>(chart->series().value(0))) {
      front->setPieSize(0.75);
      auto* back = new QPieSeries;
      for (QPieSlice* s : front->slices())
        back->append(QString(), s->value())->setColor(PaletteQColor(colour::kInterest));
      back->setPieSize(0.76);
      chart->removeSeries(front);
      chart->addSeries(back);
      chart->addSeries(front);
      pie_->KeepPieLabelsWhole();
    }
    layout_->Place(pie_, 54, 11, 42, 72);
    app_.S.reports.ShowKey = true;
  } else {
    labels_[300] =
        MakeIdLabel(this, 300, "Cannot make a pie chart with entered data.", Qt::AlignHCenter, colour::kLabels);
    labels_[300]->setWordWrap(true);
    layout_->Place(labels_[300], 60, 30, 30, 10);
  }
  auto* status = new QStatusBar(this);
  status->setObjectName("c450");
  status->setSizeGripEnabled(false);
  layout_->Place(status, 0, 96, 100, 4);
  Scale();
}

QString ChartAndFactsWindow::Text(int id) const { return LabelText(labels_, id); }

void ChartAndFactsWindow::SetKeyShown(bool on) {
  if (pie_) pie_->SetKeyShown(on);
}

void ChartAndFactsWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Scale();
}

void ChartAndFactsWindow::Scale() {
  const double mult = WindowFontMult(this, false), fsm = app_.S.display.FSM;
  const QFont small = ArialFont(ScaledFontSize(10, mult, fsm), true);
  for (auto& [id, l] : labels_) l->setFont(small);
  for (auto& [id, g] : frames_) g->setFont(ArialFont(ScaledFontSize(14, mult, fsm), true));
  if (pie_) pie_->SetTitlePoints(ScaledFontSize(14, mult, fsm));
  layout_->Apply();
  FitFigures();
}

void ChartAndFactsWindow::FitFigures() {
  // Each figure with its caption; the figure keeps its right edge.
  static const std::pair<int, int> kRows[] = {{10, 60},  {20, 70},   {30, 80},   {40, 90},
                                              {50, 100}, {130, 160}, {140, 170}, {150, 180}};
  for (const auto& [captionId, figureId] : kRows) {
    QLabel* caption = labels_.at(captionId);
    QLabel* figure = labels_.at(figureId);
    QFont font = figure->font();
    auto width = [&] { return QFontMetrics(font).horizontalAdvance(figure->text()) + 1; };
    if (width() <= figure->width()) continue;
    // A figure wider than its place grows to the left up to its caption's
    // text; only one wider still is written smaller, so no digit is lost.
    const int right = figure->geometry().right();
    const int gap = QFontMetrics(font).averageCharWidth();
    const int left = caption->x() + caption->fontMetrics().horizontalAdvance(caption->text()) + gap;
    while (width() > right - left && font.pointSizeF() > 4) font.setPointSizeF(font.pointSizeF() - 0.5);
    figure->setFont(font);
    const int w = std::max(width(), figure->width());
    figure->setGeometry(right + 1 - w, figure->y(), w, figure->height());
  }
}

}  // namespace kv

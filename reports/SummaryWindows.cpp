/*
 * Builds the Summary report window and the Chart and Facts window from labels and frames that a
 * PercentLayout places in percent of the window. Each label is named c<id> and kept in a map by
 * id, so Text can hand its shown text to printing. Fill writes the Summary figures into existing
 * labels, while the Chart and Facts window takes its figures once, in its constructor. On every
 * resize both windows redo their fonts through Scale, which applies the layout and then places
 * what percentages alone cannot: the cost line under the wrapped note, and figures too wide for
 * their place.
 */
#include "reports/SummaryWindows.h"

#include <QGroupBox>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QStatusBar>

#include "calc/Disclosure.h"
#include "core/Pictures.h"
#include "core/ids/ReportControls.h"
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
  // The c<id> name is how the control is found by its id.
  g->setObjectName(QString("c%1").arg(id));
  QPalette pal = g->palette();
  pal.setColor(QPalette::WindowText, PaletteQColor(colour));
  g->setPalette(pal);
  return g;
}

QString LabelText(const std::map<int, QLabel*>& labels, int id) {
  auto it = labels.find(id);
  // An unknown id gives an empty string rather than an error.
  return it == labels.end() ? QString() : it->second->text();
}

}  // namespace

// ------------------------------------------------------------------ Summary

SummaryWindow::SummaryWindow(KvApplication& app, QWidget* parent)
    : QWidget(parent), app_(app), layout_(new PercentLayout(this)) {
  setObjectName("formcmc5");
  setWindowTitle("  ");
  PaintWindowBackground(this);
  frames_[kSummaryBalanceFrame] = Frame(this, kSummaryBalanceFrame, "Balance", colour::kBalance);
  frames_[kSummaryDistributionFrame] = Frame(this, kSummaryDistributionFrame, "Payment distribution", colour::kBalance);
  // Place takes x, y, width and height in percent; the two frames split the middle band into
  // halves.
  layout_->Place(frames_[kSummaryBalanceFrame], 2, 30, 46, 45);
  layout_->Place(frames_[kSummaryDistributionFrame], 52, 30, 46, 45);
  struct L {
    int id;
    const char* text;
    Qt::Alignment a;
    int colour;
    // Position and width are in percent; the height passed below is 0, and the header comment on
    // Fill has labels taking their height from their text.
    double x, y, w;
  };
  const Qt::Alignment left = Qt::AlignLeft, right = Qt::AlignRight, centre = Qt::AlignHCenter;
  const L ls[] = {
      {kSummaryTitle, "Summary Report", centre, colour::kLabels, 18, 0.4, 64},
      {kSummaryPeriod, "", centre, colour::kLabels, 18, 13, 64},
      {kSummaryCustomerLine, "", centre, colour::kDarkText, 1, 21, 98},
      {kSummaryStartBalanceCaption, "Starting Balance", left, colour::kDarkText, 4, 41, 24},
      {kSummaryStartDate, "Start Date", left, colour::kDarkText, 4, 46, 20},
      {kSummaryReductionCaption, "Principal Reduction", left, colour::kDarkText, 4, 51, 24},
      {kSummaryBalanceRule, "----------------------", right, colour::kDarkText, 32, 59, 14},
      {kSummaryRemainingCaption, "Remaining Balance", left, colour::kDarkText, 4, 63, 24},
      {kSummaryEndDate, "End Date", left, colour::kDarkText, 4, 68, 20},
      {kSummaryStartBalance, "$", right, colour::kDarkText, 28, 41, 18},
      {kSummaryReduction, "$", right, colour::kDarkText, 28, 51, 18},
      {kSummaryRemaining, "$", right, colour::kDarkText, 28, 63, 18},
      {kSummaryInterestCaption, "Interest", left, colour::kDarkText, 54, 41, 22},
      {kSummaryPrincipalCaption, "Principal", left, colour::kDarkText, 54, 51, 22},
      {kSummaryPaymentRule, "----------------------", right, colour::kDarkText, 82, 59, 14},
      {kSummaryTotalCaption, "Total Payment", left, colour::kDarkText, 54, 63, 22},
      {kSummaryInterest, "$", right, colour::kDarkText, 78, 41, 18},
      {kSummaryPrincipal, "$", right, colour::kDarkText, 78, 51, 18},
      {kSummaryTotal, "$", right, colour::kDarkText, 76, 63, 20},
      {kSummaryNoteCaption, "Note:", right, colour::kDarkText, 2, 80, 8},
      {kSummaryNote, "The amounts for dates shown are end of day amounts, i.e. the amounts after payments are made.",
       left, colour::kDarkText, 11, 80, 85},
  };
  for (const L& l : ls) {
    labels_[l.id] = MakeIdLabel(this, l.id, l.text, l.a, l.colour);
    layout_->Place(labels_[l.id], l.x, l.y, l.w, 0);
  }
  // Placed under the note's text by PlaceCostLine.
  labels_[kSummaryCostCaption] = MakeIdLabel(this, kSummaryCostCaption, "Cost:", right, colour::kDarkText);
  // The cost caption and text are not handed to layout_, so Apply never moves them and
  // PlaceCostLine alone sets their geometry.
  labels_[kSummaryCost] = MakeIdLabel(this, kSummaryCost, "", left, colour::kDarkText);
  labels_[kSummaryNote]->setWordWrap(true);
  // The one-line disclosure can be long, so it wraps within its width.
  labels_[kSummaryCost]->setWordWrap(true);
  labels_[kSummaryCost]->setWordWrap(true);
  // The emblem follows the compounding setting K as it stands when the window is built.
  QLabel* flag = MakePicture(app_.P, CompoundingPictureName(app_.S.settings.K), this, kSummaryEmblem);
  layout_->Place(flag, 89, 3, 0, 0);
  QLabel* logo = MakePicture(app_.P, app_.S.display.kvlogo2, this, kSummaryLogo);
  layout_->Place(logo, 2, 3, 0, 0);
  status_ = new QStatusBar(this);
  status_->setObjectName(QString("c%1").arg(kSummaryStatusBar));
  status_->setSizeGripEnabled(false);
  // The status bar fills the bottom 4 percent; its top is the lower limit of the cost text.
  layout_->Place(status_, 0, 96, 100, 4);
  // Fonts and positions are set once here, and each resize sets them again.
  Scale();
}

void SummaryWindow::PlaceCostLine() {
  // Under the note's text, however many lines the width gives it.
  QLabel* note = labels_[kSummaryNote];
  // Example: a note at y 400 that wraps to 36 pixels, with a 15-pixel line, puts the cost line at
  // 441.
  const int top = note->y() + note->heightForWidth(note->width()) + note->fontMetrics().height() / 3;
  const int bottom = status_->y();
  QLabel* caption = labels_[kSummaryCostCaption];
  QLabel* cost = labels_[kSummaryCost];
  // The caption runs from 2 to 10 percent across, and the text from 11 to 96 percent, on the same
  // top.
  caption->setGeometry(int(width() * 0.02), top, int(width() * 0.08), caption->sizeHint().height());
  // When the note already reaches the status bar, the negative height is held at 0.
  cost->setGeometry(int(width() * 0.11), top, int(width() * 0.85), std::max(0, bottom - top));
  // Written smaller rather than cut where the window is short for its width.
  QFont font = cost->font();
  // The font shrinks in half-point steps until the wrapped text fits its height or the font
  // reaches 5 points, where the loop stops either way.
  while (cost->heightForWidth(cost->width()) > cost->height() && font.pointSizeF() > 5) {
    font.setPointSizeF(font.pointSizeF() - 0.5);
    cost->setFont(font);
  }
}

QString SummaryWindow::Text(int id) const { return LabelText(labels_, id); }

void SummaryWindow::Fill() {
  // Recomputes from the stretch now in the reports state, and rewrites StDateStr there as it goes.
  const SummaryFigures f = CalculateSummaryData(app_.S);
  // The same money picture the Summary figures use, trimmed of its padding.
  auto money = [&](double v) { return Q(TrimBlanks(FormatPicture(app_.S, v, "$Intl(20)"))); };
  labels_[kSummaryPeriod]->setText(Q(f.period));
  labels_[kSummaryCustomerLine]->setText(Q(app_.S.display.CustText));
  labels_[kSummaryStartDate]->setText(Q(f.beginDate));
  labels_[kSummaryEndDate]->setText(Q(f.endDate));
  labels_[kSummaryStartBalance]->setText(money(f.startBalance));
  labels_[kSummaryRemaining]->setText(money(f.remainingBalance));
  labels_[kSummaryReduction]->setText(money(f.principalReduction));
  labels_[kSummaryInterest]->setText(money(f.interest));
  // The principal paid equals the principal reduction, so both labels show one figure.
  labels_[kSummaryPrincipal]->setText(money(f.principalReduction));
  labels_[kSummaryTotal]->setText(money(f.totalPayment));
  // The cost of the whole loan, whatever stretch of it the report covers.
  labels_[kSummaryCost]->setText(Q(DisclosureOneLine(app_.S, ScheduleDisclosure(app_.S))));
  // Labels take their height from their text, which was empty until now.
  layout_->Apply();
  // Runs after Apply, so the note's position and wrapped height are current.
  PlaceCostLine();
}

void SummaryWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Scale();
}

void SummaryWindow::Scale() {
  // The multiplier comes from the host's size, and FSM is the font-size setting from the display
  // state.
  const double mult = WindowFontMult(this, false), fsm = app_.S.display.FSM;
  for (auto& [id, l] : labels_) {
    if (id == kSummaryTitle)
      l->setFont(ArialFont(ScaledFontSize(24, mult, fsm), true, true));
    else if (id == kSummaryPeriod)
      l->setFont(ArialFont(ScaledFontSize(16, mult, fsm), false));
    else if (id == kSummaryCustomerLine)
      l->setFont(ArialFont(ScaledFontSize(12, mult, fsm), false));
    else if (id == kSummaryCost || id == kSummaryCostCaption)  // the foot of the window holds two lines of it
      l->setFont(ArialFont(ScaledFontSize(9, mult, fsm), false));
    else
      l->setFont(ArialFont(ScaledFontSize(11, mult, fsm), false));
  }
  // The frame titles are 16 points before scaling.
  for (auto& [id, g] : frames_) g->setFont(ArialFont(ScaledFontSize(16, mult, fsm), false));
  layout_->Apply();
  // Order matters: the fonts change the note's wrapped height, Apply moves the note, and only then
  // does the cost line go below it.
  PlaceCostLine();
}

// ------------------------------------------------------------------ Chart and Facts

ChartAndFactsWindow::ChartAndFactsWindow(KvApplication& app, QWidget* parent)
    : QWidget(parent), app_(app), layout_(new PercentLayout(this)) {
  setObjectName("formcmc4");
  setWindowTitle("  ");
  PaintWindowBackground(this);
  // The figures are read once, here, and rounding NP changes the shared state; after Return closes
  // the window, the next opening builds a new one with fresh figures.
  const ChartAndFactsFigures f = MakeChartAndFactsFigures(app_.S);
  const CostFactsTexts cost = MakeCostFactsTexts(app_.S, CalculatorDisclosure(app_.S));
  frames_[kFactsMortgageFrame] = Frame(this, kFactsMortgageFrame, "Mortgage Facts", colour::kLabels);
  frames_[kFactsCumulativeFrame] = Frame(this, kFactsCumulativeFrame, "Cumulative Payments", colour::kLabels);
  frames_[kFactsDistributionFrame] = Frame(this, kFactsDistributionFrame, "Distribution of  Payments", colour::kLabels);
  layout_->Place(frames_[kFactsMortgageFrame], 2, 2, 48, 45);
  layout_->Place(frames_[kFactsCumulativeFrame], 2, 49.4, 48, 37);
  // Mortgage facts sit top left with the cumulative payments below them, and the distribution
  // frame fills the right side.
  layout_->Place(frames_[kFactsDistributionFrame], 52, 2, 46, 84);
  struct L {
    int id;
    std::string text;
    Qt::Alignment a;
    int colour;
    double x, y, w;
  };
  const Qt::Alignment left = Qt::AlignLeft, right = Qt::AlignRight;
  // The texts come from the figures just made; with no rates, the rates caption widens to 44
  // percent so the reason also takes the figure's room.
  const std::vector<L> ls = {
      {kFactsTotalCaption, "Total Payment:", left, colour::kFacts, 8, 76.5, 22},
      {kFactsAmountCaption, "Mortgage Amount:", left, colour::kFacts, 4, 11, 26},
      {kFactsRateCaption, "Percent Interest:", left, colour::kFacts, 4, 17, 26},
      {kFactsPaymentCaption, f.paymentLabel, left, colour::kFacts, 4, 23, 28},
      {kFactsPeriodCaption, "Amortization Period:", left, colour::kFacts, 4, 29, 28},
      {kFactsRemainingCaption, "Remaining Balance:", left, colour::kFacts, 4, 35, 28},
      {kFactsAmount, TrimBlanks(f.mortgageAmount), right, colour::kFacts, 30, 11, 18},
      {kFactsRate, TrimBlanks(f.interestRate), right, colour::kFacts, 32, 17, 16},
      {kFactsPayment, TrimBlanks(f.payment), right, colour::kFacts, 32, 23, 16},
      {kFactsPeriod, TrimBlanks(f.period), right, colour::kFacts, 32, 29, 16},
      {kFactsRemaining, TrimBlanks(f.remaining), right, colour::kFacts, 32, 35, 16},
      {kFactsTotalRule, "--------------------", right, colour::kFacts, 32, 70, 16},
      {kFactsTotalPayment, TrimBlanks(f.totalPaymentText), right, colour::kFacts, 30, 76.5, 18},
      {kFactsBasis, f.basis, left, colour::kFacts, 2.4, 88, 60},
      {kFactsInterestCaption, "Interest:", left, colour::kLabels, 4, 59, 20},
      {kFactsTotalInterest, TrimBlanks(f.totalInterestText), right, colour::kLabels, 30, 59, 18},
      {kFactsPrincipalCaption, "Principal:", left, colour::kFacts, 4, 65, 20},
      {kFactsTotalPrincipal, TrimBlanks(f.totalPrincipalText), right, colour::kFacts, 30, 65, 18},
      {kFactsRatesCaption, cost.ratesCaption, left, colour::kFacts, 4, 41, cost.rates.empty() ? 44.0 : 28.0},
      {kFactsRates, cost.rates, right, colour::kFacts, 32, 41, 16},
      {kFactsFinancedCaption, "Amount Financed:", left, colour::kFacts, 54, 71.5, 24},
      {kFactsFinanced, cost.amountFinanced, right, colour::kFacts, 76, 71.5, 20},
      {kFactsChargeCaption, "Finance Charge:", left, colour::kFacts, 54, 76, 24},
      {kFactsCharge, cost.financeCharge, right, colour::kFacts, 76, 76, 20},
      {kFactsTotalOfPaymentsCaption, "Total of Payments:", left, colour::kFacts, 54, 80.5, 24},
      {kFactsTotalOfPayments, cost.totalOfPayments, right, colour::kFacts, 76, 80.5, 20},
  };
  for (const L& l : ls) {
    labels_[l.id] = MakeIdLabel(this, l.id, Q(l.text), l.a, l.colour);
    layout_->Place(labels_[l.id], l.x, l.y, l.w, 0);
  }
  // Without a rate the reason takes the rates' row.
  labels_[kFactsRatesCaption]->setWordWrap(cost.rates.empty());
  // A pie is drawn only when both totals are positive; otherwise a message takes its place.
  if (f.pie) {
    ChartSpec spec;
    spec.pie = true;
    spec.title = "Distribution of Payments";
    spec.titleColour = colour::kFacts;
    // One series holds interest then principal; the slice labels and colours follow the same
    // order.
    spec.series.push_back({{f.totalInterest, f.totalPrincipal}, colour::kInterest, ""});
    spec.sliceLabels = {f.interestPct, f.principalPct};
    spec.sliceColours = {colour::kInterest, colour::kPrincipal};
    spec.keyEntries = {{"Principal", colour::kPrincipal}, {"Interest", colour::kInterest}};
    spec.keyX = 2, spec.keyY = 78;
    const double mult = WindowFontMult(this, false), fsm = app_.S.display.FSM;
    // Fonts start at 14 and 10 points before scaling; Scale later keeps the title in step through
    // SetTitlePoints.
    pie_ = new KvChartView(spec, app_.S.intl.IntDateFmt, ScaledFontSize(14, mult, fsm), ScaledFontSize(10, mult, fsm),
                           this);
    pie_->setObjectName(QString("c%1").arg(kFactsPie));
    QChart* chart = pie_->chart();
    const Rgb beige = FactsBeige();
    // The chart's background takes the facts beige.
    chart->setBackgroundBrush(ToQColor(beige));
    // An outline behind the pie: a slightly larger pie all in the interest colour.
    if (auto* front = qobject_cast<QPieSeries*>(chart->series().value(0))) {
      // The front pie takes 0.75 of the plot and the back pie 0.76, so a thin ring of the interest
      // colour shows around the edge.
      front->setPieSize(0.75);
      auto* back = new QPieSeries;
      for (QPieSlice* s : front->slices())
        back->append(QString(), s->value())->setColor(PaletteQColor(colour::kInterest));
      back->setPieSize(0.76);
      // The front series is removed and added again after the back series, so the back series is
      // added first and lies beneath it.
      chart->removeSeries(front);
      chart->addSeries(back);
      chart->addSeries(front);
      pie_->KeepPieLabelsWhole();
    }
    // The pie leaves the foot of its frame to the loan's disclosure figures.
    layout_->Place(pie_, 54, 11, 42, 59);
    // The key starts shown, matching the "Hide &Key" caption that ShowChartAndFacts sets when the
    // window opens.
    app_.S.reports.ShowKey = true;
  } else {
    QLabel* noPie =
        MakeIdLabel(this, kFactsNoPie, "Cannot make a pie chart with entered data.", Qt::AlignHCenter, colour::kLabels);
    labels_[kFactsNoPie] = noPie;
    noPie->setWordWrap(true);
    // The message sits where the pie would be.
    layout_->Place(noPie, 60, 30, 30, 10);
  }
  auto* status = new QStatusBar(this);
  status->setObjectName(QString("c%1").arg(kFactsStatusBar));
  status->setSizeGripEnabled(false);
  layout_->Place(status, 0, 96, 100, 4);
  Scale();
}

QString ChartAndFactsWindow::Text(int id) const { return LabelText(labels_, id); }

void ChartAndFactsWindow::SetKeyShown(bool on) {
  // Without a pie there is no key to show or hide.
  if (pie_) pie_->SetKeyShown(on);
}

void ChartAndFactsWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Scale();
}

void ChartAndFactsWindow::Scale() {
  const double mult = WindowFontMult(this, false), fsm = app_.S.display.FSM;
  // Every label gets the same 10-point bold font, which also undoes any smaller size FitFigures
  // left, so fitting starts afresh at each resize.
  const QFont small = ArialFont(ScaledFontSize(10, mult, fsm), true);
  for (auto& [id, l] : labels_) l->setFont(small);
  for (auto& [id, g] : frames_) g->setFont(ArialFont(ScaledFontSize(14, mult, fsm), true));
  if (pie_) pie_->SetTitlePoints(ScaledFontSize(14, mult, fsm));
  layout_->Apply();
  // Runs after Apply, because fitting reads each label's laid-out width and right edge.
  FitFigures();
}

void ChartAndFactsWindow::FitFigures() {
  // Each figure with its caption; the figure keeps its right edge.
  static const std::pair<int, int> kRows[] = {{kFactsAmountCaption, kFactsAmount},
                                              {kFactsRateCaption, kFactsRate},
                                              {kFactsPaymentCaption, kFactsPayment},
                                              {kFactsPeriodCaption, kFactsPeriod},
                                              {kFactsRemainingCaption, kFactsRemaining},
                                              {kFactsInterestCaption, kFactsTotalInterest},
                                              {kFactsPrincipalCaption, kFactsTotalPrincipal},
                                              {kFactsRatesCaption, kFactsRates},
                                              {kFactsFinancedCaption, kFactsFinanced},
                                              {kFactsChargeCaption, kFactsCharge},
                                              {kFactsTotalOfPaymentsCaption, kFactsTotalOfPayments},
                                              {kFactsTotalCaption, kFactsTotalPayment}};
  for (const auto& [captionId, figureId] : kRows) {
    QLabel* caption = labels_.at(captionId);
    QLabel* figure = labels_.at(figureId);
    QFont font = figure->font();
    auto width = [&] { return QFontMetrics(font).horizontalAdvance(figure->text()) + 1; };
    // A figure whose text already fits keeps its font and geometry.
    if (width() <= figure->width()) continue;
    // A figure wider than its place grows to the left up to its caption's
    // text; only one wider still is written smaller, so no digit is lost.
    const int right = figure->geometry().right();
    const int gap = QFontMetrics(font).averageCharWidth();
    // The left limit is the end of the caption's text plus one average character.
    const int left = caption->x() + caption->fontMetrics().horizontalAdvance(caption->text()) + gap;
    while (width() > right - left && font.pointSizeF() > 4) font.setPointSizeF(font.pointSizeF() - 0.5);
    // Shrinking goes in half-point steps down to a floor of 4 points.
    figure->setFont(font);
    const int w = std::max(width(), figure->width());
    // QRect::right is x + width - 1, hence the +1: a figure at x 100 with width 50 has right 149,
    // and widening it to 70 moves x to 80.
    figure->setGeometry(right + 1 - w, figure->y(), w, figure->height());
  }
}

}  // namespace kv

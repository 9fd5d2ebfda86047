#include "reports/YearEndWindow.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTableView>

#include "core/CodeTables.h"
#include "core/Pictures.h"
#include "core/ids/MenuItems.h"
#include "core/ids/ReportControls.h"
#include "platform/qt/QtPlatform.h"
#include "reports/ChartView.h"
#include "reports/ExportBackendsGui.h"
#include "reports/ExportCommands.h"
#include "reports/PrintDialogs.h"
#include "reports/ReportWidgets.h"
#include "reports/YearEnd.h"
#include "shell/GuiStartup.h"
#include "shell/Menus.h"
#include "shell/PercentLayout.h"
#include "shell/SplashWindow.h"

namespace kv {

namespace {

const char* const kMonths = "YearEndMonthMenu";
const char* const kDays = "YearEndDayMenu";

}  // namespace

int YearEndModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(S_.reports.YrNum);
}
int YearEndModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kYearEndColumns; }

QVariant YearEndModel::data(const QModelIndex& index, int role) const {
  const auto& R = S_.reports;
  const std::size_t m = static_cast<std::size_t>(index.row()) + 1;
  if (!index.isValid() || m > static_cast<std::size_t>(R.YrNum)) return {};
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(index.column() < 2 ? Qt::AlignLeft | Qt::AlignVCenter
                                                  : Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  const Numbers* cols[] = {nullptr,         nullptr,    &R.Yearly_Pmt, &R.Yearly_IntPmt,
                           &R.Yearly_PrPmt, &R.EOY_Bal, &R.EOY_CumInt};
  switch (index.column()) {
    case 0: return Q(R.SOY_Date[m]);
    case 1: return Q(R.EOY_Date[m]);
    default: {
      const Numbers& a = *cols[index.column()];
      return Q(TrimBlanks(FormatPicture(S_, a[m], YearEndPicture(index.column()))));
    }
  }
}

QVariant YearEndModel::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (o == Qt::Horizontal) return QString(YearEndHeading(section));
  return section + 1;
}

YearEndWindow::YearEndWindow(KvApplication& app, QWidget* parent)
    : QWidget(parent), app_(app), layout_(new PercentLayout(this)) {
  setObjectName("formcmc6");
  setWindowTitle("  ");
  PaintWindowBackground(this);
  const auto& sc = app_.S.sched;
  auto label = [&](int id, const std::string& text, Qt::Alignment a, int colour, double x, double y, double w) {
    QLabel* l = MakeIdLabel(this, id, Q(text), a, colour);
    labels_[id] = l;
    layout_->Place(l, x, y, w, 0);
    return l;
  };
  label(kYerTitle, "Year End Report", Qt::AlignHCenter, colour::kBalance, 14, 0.5, 74);
  label(kYerLoanLine, "for " + sc.LoanLineStr, Qt::AlignHCenter, colour::kBalance, 14, 6, 74);
  label(kYerCustomerLine, sc.CustomerLineStr, Qt::AlignHCenter, colour::kInterest, 14, 13, 74);
  // Wider than its column: the right-aligned balance never reaches it, and
  // wide fonts would otherwise cut the caption at its colon.
  label(kYerStartBalanceCaption, "Starting Balance:", Qt::AlignLeft, colour::kLabels, 2, 19, 24);
  label(kYerStartBalance, TrimBlanks(sc.StartBalanceStr), Qt::AlignRight, colour::kLabels, 22, 19, 21);
  label(kYerStartDateCaption, "Start Date:", Qt::AlignLeft, colour::kLabels, 2, 24, 20);
  label(kYerStartDate, sc.StartDateStr, Qt::AlignRight, colour::kLabels, 25, 24, 18);
  label(kYerTermCaption, "Selected Term:", Qt::AlignLeft, colour::kLabels, 59, 19, 20);
  label(kYerTerm, sc.TermYearsStr, Qt::AlignLeft, colour::kLabels, 79, 19, 8);
  label(kYerYearsCaption, "Year(s)", Qt::AlignLeft, colour::kLabels, 87, 19, 9);

  QLabel* flag = MakePicture(app_.P, CompoundingPictureName(app_.S.settings.K), this, kYerEmblem);
  layout_->Place(flag, 89, 2, 0, 0);
  QLabel* logo = MakePicture(app_.P, app_.S.display.kvlogo2, this, kYerLogo);
  layout_->Place(logo, 1.5, 2, 0, 0);

  model_ = new YearEndModel(app_.S, this);
  grid_ = new QTableView(this);
  grid_->setObjectName(QString("c%1").arg(kYerGrid));
  grid_->setAccessibleName("Year End Report");
  grid_->setTabKeyNavigation(false);  // arrows move within the report; Tab leaves it
  grid_->setModel(model_);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  QPalette gp = grid_->palette();
  gp.setColor(QPalette::Base, PaletteQColor(colour::kChartBackground));
  gp.setColor(QPalette::Text, PaletteQColor(colour::kDarkText));
  grid_->setPalette(gp);
  layout_->Place(grid_, 0.4, 33, 99.2, 61);

  auto* status = new QStatusBar(this);
  status->setObjectName(QString("c%1").arg(kYerStatusBar));
  status->setSizeGripEnabled(false);
  layout_->Place(status, 0, 96, 100, 4);

  notice_ = MakeIdLabel(this, kYerPleaseWait, "Please Wait !", Qt::AlignHCenter, colour::kNoticeText);
  notice_->setAutoFillBackground(true);
  QPalette np = notice_->palette();
  np.setColor(QPalette::Window, PaletteQColor(colour::kNoticeBackground));
  notice_->setPalette(np);
  layout_->Place(notice_, 30, 75, 40, 10);
  notice_->hide();
  Scale();
}

void YearEndWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Scale();
}

void YearEndWindow::Scale() {
  const double mult = WindowFontMult(this, false);
  const double fsm = app_.S.display.FSM;
  const QFont title = ArialFont(ScaledFontSize(16, mult, fsm), true);
  const QFont sub = ArialFont(ScaledFontSize(14, mult, fsm), true);
  const QFont lab = ArialFont(ScaledFontSize(11, mult, fsm), true);
  for (auto& [id, l] : labels_) l->setFont(id == kYerTitle ? title : id == kYerLoanLine ? sub : lab);
  notice_->setFont(title);
  layout_->Apply();
  SheetUpdate();
}

void YearEndWindow::SheetUpdate() {
  const auto& D = app_.S.display;
  const double points = D.YearEndReportFont / (D.FSM > 0 ? D.FSM : 1);
  const QFont cells = ArialFont(points, false);
  grid_->setFont(cells);
  grid_->horizontalHeader()->setFont(ArialFont(points, true));
  const int level = static_cast<int>(D.YearEndRepColWidth);
  const int ch = QFontMetrics(cells).averageCharWidth();
  for (int c = 0; c < kYearEndColumns; ++c) grid_->setColumnWidth(c, YearEndColumnWidth(level, c) * ch + 8);
}

void YearEndWindow::Finish() {
  ScopedBusy busy(app_.P);
  notice_->show();
  notice_->raise();
  if (onPleaseWait) onPleaseWait(true);
  CalculateYearEndData(app_.S);
  model_->Reset();
  SheetUpdate();
  notice_->hide();
  if (onPleaseWait) onPleaseWait(false);
}

void YearEndWindow::SetMonth(int month) {
  app_.S.settings.YE = month;
  std::vector<ItemUpdate> u;
  for (int m = 1; m <= 12; ++m)
    u.push_back(Mark(kMonths, YearEndMonthItem(m), m == month ? ItemState::Checked : ItemState::Unchecked));
  app_.menus->Update(u);
}

// The menu marks every opening starts from.
void YearEndWindow::ResetMenus() {
  SetMonth(12);
  app_.menus->Update(
      {Mark(kDays, kItemYerLastPaymentDay, ItemState::Checked),
       Mark(kDays, kItemYerLastDayOfYear,
            app_.S.settings.ExactDayMode == DayCount::Days360 ? ItemState::Grayed : ItemState::Unchecked)});
}

void YearEndWindow::Menu(int id) {
  auto& S = app_.S;
  if (const int month = MonthOfYearEndItem(id)) {
    SetMonth(month);
    Finish();
    return;
  }
  for (int i = 0; i < kSheetFontCount; ++i)
    if (SheetFontTable()[i].reportItem == id) {
      S.display.YearEndReportFont = SheetFontTable()[i].points;
      SheetUpdate();
      app_.menus->CheckYearEndSheetFontMenuItem();
      return;
    }
  for (int i = 0; i < kSheetWidthCount; ++i)
    if (SheetWidthTable()[i].reportItem == id) {
      S.display.YearEndRepColWidth = SheetWidthTable()[i].code;
      SheetUpdate();
      app_.menus->CheckYearEndSheetColWidthMenuItem();
      return;
    }
  switch (id) {
    case kItemYerLastPaymentDay:
      S.reports.LastDayMode = false;
      app_.menus->Update(
          {Mark(kDays, kItemYerLastPaymentDay, ItemState::Checked),
           Mark(kDays, kItemYerLastDayOfYear,
                S.settings.ExactDayMode == DayCount::Days360 ? ItemState::Grayed : ItemState::Unchecked)});
      Finish();
      break;
    case kItemYerLastDayOfYear:
      S.reports.LastDayMode = true;
      app_.menus->Update({Mark(kDays, kItemYerLastPaymentDay, ItemState::Unchecked),
                          Mark(kDays, kItemYerLastDayOfYear, ItemState::Checked)});
      Finish();
      break;
    case kItemYerPrint: MakePrintOptions(app_, PrintSubject::YearEnd, 0, 0, PrintHeader()); break;
    case kItemYerClose:
      if (onClose) onClose();
      break;
    case kItemYerCopyText: ShowMessages(app_.P, CopyYearEndSummary(S, app_.P, ExportHeader())); break;
    case kItemYerCopyWindow: app_.menus->CopyWindowToClipboard(); break;
    default:
      if (const auto format = YearEndExportFormat(id))
        ShowMessages(app_.P,
                     ExportYearEnd(S, app_.P, ExportHeader(), *format, FullExportBackends(S, app_.P, PrintHeader())));
      break;
  }
}

// The printout and the exports take the header as the window shows it.
YearEndPrintHeader YearEndWindow::PrintHeader() const {
  auto text = [this](int id) { return labels_.at(id)->text().toStdString(); };
  return {text(kYerLoanLine), text(kYerStartBalance), text(kYerStartDate), text(kYerTerm)};
}

YearEndHeader YearEndWindow::ExportHeader() const {
  return {labels_.at(kYerStartDate)->text().toStdString(), labels_.at(kYerStartBalance)->text().toStdString()};
}

}  // namespace kv

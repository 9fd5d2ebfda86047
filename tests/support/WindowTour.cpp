#include "tests/support/WindowTour.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>

#include "calc/CalculatorWindow.h"
#include "calc/SetupDialogs.h"
#include "core/ids/CalcControls.h"
#include "core/ids/MenuItems.h"
#include "reports/ChartView.h"
#include "schedule/Locking.h"
#include "schedule/ScheduleWindow.h"
#include "shell/HelpWindow.h"
#include "shell/MainWindow.h"
#include "shell/TextFileWindow.h"
#include "tests/support/ProgramFixture.h"

namespace kv::test {

bool OnDialog(const std::function<void()>& open, const std::function<void(QDialog&)>& act) {
  bool shown = false;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!d) return;
    shown = true;
    act(*d);
    if (d->isVisible()) d->reject();
  });
  timer.start(0);
  open();
  return shown;
}

void TourEveryWindow(ProgramFixture& p, const std::function<void(QWidget*, const QByteArray&)>& look) {
  auto dialog = [&](const char* what, const std::function<void()>& open) {
    if (!OnDialog(open, [&](QDialog& d) { look(&d, what); })) look(nullptr, what);
  };
  auto current = [&](const char* what) { look(p.main.Current(), what); };

  current("calculator");
  CalculatorWindow* calc = p.app->calculator;
  for (auto [id, text] : {std::pair{kCalcAmountBox, "100000"}, {kCalcRateBox, "6"}, {kCalcYearsBox, "25"}}) {
    auto* box = calc->findChild<QLineEdit*>(QString("c%1").arg(id));
    box->selectAll();
    box->insert(text);
  }
  calc->Calculate();
  current("calculator with a result");
  dialog("Mortgagee Info (calculator)", [&] { p.Choose("CalculatorOptionsMenu", kItemCalcMortgageeInfo); });
  dialog("header setup", [&] { p.Choose("CalculatorOptionsMenu", kItemCalcHeaderSetup); });
  dialog("Loan Fees", [&] { p.Choose("CalculatorEditMenu", kItemLoanFees); });
  {
    SetupDialog setup(*p.app, &p.main);
    setup.show();
    look(&setup, "amortization setup");
    MonthEndDialog monthEnd(p.P, &setup);
    monthEnd.show();
    look(&monthEnd, "month end question");
  }
  calc->ChangeToChartAndFacts();
  current("Chart and Facts");
  p.Choose("ChartAndFactsMenu", kItemCafReturn);

  p.Build(DayCount::ExactActual, 2);
  current("schedule window");
  ScheduleCommands& c = p.app->schedule->Commands();
  dialog("Mortgagee Info (schedule)", [&] { p.Choose("ScheduleOptionsMenu", kItemSchedMortgageeInfo); });
  dialog("print options", [&] { p.Choose("ScheduleFileMenu", kItemPrintSchedule); });
  dialog("edit window", [&] { c.editCell(3, SheetColumn::Payment); });
  dialog("lumpsum", [&] { p.Choose("ScheduleEditMenu", kItemLumpsum); });
  dialog("series of payments", [&] { p.Choose("ScheduleEditMenu", kItemPaymentSeries); });
  dialog("rate change", [&] { p.Choose("ScheduleEditMenu", kItemRateChange); });
  dialog("footnote", [&] { p.Choose("ScheduleEditMenu", kItemAddFootnote); });
  dialog("lock rows", [&] { p.Choose("ScheduleOptionsMenu", kItemLockRows); });
  dialog("password request", [&] { p.Choose("ScheduleOptionsMenu", kItemCreatePassword); });
  CreatePwdDiaProc(p.app->S, "Ann Lee", "Mothers maiden name?", "Smith");
  dialog("password answer", [&] { c.removeChangeRetrievePassword(); });

  p.Choose("ScheduleReportMenu", kItemYearEndReport);
  current("Year End Report");
  dialog("Year End print options", [&] { p.Choose("YearEndFileMenu", kItemYerPrint); });
  p.Choose("YearEndFileMenu", kItemYerClose);
  p.Choose("ScheduleReportMenu", kItemSummaryTerm);
  current("Summary report");
  p.Choose("ReportMenu", kItemSummaryExit);
  for (int chart : {kItemAmortBarChart, kItemAmortLineChart, kItemPaymentsBarChart, kItemPaymentsPieChart}) {
    p.Choose("ScheduleChartsMenu", chart);
    current(QByteArray("chart ") + QByteArray::number(chart));
    p.Choose("ChartMenu", kItemChartExit);
  }
  p.Choose("ScheduleReportMenu", kItemSchedCompareOffers);
  current("Compare Offers");
  p.Choose("CompareMenu", kItemCompareExit);

  p.Choose("KVHelpMenu", kItemAbout);
  current("about screen");
  p.Choose("KVHelpMenu", kItemHelpContents);
  look(p.app->help, "help window");
  p.Choose("KVHelpSubMenu2", kItemReadmeFile);
  look(p.main.findChild<TextFileWindow*>("textWindow:kvreadme.txt"), "readme window");
}

}  // namespace kv::test

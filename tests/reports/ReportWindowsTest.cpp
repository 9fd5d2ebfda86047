/*
 * Drives the report, summary and chart windows through their menu items on a started program, and
 * checks what each shows, which menu items are checked or enabled, and which page is current
 * afterwards. The Program fixture fills settings and calculator figures as the set-up dialog
 * would, runs AmortSchedSetUp and shows the schedule, so most tests begin with the schedule window
 * current. A window is opened either by a direct call (ShowYearEndReport, ShowSummaryOfRows,
 * ShowChart) or by Choose on a named popup, and is then found under the main window by its object
 * name. Where a test checks that a closed window is gone, it first runs the posted DeferredDelete
 * events.
 */
#include <QtTest>

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <memory>

#include "calc/CalculatorWindow.h"
#include "calc/LoanFormulas.h"
#include "core/DatePicture.h"
#include "core/Pictures.h"
#include "core/Rounding.h"
#include "core/ids/CalcControls.h"
#include "core/ids/MenuItems.h"
#include "core/ids/ReportControls.h"
#include "platform/Dates.h"
#include "platform/ScriptedPlatform.h"
#include "platform/qt/QtPlatform.h"
#include "program/ProgramWindows.h"
#include "reports/ChartView.h"
#include "reports/ReportWindows.h"
#include "reports/SummaryWindows.h"
#include "reports/YearEndWindow.h"
#include "schedule/Schedule.h"
#include "schedule/ScheduleWindow.h"
#include "shell/GuiStartup.h"
#include "shell/Menus.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/TempDir.h"

using namespace kv;

namespace {

// A started program with a monthly schedule built as the set-up dialog leaves it.
struct Program : test::ProgramFixture {
  // Builds and shows a schedule of 100,000 from 02/15/2001. A freq of 5 gives a monthly schedule
  // with its first payment one month on; any other freq gets the "Weekly" caption and a first
  // payment seven days on. The payment is scaled to cents, passed to Nearest and scaled back; at a
  // zero rate it is the amount split evenly over NP payments.
  void Schedule(double method, double rate = 6, double years = 3, int freq = 5) {
    auto& S = app->S;
    S.settings.FreqOfPmt = static_cast<PayFreq>(freq);
    S.settings.FreqStr = freq == 5 ? "Monthly" : "Weekly";
    S.settings.K = 0;
    S.settings.ExactDayMode = CodeFromNumber<DayCount>(method);
    S.settings.DateValCorrFactor = 0;
    auto& c = S.calc;
    c.PVal = 100000;
    c.IntRate = rate;
    c.IntRateStr = "6";
    // The rate per payment comes from the yearly rate and the frequency; PmtCalc below uses it
    // with NP.
    c.EIF = EquivInt(rate, static_cast<PayFreq>(freq), 0);
    c.NP = NumPmtsCalc(years, static_cast<PayFreq>(freq));
    c.Pmt = rate > 0 ? 0.01 * Nearest(100 * PmtCalc(c.PVal, c.EIF, c.NP, 0)) : 0.01 * Nearest(100 * c.PVal / c.NP);
    c.NumYears = years;
    const long start = DayNumber(2001, 2, 15);
    S.setup.StartDateVal = static_cast<double>(start);
    S.setup.StartDate = FormatDatePicture(start, S.intl.IntDateFmt);
    // With freq 5 the first payment falls on 03/15/2001, so year-end rows in the report fall on
    // the 15th.
    S.setup.FirstPmtDateVal = static_cast<double>(freq == 5 ? AddMonths(start, 1) : AddDays(start, 7));
    S.setup.EndOfChartSeln = ScheduleEnd::EndOfMortgage;
    // The schedule is built from the state, the scripted platform and an empty third member, then
    // shown; tests keep that window as `before` to check where a close returns.
    ScheduleSession session{S, P, {}};
    AmortSchedSetUp(session);
    app->schedule->ShowSchedule();
  }

  // Top-level captions in bar order, compared with kYearEndBar to see that the report's own bar
  // replaced the schedule's.
  QStringList BarCaptions() const {
    QStringList out;
    for (QAction* a : main.menuBar()->actions()) out << a->text();
    return out;
  }
  // Looks up a menu action by popup name and numeric item id, so tests can read its checked,
  // enabled or text state.
  QAction* Item(const char* popup, int id) const { return app->menus->Action(popup, id); }
  template <class T>
  T* Find(const QString& name) const {
    return main.findChild<T*>(name);
  }
  // Display text of one cell in the grid's model, by row and column.
  QString Cell(QTableView* g, int row, int col) const { return g->model()->index(row, col).data().toString(); }
};

// Menu bar expected while the year-end report is the current page.
const QStringList kYearEndBar{"&File", "&Edit", "E&xport", "&Options", "&Help"};

}  // namespace

class ReportWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  // Method 0 is the 360-day method, under which the last-day-of-year item 1942 stays disabled.
  void yearEndReportOpensRecalculatesAndCloses() {
    Program p;
    p.Schedule(0);
    QWidget* before = p.app->schedule;
    ShowYearEndReport(*p.app);
    auto* w = p.Find<YearEndWindow>("formcmc6");
    QVERIFY(w);
    QCOMPARE(p.main.Current(), static_cast<QWidget*>(w));
    QCOMPARE(p.BarCaptions(), kYearEndBar);
    QCOMPARE(p.app->S.handles.SelectedForm, std::string("cmc6"));
    QVERIFY(p.Item("YearEndMonthMenu", 1932)->isChecked());
    QVERIFY(p.Item("YearEndDayMenu", 1941)->isChecked());
    QVERIFY(!p.Item("YearEndDayMenu", 1942)->isEnabled());  // 360-day method
    QTableView* g = w->Grid();
    // Three years from February 2001 cover year ends in 2001, 2002, 2003 and 2004, giving four
    // rows.
    QCOMPARE(g->model()->rowCount(), 4);
    QCOMPARE(g->model()->headerData(6, Qt::Horizontal).toString(), QString("Cum.Interest"));
    QCOMPARE(p.Cell(g, 0, 0), QString("02/15/2001"));
    QCOMPARE(p.Cell(g, 0, 1), QString("12/15/2001"));
    // The 2002 row holds twelve payments of 3,042.19, which is 36,506.28, the same total the rows
    // 13 to 24 summary shows below.
    QCOMPARE(p.Cell(g, 1, 2), QString("36,506.28"));
    QCOMPARE(w->findChild<QLabel*>("c40")->text(), QString("for Loan / Mortgage with Monthly Payments"));

    // A font or width change keeps the figures; a month change recalculates.
    const QString cell = p.Cell(g, 1, 5);
    // Recorded so the width item can be seen to change the column while the figures stay as they
    // were.
    const int width = g->columnWidth(5);
    p.Choose("YearEndFontMenu", kItemYerFontLargest);
    p.Choose("YearEndWidthMenu", kItemYerWidthNarrower);
    QCOMPARE(p.app->S.display.YearEndReportFont, 12.0);
    QCOMPARE(p.app->S.display.YearEndRepColWidth, 1.0);
    QCOMPARE(p.Cell(g, 1, 5), cell);
    QVERIFY(g->columnWidth(5) != width);
    // Choosing June sets YE to 6, moves the check from item 1932 to item 1926 and recalculates, so
    // the first year end becomes 06/15/2001.
    p.Choose("YearEndMonthMenu", kItemYerJune);
    QCOMPARE(p.app->S.settings.YE, 6.0);
    QVERIFY(p.Item("YearEndMonthMenu", 1926)->isChecked());
    QVERIFY(!p.Item("YearEndMonthMenu", 1932)->isChecked());
    QCOMPARE(p.Cell(g, 0, 1), QString("06/15/2001"));

    // Closing restores YE to 12 and YrNum to 0, selects "cmc2f" again and makes the schedule
    // current, so the June choice does not outlive the report.
    p.Choose("YearEndFileMenu", kItemYerClose);
    QCOMPARE(p.app->S.settings.YE, 12.0);
    QCOMPARE(p.app->S.reports.YrNum, 0.0);
    QCOMPARE(p.app->S.handles.SelectedForm, std::string("cmc2f"));
    QCOMPARE(p.main.Current(), before);
  }

  // Each window reached from the schedule's menus returns to the schedule on its own exit item.
  void scheduleItemsOpenTheReportsAndCharts() {
    Program p;
    p.Schedule(0);
    p.Choose("ScheduleReportMenu", kItemYearEndReport);
    QVERIFY(p.Find<YearEndWindow>("formcmc6"));
    QCOMPARE(p.main.Current(), static_cast<QWidget*>(p.Find<YearEndWindow>("formcmc6")));
    p.Choose("YearEndFileMenu", kItemYerClose);
    QCOMPARE(p.main.Current(), static_cast<QWidget*>(p.app->schedule));

    p.Choose("ScheduleReportMenu", kItemSummaryTerm);
    auto* summary = p.Find<SummaryWindow>("formcmc5");
    QVERIFY(summary);
    // Thirty-six payments of 3,042.19 make 109,518.84.
    QCOMPARE(summary->Text(kSummaryTotal), QString("$109,518.84"));
    p.Choose("ReportMenu", kItemSummaryExit);
    QCOMPARE(p.main.Current(), static_cast<QWidget*>(p.app->schedule));

    p.Choose("ScheduleChartsMenu", kItemAmortLineChart);
    // Chart windows are named "c" followed by the window's number constant.
    QVERIFY(p.Find<KvChartView>(QString("c%1").arg(kAmortLineChartWindow)));
    QCOMPARE(p.main.Current(), static_cast<QWidget*>(p.Find<KvChartView>(QString("c%1").arg(kAmortLineChartWindow))));
    p.Choose("ChartMenu", kItemChartExit);
    QCOMPARE(p.main.Current(), static_cast<QWidget*>(p.app->schedule));
    // None of these openings or closes raises a message.
    QVERIFY(p.P.messages.empty());
  }

  // Resetting the application object deletes the report and the schedule, which the QPointers see
  // as null, and leaves the main window's stack empty while the main window itself lives on.
  void windowsGoWithTheApplication() {
    // The main window outlives the application object (as in main()); the
    // report's table reads the state that goes with the application.
    Program p;
    p.Schedule(0);
    ShowYearEndReport(*p.app);
    QPointer<QWidget> report = p.Find<YearEndWindow>("formcmc6");
    QPointer<QWidget> schedule = p.app->schedule;
    QVERIFY(report && schedule);
    p.main.show();
    p.app.reset();
    QVERIFY(report.isNull());
    QVERIFY(schedule.isNull());
    QCOMPARE(p.main.Stack()->count(), 0);
  }

  // Method 2 enables the last-day-of-year item that method 0 leaves disabled.
  void lastDayOfTheYearUnderAnExactDayMethod() {
    Program p;
    p.Schedule(2);
    ShowYearEndReport(*p.app);
    QVERIFY(p.Item("YearEndDayMenu", 1942)->isEnabled());
    bool noticeShown = false;
    // The hook only records whether a wait notice was switched on while the report recalculates.
    p.Find<YearEndWindow>("formcmc6")->onPleaseWait = [&](bool on) { noticeShown |= on; };
    p.Choose("YearEndDayMenu", kItemYerLastDayOfYear);
    QVERIFY(noticeShown);
    QVERIFY(p.app->S.reports.LastDayMode);
    QVERIFY(p.Item("YearEndDayMenu", 1942)->isChecked());
    QVERIFY(!p.Item("YearEndDayMenu", 1941)->isChecked());
    // With LastDayMode on, the first year end moves from the payment day to 12/31/2001.
    QCOMPARE(p.Cell(p.Find<YearEndWindow>("formcmc6")->Grid(), 0, 1), QString("12/31/2001"));
    // Copy Window puts the report on the clipboard as a picture.
    QApplication::clipboard()->clear();
    p.Choose("YearEndEditMenu", kItemYerCopyWindow);
    QVERIFY(!QApplication::clipboard()->image().isNull());
    // Every opening starts again from the last payment day.
    p.Choose("YearEndFileMenu", kItemYerClose);
    // Reopening resets LastDayMode and puts the check back on item 1941.
    ShowYearEndReport(*p.app);
    QVERIFY(!p.app->S.reports.LastDayMode);
    QVERIFY(p.Item("YearEndDayMenu", 1941)->isChecked());
  }

  // Rows 13 to 24 are the second year of payments; the summary starts from row 12's date and
  // balance, the row before the stretch.
  void summaryOfRowsShowsTheirFigures() {
    Program p;
    p.Schedule(0);
    QWidget* before = p.app->schedule;
    const auto& sc = p.app->S.sched;
    ShowSummaryOfRows(*p.app, 13, 24);
    auto* w = p.Find<SummaryWindow>("formcmc5");
    QVERIFY(w);
    QCOMPARE(p.app->S.handles.SelectedForm, std::string("cmc5"));
    QCOMPARE(w->Text(kSummaryPeriod), Q(sc.Date[12] + "  to " + sc.Date[24]));
    QCOMPARE(w->Text(kSummaryStartDate), Q(sc.Date[12]));
    // Money figures use the "$Intl(20)" picture with blanks trimmed, the same formatting the
    // window applies.
    QCOMPARE(w->Text(kSummaryStartBalance), Q(TrimBlanks(FormatPicture(p.app->S, sc.Balance[12], "$Intl(20)"))));
    QCOMPARE(w->Text(kSummaryReduction), w->Text(kSummaryPrincipal));
    QCOMPARE(w->Text(kSummaryTotal), QString("$36,506.28"));
    // Texts filled in after the window was laid out still get their height.
    for (const char* filled : {"c20", "c55", "c75"}) {
      auto* l = w->findChild<QLabel*>(filled);
      // Each of these labels must be at least as tall as its size hint.
      QVERIFY2(l->height() >= l->sizeHint().height(), filled);
    }
    p.Choose("ReportMenu", kItemSummaryExit);
    QCOMPARE(p.main.Current(), before);
    QCOMPARE(p.app->S.handles.SelectedForm, std::string("cmc2f"));
  }

  // The Report menu's "Summary of highlighted rows" (1202) with rows 13 to 24
  // highlighted in the sheet: the stretch starts after row 12, from its balance.
  void summaryOfHighlightedRowsFromTheReportMenu() {
    Program p;
    p.Schedule(0);
    const auto& sc = p.app->S.sched;
    auto money = [&](double v) { return Q(TrimBlanks(FormatPicture(p.app->S, v, "$Intl(20)"))); };
    // Takes 1-based row numbers like the sheet's row labels and selects model rows first-1 to
    // last-1 across every column, replacing any earlier selection.
    auto highlight = [&](int first, int last) {
      QTableView* sheet = p.app->schedule->Sheet();
      QAbstractItemModel* m = sheet->model();
      sheet->selectionModel()->select(QItemSelection(m->index(first - 1, 0), m->index(last - 1, m->columnCount() - 1)),
                                      QItemSelectionModel::ClearAndSelect);
    };
    // "E&xit Report": the window closes and goes once the events have run.
    auto exitReport = [&] {
      p.Choose("ReportMenu", kItemSummaryExit);
      // Deferred deletion must run before the window is absent, otherwise the next Find would
      // return the old window.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QVERIFY(!p.Find<SummaryWindow>("formcmc5"));
    };
    highlight(13, 24);
    p.Choose("ScheduleReportMenu", kItemSummaryRows);
    auto* w = p.Find<SummaryWindow>("formcmc5");
    QVERIFY(w);
    QCOMPARE(p.main.Current(), static_cast<QWidget*>(w));
    // Rows 13 to 24 highlighted: the start balance is row 12's, the remaining balance row 24's.
    QCOMPARE(w->Text(kSummaryStartBalance), money(sc.Balance[12]));
    QCOMPARE(w->Text(kSummaryStartDate), Q(sc.Date[12]));
    QCOMPARE(w->Text(kSummaryRemaining), money(sc.Balance[24]));
    QCOMPARE(w->Text(kSummaryEndDate), Q(sc.Date[24]));
    QVERIFY(p.P.messages.empty());
    exitReport();

    // From the first row the stretch starts with the schedule itself.
    highlight(1, 3);
    p.Choose("ScheduleReportMenu", kItemSummaryRows);
    w = p.Find<SummaryWindow>("formcmc5");
    QVERIFY(w);
    QCOMPARE(w->Text(kSummaryStartBalance), money(100000));
    QCOMPARE(w->Text(kSummaryStartDate), Q(sc.StartDateStr));
    QCOMPARE(w->Text(kSummaryRemaining), money(sc.Balance[3]));
    exitReport();

    // The whole term (1201), whatever is highlighted.
    p.Choose("ScheduleReportMenu", kItemSummaryTerm);
    w = p.Find<SummaryWindow>("formcmc5");
    QVERIFY(w);
    QCOMPARE(w->Text(kSummaryStartBalance), money(100000));
    QCOMPARE(w->Text(kSummaryRemaining), money(sc.Balance[static_cast<std::size_t>(sc.LastN)]));
  }

  // The chart-and-facts window is reached from the calculator's c255 button after a calculation
  // enables it.
  void chartAndFactsFromTheCalculatorButton() {
    Program p;
    CalculatorWindow* calc = p.app->calculator;
    auto type = [&](int id, const QString& t) {
      auto* b = calc->findChild<QLineEdit*>(QString("c%1").arg(id));
      b->selectAll();
      QTest::keyClicks(b, t);
    };
    type(kCalcAmountBox, "100000");
    type(kCalcRateBox, "6");
    type(kCalcYearsBox, "25");
    calc->Calculate();
    auto* button = calc->findChild<QPushButton*>("c255");
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    auto* w = p.Find<ChartAndFactsWindow>("formcmc4");
    QVERIFY(w);
    QCOMPARE(p.main.Current(), static_cast<QWidget*>(w));
    QCOMPARE(p.app->S.handles.SelectedForm, std::string("cmc4"));
    // Twenty-five years of monthly payments are 300 payments of 644.30, which is 193,290.00.
    QCOMPARE(w->Text(kFactsTotalPayment), QString("$193,290.00"));
    QCOMPARE(w->Text(kFactsRate), QString("6 %"));  // the rate as typed
    QVERIFY(w->Pie());
    QVERIFY(w->Pie()->KeyShown());
    // Hiding the key also clears ShowKey in the state and turns item 1403's caption into "Show
    // &Key".
    p.Choose("ChartAndFactsMenu", kItemCafHideKey);
    QVERIFY(!w->Pie()->KeyShown());
    QVERIFY(!p.app->S.reports.ShowKey);
    QCOMPARE(p.Item("ChartAndFactsMenu", 1403)->text(), QString("Show &Key"));
    p.Choose("ChartAndFactsMenu", kItemCafReturn);
    QCOMPARE(p.main.Current(), static_cast<QWidget*>(calc));
    QCOMPARE(p.app->S.handles.SelectedForm, std::string("cmc1"));

    // No interest: the text stands in place of the pie.
    type(kCalcRateBox, "0");
    calc->Calculate();
    QTest::mouseClick(button, Qt::LeftButton);
    // Deletes the previous chart-and-facts window first so that Find returns the window the new
    // click opened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = p.Find<ChartAndFactsWindow>("formcmc4");
    QVERIFY(w && !w->Pie());
    QCOMPARE(w->Text(kFactsNoPie), QString("Cannot make a pie chart with entered data."));
  }

  void chartsSwitchAndTheKeyFollows() {
    Program p;
    p.Schedule(0);
    QWidget* before = p.app->schedule;
    ShowChart(*p.app, ChartKind::AmortBar);
    auto* bar = p.Find<KvChartView>(QString("c%1").arg(kAmortBarChartWindow));
    QVERIFY(bar);
    // A bar chart selects "cmc3".
    QCOMPARE(p.app->S.handles.SelectedForm, std::string("cmc3"));
    // Every date under the bars can be read whole, even in the smallest window.
    p.main.resize(640, 452);
    p.main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.main));
    const auto dateAxes = bar->chart()->axes(Qt::Horizontal);
    QVERIFY(!dateAxes.isEmpty());
    QVERIFY(!dateAxes.front()->labelsTruncated());
    // Item 1513 is disabled while the bar chart is shown, 1514 while the line chart is; after exit
    // all four of 1513 to 1516 are enabled.
    QVERIFY(!p.Item("ChartMenu", 1513)->isEnabled());
    p.Choose("ChartMenu", kItemChartHideKey);
    QVERIFY(!bar->KeyShown());
    QCOMPARE(p.Item("ChartMenu", 1503)->text(), QString("Show &Key"));

    // Switching to the line chart deletes the bar chart window; the new chart shows its key,
    // ShowKey is true and the item reads "Hide &Key" even though the key was hidden on the bar
    // chart.
    p.Choose("ChartMenu", kItemChartAmortLine);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!p.Find<KvChartView>(QString("c%1").arg(kAmortBarChartWindow)));
    auto* line = p.Find<KvChartView>(QString("c%1").arg(kAmortLineChartWindow));
    QVERIFY(line);
    QVERIFY(line->KeyShown());
    QVERIFY(p.app->S.reports.ShowKey);
    QCOMPARE(p.Item("ChartMenu", 1503)->text(), QString("Hide &Key"));
    QVERIFY(!p.Item("ChartMenu", 1514)->isEnabled());
    QVERIFY(p.Item("ChartMenu", 1513)->isEnabled());
    QVERIFY(p.Item("ChartMenu", 1516)->isEnabled());

    // The key can be dragged with the mouse.
    line->show();
    ChartKey* key = line->Key();
    const QPoint from = key->pos();
    QTest::mousePress(key, Qt::LeftButton, {}, QPoint(3, 3));
    // The move is built by hand so that it carries Qt::LeftButton as a held button; pressing at
    // (3,3) and releasing at (23,13) should move the key by (20,10).
    QMouseEvent move(QEvent::MouseMove, QPointF(23, 13), key->mapToGlobal(QPointF(23, 13)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(key, &move);
    QTest::mouseRelease(key, Qt::LeftButton, {}, QPoint(23, 13));
    QCOMPARE(key->pos(), from + QPoint(20, 10));

    p.Choose("ChartMenu", kItemChartExit);
    QCOMPARE(p.main.Current(), before);
    for (int id = 1513; id <= 1516; ++id) QVERIFY(p.Item("ChartMenu", id)->isEnabled());
  }

  // With a zero rate there is no interest share to draw: no window opens, an "Error" message is
  // given and the schedule stays current.
  void pieOfAnInterestFreeScheduleGivesTheMessage() {
    Program p;
    p.Schedule(0, 0);
    QWidget* before = p.app->schedule;
    ShowChart(*p.app, ChartKind::CumPie);
    QVERIFY(!p.Find<KvChartView>(QString("c%1").arg(kPaymentsPieChartWindow)));
    QVERIFY(p.P.LastMessage());
    QCOMPARE(p.P.LastMessage()->text, std::string("Cannot make a pie chart with provided data."));
    QCOMPARE(p.P.LastMessage()->caption, std::string("Error"));
    QCOMPARE(p.main.Current(), before);
    QCOMPARE(p.app->S.handles.SelectedForm, std::string("cmc2f"));
  }

  // Freq 2 for 50 years gives more than 2500 rows, yet the date axis keeps between 8 and 16
  // category labels.
  void longSchedulesKeepTheDateAxisReadable() {
    Program p;
    p.Schedule(0, 6, 50, 2);  // weekly for 50 years
    QVERIFY(p.app->S.sched.LastN > 2500);
    ShowChart(*p.app, ChartKind::PaymentsBar);
    auto* view = p.Find<KvChartView>(QString("c%1").arg(kPaymentsBarChartWindow));
    QVERIFY(view);
    auto axes = view->chart()->axes(Qt::Horizontal);
    QCOMPARE(axes.size(), 1);
    auto* dates = qobject_cast<QCategoryAxis*>(axes[0]);
    QVERIFY(dates);
    QVERIFY(dates->count() <= 16);
    QVERIFY(dates->count() >= 8);
  }
};

QTEST_MAIN(ReportWindowsTest)
#include "ReportWindowsTest.moc"

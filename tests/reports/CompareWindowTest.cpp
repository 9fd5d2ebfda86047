/*
 * Qt tests of the offer-comparison window, driven through a scripted platform that supplies
 * file-dialog answers from `dialogPaths` and records dialogs and messages. The `Program` fixture
 * first saves two schedules as data files with `SaveOffer`, plus a text file that is not a data
 * file. Each test then opens the window from a calculator or schedule menu and adds offers by
 * queueing a path before each Add click. The tests then read the figures table through `Cell(row,
 * column)`, the balance chart, the exports and the menu state. Closing defers the window's
 * deletion, so `Settle` must run before checking that it is gone.
 */
#include <QtTest>

#include <QCategoryAxis>
#include <QChart>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <filesystem>
#include <fstream>

#include "calc/CalculatorWindow.h"
#include "core/ids/MenuItems.h"
#include "core/ids/ReportControls.h"
#include "platform/ScriptedPlatform.h"
#include "reports/ChartView.h"
#include "reports/CompareWindow.h"
#include "schedule/DataFile.h"
#include "schedule/ScheduleWindow.h"
#include "shell/Menus.h"
#include "shell/Startup.h"
#include "tests/reports/ExportTestSupport.h"
#include "tests/schedule/ScheduleBuild.h"
#include "tests/support/ProgramFixture.h"

using namespace kv;

namespace {

// Row indices passed to `Cell`, in the table's row order; `kSaved` and `kMonthsSaved` hold each
// column's difference against column 0.
enum Row { kPayment, kTerm, kApr, kAprc, kTotalPayments, kTotalInterest, kFees, kPayoff, kSaved, kMonthsSaved };

// A data file of a schedule built from `loan` with `fees`; its total interest
// and payments come back for the checks.
struct SavedOffer {
  // Path the schedule was saved under; stays empty when building or saving is refused.
  std::string path;
  // All zero on failure, which is why the first test checks both payments are above 0 before using
  // them.
  double totalInterest = 0, totalPayments = 0, payment = 0;
};
// Builds in its own state and platform, always in en_US, apart from the fixture's program. The
// loan and fees go in first, then the schedule is saved to `path`, and the totals are read back
// from the built schedule.
SavedOffer SaveOffer(const std::string& path, test::Loan loan, double fees) {
  ScriptedPlatform P;
  P.UseLocale("en_US");
  KvState S;
  InitializeVariables(S);
  InternationalVariables(S, P);
  ScheduleSession session{S, P, {}};
  // Set before `BuildSchedule` and `SaveProc` run, so both see the fees.
  S.calc.Fees = fees;
  if (!test::BuildSchedule(session, loan).accepted()) return {};
  S.sched.FileName1 = path;
  if (!SaveProc(session).accepted()) return {};
  // Total interest is the cumulative interest at the last row `LastN`; the payment is row 1's.
  // `totalPayments` starts at 0 and is summed below.
  SavedOffer o{path, S.sched.Cum_Int[static_cast<std::size_t>(S.sched.LastN)], 0, S.sched.Payment[1]};
  // Every payment, and what is still owing after the last as paid with it.
  for (long r = 1; r <= static_cast<long>(S.sched.LastN); ++r)
    o.totalPayments += S.sched.Payment[static_cast<std::size_t>(r)];
  // The balance left after the last payment counts as paid with it; the chart check later expects
  // this to be under 1.
  o.totalPayments += S.sched.Balance[static_cast<std::size_t>(S.sched.LastN)];
  return o;
}

// An en_US money text as a number.
double Money(const QString& text) {
  // Strips "$" and thousands commas, so "$1,500.00" reads as 1500.
  QString t = text;
  t.remove('$').remove(',');
  bool ok = false;
  const double v = t.toDouble(&ok);
  // An unparsable text gives NaN, which equals nothing, so any QCOMPARE against it fails.
  return ok ? v : std::nan("");
}

// Only the running program takes `locale`; the two offers are always saved in en_US, so the de_DE
// test shows files written in another notation.
struct Program : test::ProgramFixture {
  explicit Program(const std::string& locale = "en_US") : ProgramFixture(locale) {
    test::Loan a;  // 100,000 at 6 % for 25 years, monthly from 1 January 2004
    a.amount = 100000;
    a.rate = 6;
    a.years = 25;
    // The first offer carries 1,500 in fees and no other cost; the second has none, so only the
    // first APR moves off its nominal rate.
    first = SaveOffer(dir.File("bank-a.kvp"), a, 1500);
    test::Loan b = a;
    b.rate = 5.75;
    b.years = 20;
    // Same amount and start as `a`, 5 years shorter: 300 − 240 = 60 months saved, payoff 2024
    // against 2029.
    second = SaveOffer(dir.File("bank-b.kvp"), b, 0);
    // A plain text file with the data-file extension, used to check that reading it is refused.
    std::ofstream(dir.File("notes.kvp")) << "not a data file\n";
  }
  // Looked up by object name, so it returns null once the window is closed and settled; `Figures`
  // and `Button` need the window open.
  CompareWindow* Window() const { return main.findChild<CompareWindow*>("formCompare"); }
  QTableWidget* Figures() const { return Window()->findChild<QTableWidget*>("c20"); }
  // Buttons are named "c" followed by their control id.
  QPushButton* Button(int id) const { return Window()->findChild<QPushButton*>(QString("c%1").arg(id)); }
  // Opens the window from the calculator (no calculation) and adds files.
  void OpenWith(std::initializer_list<std::string> files) {
    // Opened from the calculator without a calculation, so the window starts with no offers.
    Choose("CalculatorFileMenu", kItemCalcCompareOffers);
    for (const std::string& f : files) {
      // The path must be queued before the click, because Add takes it as the open dialog's
      // answer.
      P.dialogPaths.push_back(f);
      Button(kCompareAddButton)->click();
    }
  }
  // Closing deletes the window later; the checks want it gone now.
  static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
  // Captions of the menu bar's top-level actions, used to tell which bar is showing.
  QStringList BarCaptions() const {
    QStringList out;
    for (QAction* a : main.menuBar()->actions()) out << a->text();
    return out;
  }
  SavedOffer first, second;
};

}  // namespace

class CompareWindowTest : public QObject {
  Q_OBJECT
 private slots:
  // Two files added; every figure is checked against `SaveOffer`'s totals or against formulas
  // written out in the test.
  void twoDataFilesShowTheirFiguresAndDifferences() {
    Program p;
    QVERIFY(p.first.payment > 0 && p.second.payment > 0);
    p.OpenWith({p.first.path, p.second.path});
    QVERIFY(p.P.messages.empty());
    QTableWidget* t = p.Figures();
    QCOMPARE(t->columnCount(), 2);
    QCOMPARE(t->horizontalHeaderItem(0)->text(), QString("bank-a.kvp"));
    QCOMPARE(t->horizontalHeaderItem(1)->text(), QString("bank-b.kvp"));
    QCOMPARE(p.P.dialogs.back().caption, std::string("Open Korvell Plus Data File"));

    // Reads the displayed text of a figure by row and offer column.
    auto cell = [&](Row r, int c) { return p.Window()->Cell(r, c); };
    // The payments by the annuity formula written out, to the cent.
    QCOMPARE(Money(cell(kPayment, 0)), test::ToCents(test::Annuity(100000, 0.06 / 12, 300)));
    // 20 years of monthly payments is 240 periods.
    QCOMPARE(Money(cell(kPayment, 1)), test::ToCents(test::Annuity(100000, 0.0575 / 12, 240)));
    QCOMPARE(cell(kTerm, 0), QString("25 years"));
    QCOMPARE(cell(kTerm, 1), QString("20 years"));
    // Without fees and compounded monthly, the APR is the nominal rate and
    // the APRC its annual effect.
    QCOMPARE(cell(kApr, 1), QString("5.750 %"));
    // Compared with the APRC the window computed, printed to three decimals.
    QCOMPARE(cell(kAprc, 1), QString::asprintf("%.3f %%", *p.Window()->Offers()[1].cost.APRC));
    // `chopped(2)` drops the trailing " %". Fees of 1,500 on 100,000 lift the APR above 6, and the
    // test bounds it between 6.1 and 6.3.
    const double aprWithFees = cell(kApr, 0).chopped(2).toDouble();
    QVERIFY2(aprWithFees > 6.1 && aprWithFees < 6.3, qPrintable(cell(kApr, 0)));
    QCOMPARE(Money(cell(kFees, 0)), 1500.0);
    QCOMPARE(cell(kFees, 1), QString("$0.00"));
    QCOMPARE(Money(cell(kTotalPayments, 0)), test::ToCents(p.first.totalPayments));
    QCOMPARE(Money(cell(kTotalInterest, 0)), test::ToCents(p.first.totalInterest));
    // The payoff dates are 2029 and 2024, 25 and 20 years after the 2004 start.
    QCOMPARE(cell(kPayoff, 0), QString("01/01/2029"));
    QCOMPARE(cell(kPayoff, 1), QString("01/01/2024"));
    // Against the first: what the second saves.
    QCOMPARE(Money(cell(kSaved, 0)), 0.0);
    QCOMPARE(Money(cell(kSaved, 1)), test::ToCents(p.first.totalInterest - p.second.totalInterest));
    // 300 − 240 payments, shown with one decimal.
    QCOMPARE(cell(kMonthsSaved, 1), QString("60.0"));

    // One balance line per offer, named as its column, on a time axis of dates.
    QChart* chart = p.Window()->Chart()->chart();
    QCOMPARE(chart->series().size(), 2);
    QCOMPARE(chart->series()[1]->name(), QString("bank-b.kvp"));
    // `qobject_cast` gives null if the first horizontal axis is not a category axis, and the
    // QVERIFY catches that.
    auto* axis = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).first());
    QVERIFY(axis);
    QCOMPARE(axis->categoriesLabels().first(), QString("01/01/2004"));
    auto* line = qobject_cast<QLineSeries*>(chart->series()[0]);
    QCOMPARE(line->at(0).y(), 100000.0);
    // 300 payments plus the opening balance point give 301 points.
    QCOMPARE(line->count(), 301);            // the start and every payment
    QVERIFY(line->points().back().y() < 1);  // the cents the last payment leaves
  }

  // In de_DE the decimals take a comma, dates take dots and thousands take dots, even though the
  // files were saved in en_US.
  void regionalNotation() {
    Program p("de_DE");
    p.OpenWith({p.first.path, p.second.path});
    QVERIFY(p.P.messages.empty());
    QCOMPARE(p.Window()->Cell(kApr, 1), QString("5,750 %"));
    QCOMPARE(p.Window()->Cell(kPayoff, 1), QString("01.01.2024"));
    QCOMPARE(p.Window()->Cell(kMonthsSaved, 1), QString("60,0"));
    QVERIFY(p.Window()->Cell(kFees, 0).contains("1.500,00"));
  }

  // A text file and a path that does not exist each give exactly one "Invalid File" message. The
  // offer count, the column count and the existing figure stay as they were.
  void aBadFileIsRefusedAndChangesNothing() {
    Program p;
    p.OpenWith({p.first.path});
    const QString before = p.Window()->Cell(kPayment, 0);
    for (const std::string& bad : {p.dir.File("notes.kvp"), p.dir.File("missing.kvp")}) {
      // Cleared on each pass so the size check counts only this click's messages.
      p.P.messages.clear();
      p.P.dialogPaths.push_back(bad);
      p.Button(kCompareAddButton)->click();
      QCOMPARE(p.P.messages.size(), std::size_t(1));
      QCOMPARE(p.P.messages[0].caption, std::string("Invalid File"));
      QCOMPARE(p.Window()->Offers().size(), std::size_t(1));
      QCOMPARE(p.Figures()->columnCount(), 1);
      QCOMPARE(p.Window()->Cell(kPayment, 0), before);
    }
  }

  // Opened from a built schedule, whose loan becomes the first offer, named "Schedule".
  void aFifthOfferIsRefusedAndOffersCanBeRemoved() {
    Program p;
    p.Build(DayCount::Exact365);
    p.Choose("ScheduleReportMenu", kItemSchedCompareOffers);
    QVERIFY(p.Window());
    QCOMPARE(p.Window()->Offers().front().name, std::string("Schedule"));
    for (int k = 0; k < 3; ++k) {
      // k = 0, 1, 2 adds first, second, first, giving four offers with the schedule.
      p.P.dialogPaths.push_back(k % 2 ? p.second.path : p.first.path);
      p.Choose("CompareMenu", kItemCompareAddOffer);
    }
    QCOMPARE(p.Window()->Offers().size(), std::size_t(4));
    const std::size_t dialogs = p.P.dialogs.size();
    // The fifth Add is refused with a message that mentions "four", before any dialog opens.
    p.Choose("CompareMenu", kItemCompareAddOffer);
    QCOMPARE(p.P.LastMessage()->caption, std::string("Compare Offers"));
    QVERIFY(QString::fromStdString(p.P.LastMessage()->text).contains("four"));
    QCOMPARE(p.P.dialogs.size(), dialogs);  // refused before any file is asked for
    QCOMPARE(p.Window()->Offers().size(), std::size_t(4));

    // Removing the first makes the next one the base of the differences.
    p.Figures()->setCurrentCell(0, 0);
    // Remove takes the column of the current cell, here column 0, the schedule.
    p.Button(kCompareRemoveButton)->click();
    QCOMPARE(p.Window()->Offers().size(), std::size_t(3));
    // bank-a.kvp becomes the base: its savings read 0, and bank-b's 60 months are now counted
    // against it.
    QCOMPARE(p.Window()->Offers().front().name, std::string("bank-a.kvp"));
    QCOMPARE(Money(p.Window()->Cell(kSaved, 0)), 0.0);
    QCOMPARE(p.Window()->Cell(kMonthsSaved, 1), QString("60.0"));
  }

  // The three export commands each take the next queued path, in the order CSV, XLSX, PDF.
  void exportsReadBack() {
    Program p;
    p.OpenWith({p.first.path, p.second.path});
    const std::string csv = p.dir.File("offers.csv"), xlsx = p.dir.File("offers.xlsx"), pdf = p.dir.File("offers");
    // The PDF path has no extension; the printout is read back from `pdf + ".pdf"`.
    p.P.dialogPaths = {csv, xlsx, pdf};
    p.Choose("CompareMenu", kItemCompareExportCsv);
    p.Choose("CompareMenu", kItemCompareExportXlsx);
    p.Choose("CompareMenu", kItemCompareExportPdf);
    QVERIFY(p.P.messages.empty());

    // A header row plus one row per offer gives 3 rows.
    const auto rows = test::ParseCsv(test::ReadFileText(csv));
    QCOMPARE(rows.size(), std::size_t(3));
    // Index of a header name in row 0; an absent name gives the row's size.
    const auto column = [&](const std::string& name) {
      return std::size_t(std::find(rows[0].begin(), rows[0].end(), name) - rows[0].begin());
    };
    QCOMPARE(rows[1][0], std::string("bank-a.kvp"));
    // Compared exactly, so the CSV keeps the payment at full precision.
    QCOMPARE(std::stod(rows[1][column("Payment")]), p.first.payment);
    QCOMPARE(std::stod(rows[2][column("MonthsSaved")]), 60.0);
    QCOMPARE(std::stod(rows[1][column("Fees")]), 1500.0);
    // Full precision: the cents of the payments keep the APR a hair off the nominal rate.
    QCOMPARE(std::stod(rows[2][column("APR")]), *p.Window()->Offers()[1].cost.APR);
    QVERIFY(std::fabs(std::stod(rows[2][column("APR")]) - 5.75) < 1e-5);

    std::string error;
    // The XLSX is converted to CSV through LibreOffice; `error` explains an empty result.
    const auto book = test::ParseCsv(test::LibreOfficeCsv(xlsx, p.dir.path(), error));
    QVERIFY2(book.size() == 3, error.c_str());
    QCOMPARE(book[0], rows[0]);
    QCOMPARE(book[2][0], std::string("bank-b.kvp"));
    // The CSV's column indices are reused here because the headers were just checked equal.
    QCOMPARE(std::stod(book[2][column("Payment")]), p.second.payment);

    // The printout: one page with the title, both offers and their figures.
    const test::ProgramRun r = test::RunProgram({"pdftotext", "-layout", pdf + ".pdf", "-"}, 60);
    QCOMPARE(r.status, 0);
    QVERIFY(r.out.find("Offers Compared") != std::string::npos);
    QVERIFY(r.out.find("bank-b.kvp") != std::string::npos);
    QVERIFY(r.out.find("5.750 %") != std::string::npos);
    QVERIFY(r.out.find("01/01/2029") != std::string::npos);
    // pdftotext ends each page with a form feed, so one '\f' means one page.
    QCOMPARE(std::count(r.out.begin(), r.out.end(), '\f'), 1L);
  }

  // Opening from each menu, and returning to the window it came from.
  void menuItemsOpenTheWindowAndItReturns() {
    Program p;
    // From the calculator: its calculated loan is the first offer.
    auto* calc = p.app->calculator;
    // Amount, rate and years typed into the calculator boxes by their object names.
    calc->findChild<QLineEdit*>("c130")->setText("100000");
    calc->findChild<QLineEdit*>("c140")->setText("6");
    calc->findChild<QLineEdit*>("c160")->setText("25");
    calc->Calculate();
    p.Choose("CalculatorFileMenu", kItemCalcCompareOffers);
    QVERIFY(p.Window() && p.main.Current() == p.Window());
    // While comparing, the bar holds only these two menus.
    QCOMPARE(p.BarCaptions(), (QStringList{"S&elect", "&Help"}));
    QCOMPARE(p.Window()->Offers().size(), std::size_t(1));
    QCOMPARE(p.Window()->Offers().front().name, std::string("Calculator"));
    // 100,000 at 6 % over 25 years gives 644.30 a month.
    QCOMPARE(Money(p.Window()->Cell(kPayment, 0)), 644.3);
    p.Choose("CompareMenu", kItemCompareExit);
    // Exit defers deletion; without `Settle` the window would still be found.
    p.Settle();
    QVERIFY(!p.Window());
    QCOMPARE(p.main.Current(), static_cast<QWidget*>(calc));
    QCOMPARE(p.app->menus->CurrentBar(), MenuBar::Calculator);

    // From the schedule: the schedule is the first offer; Close goes back to it.
    p.Build(DayCount::Exact365);
    p.Choose("ScheduleReportMenu", kItemSchedCompareOffers);
    QVERIFY(p.Window() && p.main.Current() == p.Window());
    // The schedule offer's payoff is the date value of the schedule's last row.
    QCOMPARE(p.Window()->Offers().front().payoffDay, long(p.app->S.sched.DateVal[std::size_t(p.app->S.sched.LastN)]));
    p.Button(kCompareCloseButton)->click();
    p.Settle();
    QVERIFY(!p.Window());
    QCOMPARE(p.main.Current(), static_cast<QWidget*>(p.app->schedule));
    QCOMPARE(p.app->menus->CurrentBar(), MenuBar::Schedule);
  }

  // Each tab-reachable, visible child named "c…" must have an accessible name, and Add must be the
  // default button.
  void keyboardAndAccessibleNames() {
    Program p;
    p.OpenWith({p.first.path});
    CompareWindow* w = p.Window();
    for (QWidget* c : w->findChildren<QWidget*>())
      if (c->focusPolicy() & Qt::TabFocus && c->isVisibleTo(w) && !c->objectName().isEmpty() &&
          c->objectName().startsWith('c'))
        QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->objectName()));
    QVERIFY(p.Button(kCompareAddButton)->isDefault());
    // Shown and activated because key clicks only move focus in an active window.
    p.main.show();
    p.main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p.main));
    // Tab leaves the figures for the buttons, in order, and comes back round.
    p.Figures()->setFocus();
    // Tab runs from the figures through the five buttons in this order.
    const int order[] = {kCompareAddButton, kCompareRemoveButton, kComparePrintButton, kCompareExportButton,
                         kCompareCloseButton};
    for (int id : order) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(p.Button(id)));
    }
    // Enter on the focused button presses it: Add asks for a file (cancelled here).
    p.Button(kCompareAddButton)->setFocus();
    const std::size_t dialogs = p.P.dialogs.size();
    QTest::keyClick(p.Button(kCompareAddButton), Qt::Key_Return);
    // No path is queued, so the dialog opens and is answered empty.
    QCOMPARE(p.P.dialogs.size(), dialogs + 1);
    // Escape closes the comparison.
    QTest::keyClick(p.Button(kCompareAddButton), Qt::Key_Escape);
    // Escape closes the window, and the deferred deletion is flushed before the check.
    p.Settle();
    QVERIFY(!p.Window());
  }
};

// Builds the QApplication and runs every private slot as a test.
QTEST_MAIN(CompareWindowTest)
#include "CompareWindowTest.moc"

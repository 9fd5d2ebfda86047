/*
 * Checks what the schedule, calculator, year-end and summary windows write out: export files,
 * clipboard text and printouts. The Program fixture builds a schedule under the exact 365-day
 * method, and its scripted platform P hands out file-dialog paths from dialogPaths in turn, where
 * an empty path cancels that dialog, while also recording dialogs, messages, the clipboard and
 * beeps. Printing goes to the shared ProgramPrinter switched to PDF output with a file name set
 * beforehand, and each PDF is read back with pdftotext to search for expected text. Modal dialogs
 * are answered through OnNextDialog, which must be armed before the menu item that opens them.
 */
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <memory>

#include "calc/CalculatorWindow.h"
#include "core/Codes.h"
#include "core/ids/MenuItems.h"
#include "core/ids/ReportControls.h"
#include "platform/Dates.h"
#include "platform/ScriptedPlatform.h"
#include "program/ProgramWindows.h"
#include "reports/PrintDialogs.h"
#include "reports/ReportWindows.h"
#include "reports/SummaryWindows.h"
#include "reports/YearEndWindow.h"
#include "schedule/ScheduleWindow.h"
#include "shell/GuiStartup.h"
#include "shell/Menus.h"
#include "tests/reports/ExportTestSupport.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/TempDir.h"

using namespace kv;

namespace {

// The started program with a monthly schedule of ten years.
struct Program : test::ProgramFixture {
  Program() { Build(DayCount::Exact365); }
  // Answers the next modal dialog: `act` runs on it once it is up.
  static void OnNextDialog(std::function<void(QWidget*)> act) {
    // A zero-delay timer fires only once an event loop runs, which is the modal dialog's own loop,
    // so the active modal widget is the dialog just opened.
    QTimer::singleShot(0, [act] {
      QWidget* d = QApplication::activeModalWidget();
      QVERIFY(d);
      act(d);
    });
  }
};

}  // namespace

class ScheduleOutputTest : public QObject {
  Q_OBJECT
 private slots:
  void exportItemsWriteTheirFormats() {
    Program p;
    const long rows = static_cast<long>(p.app->S.sched.LastN);
    const std::string csv = p.dir.File("plan.csv"), xlsx = p.dir.File("plan.xlsx"), pdf = p.dir.File("plan");
    // The four paths are used in menu order; the PDF path has no extension, which the export adds
    // as ".pdf", and the empty last path cancels the data base export.
    p.P.dialogPaths = {csv, xlsx, pdf, ""};
    p.Choose("ScheduleExportMenu", kItemExportCsv);
    p.Choose("ScheduleExportMenu", kItemExportXlsx);
    p.Choose("ScheduleExportMenu", kItemExportPdf);
    p.Choose("ScheduleExportMenu", kItemExportDbf);  // cancelled
    QVERIFY(p.P.messages.empty());
    // One CSV line per schedule row plus a heading line.
    QCOMPARE(long(test::ParseCsv(test::ReadFileText(csv)).size()), rows + 1);
    QVERIFY(std::filesystem::file_size(xlsx) > 1000);
    QVERIFY(std::filesystem::exists(pdf + ".pdf"));
    QCOMPARE(p.P.dialogs.back().caption, std::string("Save as a data base file"));
    QCOMPARE(std::distance(std::filesystem::directory_iterator(p.dir.path()), std::filesystem::directory_iterator()),
             4L);  // the three files and the data folder

    p.Choose("ScheduleEditMenu", kItemCopySchedule);
    QCOMPARE(p.P.clipboard.substr(0, 4), std::string(" Pmt"));
    // Exactly one beep is recorded over the whole test.
    QCOMPARE(p.P.beeps, 1);
  }

  void mortgageeInfoReachesBothWindows() {
    Program p;
    Program::OnNextDialog([](QWidget* d) {
      // Whatever is typed in c110 is stored with a "Name:  " prefix and shown in the schedule's
      // c45 label as well.
      d->findChild<QLineEdit*>("c110")->setText("Ann Lee");
      d->findChild<QPushButton*>("c1")->click();
    });
    p.Choose("ScheduleOptionsMenu", kItemSchedMortgageeInfo);
    QCOMPARE(p.app->S.display.CustText, std::string("Name:  Ann Lee"));
    QCOMPARE(p.app->schedule->findChild<QLabel*>("c45")->text(), QString("Name:  Ann Lee"));
  }

  void printItemPrintsTheHighlightedRows() {
    Program p;
    const std::string pdf = p.dir.File("printed.pdf");
    ProgramPrinter().setOutputFormat(QPrinter::PdfFormat);
    ProgramPrinter().setOutputFileName(QString::fromStdString(pdf));
    p.P.dialogPaths = {pdf};
    auto& sel = p.app->S.reports.sel;
    // These selection values lead to rows 5 to 7 being printed; the c51 choice clicked below
    // prints that selection, so dates 4 and 8 must be absent.
    sel = {0, 0, 5, 0, 7};
    Program::OnNextDialog([](QWidget* d) {
      d->findChild<QRadioButton*>("c51")->click();
      d->findChild<QPushButton*>("c1")->click();
    });
    p.Choose("ScheduleFileMenu", kItemPrintSchedule);
    const test::ProgramRun r = test::RunProgram({"pdftotext", "-layout", pdf, "-"}, 60);
    QCOMPARE(r.status, 0);
    const auto& dates = p.app->S.sched.Date;
    QVERIFY(r.out.find(dates[5]) != std::string::npos);
    QVERIFY(r.out.find(dates[7]) != std::string::npos);
    QVERIFY(r.out.find(dates[8]) == std::string::npos);
    QVERIFY(r.out.find(dates[4]) == std::string::npos);
  }

  void calculatorPrintsItsTexts() {
    Program p;
    // The calculator is reached from the schedule, then its boxes are filled and c1 is clicked to
    // calculate before printing.
    p.Choose("ScheduleFileMenu", kItemReturnToCalculator);  // back to the calculator
    auto* calc = p.app->calculator;
    calc->findChild<QLineEdit*>("c130")->setText("100000");
    calc->findChild<QLineEdit*>("c140")->setText("6");
    calc->findChild<QLineEdit*>("c160")->setText("25");
    QTest::mouseClick(calc->findChild<QPushButton*>("c1"), Qt::LeftButton);
    const std::string pdf = p.dir.File("calc.pdf");
    ProgramPrinter().setOutputFormat(QPrinter::PdfFormat);
    ProgramPrinter().setOutputFileName(QString::fromStdString(pdf));
    p.P.dialogPaths = {pdf};
    p.Choose("CalculatorFileMenu", kItemCalcPrintText);
    const test::ProgramRun r = test::RunProgram({"pdftotext", "-layout", pdf, "-"}, 60);
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.find("Mortgage Amount:") != std::string::npos, r.out.c_str());
    // The amount may come out with or without grouping separators, so either form passes.
    QVERIFY(r.out.find("100000") != std::string::npos || r.out.find("100,000") != std::string::npos);
    // The calculator's c290 result label must appear in the printout as shown on screen.
    const std::string result = calc->findChild<QLabel*>("c290")->text().trimmed().toStdString();
    QVERIFY(!result.empty());
    QVERIFY2(r.out.find(result) != std::string::npos, result.c_str());
  }
  // The report windows' own print, export and copy items.
  void yearEndItemsExportCopyAndPrint() {
    // The year-end report's CSV, PDF, copy and print items, with the XLS export cancelled by an
    // empty path.
    Program p;
    ShowYearEndReport(*p.app);
    auto* w = p.app->main.findChild<YearEndWindow*>("formcmc6");
    QVERIFY(w);
    const long years = static_cast<long>(p.app->S.reports.YrNum);
    QVERIFY(years >= 10);
    const std::string csv = p.dir.File("years.csv"), pdf = p.dir.File("years.pdf");
    p.P.dialogPaths = {csv, pdf, ""};
    p.Choose("YearEndExportMenu", kItemYerExportCsv);
    p.Choose("YearEndExportMenu", kItemYerExportPdf);
    p.Choose("YearEndExportMenu", kItemYerExportXls);  // cancelled
    QVERIFY(p.P.messages.empty());
    const auto lines = test::ParseCsv(test::ReadFileText(csv));
    // First CSV line is the opening row with an empty first cell and the report's c200 start text
    // in the second.
    QCOMPARE(long(lines.size()), years + 1);  // the opening row, one row per year
    const std::string start = w->findChild<QLabel*>("c200")->text().toStdString();
    QCOMPARE(lines[0][0], std::string());
    QCOMPARE(lines[0][1], start);
    QVERIFY(!std::filesystem::exists(p.dir.File("years.xls")));

    const test::ProgramRun exported = test::RunProgram({"pdftotext", "-layout", pdf, "-"}, 60);
    QCOMPARE(exported.status, 0);
    QVERIFY2(exported.out.find("Year End Report for") != std::string::npos, exported.out.c_str());

    p.Choose("YearEndEditMenu", kItemYerCopyText);
    // Copied report text starts with a line break, and then holds the same start text.
    QCOMPARE(p.P.clipboard.substr(0, 2), std::string("\r\n"));
    QVERIFY(p.P.clipboard.find(start) != std::string::npos);

    const std::string printed = p.dir.File("printed.pdf");
    ProgramPrinter().setOutputFormat(QPrinter::PdfFormat);
    ProgramPrinter().setOutputFileName(QString::fromStdString(printed));
    p.P.dialogPaths = {printed};
    bool rowsOffered = true;
    Program::OnNextDialog([&rowsOffered](QWidget* d) {
      // The year-end print dialog hides the c51 row choice.
      rowsOffered = !d->findChild<QRadioButton*>("c51")->isHidden();
      d->findChild<QPushButton*>("c1")->click();
    });
    p.Choose("YearEndFileMenu", kItemYerPrint);
    QVERIFY(!rowsOffered);  // this report has no choice of rows
    const test::ProgramRun r = test::RunProgram({"pdftotext", "-layout", printed, "-"}, 60);
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.find("Year End Report for") != std::string::npos, r.out.c_str());
    const std::string balance = w->findChild<QLabel*>("c80")->text().trimmed().toStdString();
    QVERIFY2(r.out.find(balance) != std::string::npos, balance.c_str());
    // The last year-end date is at index YrNum, one past the opening entry at index 0.
    const std::string lastYearEnd = p.app->S.reports.EOY_Date[static_cast<std::size_t>(years)];
    QVERIFY2(r.out.find(lastYearEnd) != std::string::npos, lastYearEnd.c_str());
  }

  // The summary printout must hold the report heading and each of five figure labels as the window
  // shows them.
  void summaryPrintsItsFigures() {
    Program p;
    ShowSummaryOfRows(*p.app, 13, 24);
    auto* w = p.app->main.findChild<SummaryWindow*>("formcmc5");
    QVERIFY(w);
    const std::string pdf = p.dir.File("summary.pdf");
    ProgramPrinter().setOutputFormat(QPrinter::PdfFormat);
    ProgramPrinter().setOutputFileName(QString::fromStdString(pdf));
    p.P.dialogPaths = {pdf};
    p.Choose("ReportMenu", kItemSummaryPrintText);
    QVERIFY(p.P.messages.empty());
    const test::ProgramRun r = test::RunProgram({"pdftotext", "-layout", pdf, "-"}, 60);
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.find("Summary Report") != std::string::npos, r.out.c_str());
    for (int id : {250, 230, 240, 200, 220}) {
      const std::string figure = w->Text(id).trimmed().toStdString();
      QVERIFY(!figure.empty());
      QVERIFY2(r.out.find(figure) != std::string::npos, figure.c_str());
    }
  }

  // A first payment on the start date: the window and its printout end the
  // stretch on that day, not a century later.
  void summaryOfAPaymentOnTheStartDateEndsThatDay() {
    // Setting the schedule's start date to row 1's date makes the first payment fall on the start
    // date; the window's end date, its period and the printout's remaining-balance line must all
    // name that same day.
    Program p;
    auto& sc = p.app->S.sched;
    sc.StartDateStr = sc.Date[1];
    ShowSummaryOfRows(*p.app, 1, 1);
    auto* w = p.app->main.findChild<SummaryWindow*>("formcmc5");
    QVERIFY(w);
    const QString day = QString::fromStdString(sc.Date[1]);
    QCOMPARE(w->Text(kSummaryEndDate), day);
    QCOMPARE(w->Text(kSummaryPeriod), day + "  to " + day);
    const std::string pdf = p.dir.File("start.pdf");
    ProgramPrinter().setOutputFormat(QPrinter::PdfFormat);
    ProgramPrinter().setOutputFileName(QString::fromStdString(pdf));
    p.P.dialogPaths = {pdf};
    p.Choose("ReportMenu", kItemSummaryPrintText);
    QVERIFY(p.P.messages.empty());
    const test::ProgramRun r = test::RunProgram({"pdftotext", "-layout", pdf, "-"}, 60);
    QCOMPARE(r.status, 0);
    const std::string ends = "Remaining Balance on " + sc.Date[1] + ":";
    QVERIFY2(r.out.find(ends) != std::string::npos, r.out.c_str());
  }
};

QTEST_MAIN(ScheduleOutputTest)
#include "ScheduleOutputTest.moc"

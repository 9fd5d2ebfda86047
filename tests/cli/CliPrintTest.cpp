// kvplus-cli prints as the window does: the same schedule with the same
// settings gives the same pages from the window and from the command line.

#include <QtTest>

#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>

#include "core/ids/MenuItems.h"
#include "reports/PrintDialogs.h"
#include "reports/ReportWindows.h"
#include "shell/Config.h"
#include "shell/Menus.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/ProgramRun.h"

using namespace kv;

namespace {

// The program with a schedule, print settings of a user's own and a
// customer, the settings and the schedule saved.
struct Program : test::ProgramFixture {
  Program() {
    Build(DayCount::Exact365, 3);
    auto& d = app->S.display;
    d.PrintOptions = {0, 1, 0, 4, 1};  // grid, no cumulative interest, wide
    d.Hdr = {"", "L", "A", "N", "", "Lakeside Lending", "12 Shore Road"};
    d.Customer = {"",      "Ann Lee",    "M-7", "1 Elm Street", "",   "Springfield", "IL",
                  "62701", "9 Oak Lane", "",    "Shelbyville",  "IL", "62565"};
    d.CustText = "Name:  Ann Lee                    Mortgage No.:  M-7";
    QVERIFY(SaveConfig(app->S, P).accepted());
    P.dialogPaths = {dir.File("plan.kvp")};
    Choose("ScheduleFileMenu", kItemSchedSaveAs);
    // The schedule as the command line reads it: opened from its file.
    QVERIFY(app->hooks.openDataFile(dir.File("plan.kvp")));
    QVERIFY(P.messages.empty());
    // The window prints to a file on Letter paper, as the command line does.
    ProgramPrinter().setOutputFormat(QPrinter::PdfFormat);
    ProgramPrinter().setOutputFileName(QString::fromStdString(dir.File("window.pdf")));
    ProgramPrinter().setPageSize(QPageSize(QPageSize::Letter));
  }
  // Prints through the print-options dialog with the stored options.
  std::string PrintFromWindow(const char* popup, int item, const std::string& file) {
    P.dialogPaths = {file};
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->findChild<QPushButton*>("c1")->click(); });
    Choose(popup, item);
    return PdfText(file);
  }
  test::ProgramRun Cli(std::vector<std::string> args) {
    std::vector<std::string> a{KVPLUS_CLI, "--locale", "en_US", "--config-dir", dir.path()};
    a.insert(a.end(), args.begin(), args.end());
    return test::RunProgram(a, 120);
  }
  static std::string PdfText(const std::string& file) {
    const test::ProgramRun r = test::RunProgram({"pdftotext", "-layout", file, "-"}, 60);
    return r.status == 0 ? r.out : "";
  }
};

}  // namespace

class CliPrintTest : public QObject {
  Q_OBJECT
 private slots:
  void scheduleAndYearEndPrintTheSame() {
    Program p;
    const std::string window = p.PrintFromWindow("ScheduleFileMenu", 750, p.dir.File("window.pdf"));
    QVERIFY(window.find("Lakeside Lending") != std::string::npos);
    QVERIFY(window.find("Mortgage No.: M-7") != std::string::npos);
    QVERIFY(window.find("Cum.Int.") == std::string::npos);  // left out by the stored options
    test::ProgramRun r = p.Cli({"schedule", "--open", p.dir.File("plan.kvp"), "--export", p.dir.File("cli.pdf")});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.err, std::string());
    QCOMPARE(Program::PdfText(p.dir.File("cli.pdf")), window);

    ShowYearEndReport(*p.app);
    const std::string years = p.PrintFromWindow("YearEndFileMenu", 1905, p.dir.File("window-years.pdf"));
    QVERIFY(years.find("Year End Report for") != std::string::npos);
    r = p.Cli({"schedule", "--open", p.dir.File("plan.kvp"), "--year-end", "--export", p.dir.File("cli-years.pdf")});
    QCOMPARE(r.status, 0);
    QCOMPARE(Program::PdfText(p.dir.File("cli-years.pdf")), years);
  }

  // A settings file that cannot be read stops the printout rather than
  // printing with other settings than the window's.
  void unreadableSettingsStopThePrintout() {
    Program p;
    test::WriteFileText(p.dir.File("kv.cfg"), "{ not settings");
    const test::ProgramRun r = p.Cli({"schedule", "--open", p.dir.File("plan.kvp"), "--export", p.dir.File("cli.pdf")});
    QCOMPARE(r.status, 3);
    QVERIFY2(r.err.find("kv.cfg") != std::string::npos, r.err.c_str());
    QVERIFY(!QFile::exists(QString::fromStdString(p.dir.File("cli.pdf"))));
  }
};

QTEST_MAIN(CliPrintTest)
#include "CliPrintTest.moc"

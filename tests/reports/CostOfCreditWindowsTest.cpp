// Where the user sees a loan's cost of credit: the calculator's "Loan Fees"
// dialog and its fees line, the Summary report, Chart and Facts, the schedule
// printout and the exports, in the regional notation.
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <cmath>

#include "calc/CalculatorWindow.h"
#include "calc/LoanFeesDialog.h"
#include "core/Pictures.h"
#include "core/ids/CalcControls.h"
#include "core/ids/MenuItems.h"
#include "core/ids/ReportControls.h"
#include "platform/ScriptedPlatform.h"
#include "platform/qt/QtPlatform.h"
#include "reports/ExportCommands.h"
#include "reports/PrintLayout.h"
#include "reports/ReportWindows.h"
#include "reports/SummaryWindows.h"
#include "shell/GuiStartup.h"
#include "shell/Menus.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/TempDir.h"

using namespace kv;

namespace {

struct Program : test::ProgramFixture {
  explicit Program(const std::string& locale = "en_US") : ProgramFixture(locale) {}
  CalculatorWindow* Calc() const { return app->calculator; }
  void Type(int id, const QString& text) {
    auto* box = Calc()->findChild<QLineEdit*>(QString("c%1").arg(id));
    box->selectAll();
    QTest::keyClicks(box, text);
  }
  QString CalcLabel(int id) const { return Calc()->findChild<QLabel*>(QString("c%1").arg(id))->text(); }
  // Calculates and opens Chart and Facts with the calculator's button.
  ChartAndFactsWindow* ChartAndFacts() {
    Calc()->Calculate();
    QTest::mouseClick(Calc()->findChild<QPushButton*>(QString("c%1").arg(kCalcChartButton)), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return main.findChild<ChartAndFactsWindow*>("formcmc4");
  }
  // 100,000 at 6 % over 25 years, monthly, compounded monthly: 644.30 a month.
  void TypeLoan(const QString& amount = "100000") {
    Type(kCalcAmountBox, amount);
    Type(kCalcRateBox, "6");
    Type(kCalcYearsBox, "25");
  }
};

// The monthly rate at which 300 payments of 644.30 are worth `financed`
// today: the annuity equation, solved by halving.
double MonthlyRateFor(double financed) {
  double lo = 0, hi = 0.05;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    const double worth = 644.30 * (1 - std::pow(1 + mid, -300)) / mid;
    (worth > financed ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

// "$193,289.87" -> 193289.87 (en_US).
double ReadMoney(const QString& text) {
  QString t = text;
  return t.remove('$').remove(',').toDouble();
}

// "APR: 6.123 %" -> 6.123, in the notation's decimal separator; NaN when absent.
double RateAfter(const QString& text, const QString& caption, QChar decimal) {
  const QRegularExpression re(QRegularExpression::escape(caption) + QString(R"(\s*(\d+)\%1(\d{3}) %)").arg(decimal));
  const auto m = re.match(text);
  return m.hasMatch() ? (m.captured(1) + "." + m.captured(2)).toDouble() : std::nan("");
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(text.substr(from, at - from));
  return lines;
}

}  // namespace

class CostOfCreditWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  void feesDialogTakesFeesAndRefusesWhatNoLoanCouldHave() {
    Program p;
    p.TypeLoan();
    p.app->S.calc.Fees = 250;
    LoanFeesDialog dlg(*p.app, p.Calc()->Form());
    dlg.show();
    auto* box = dlg.findChild<QLineEdit*>(QString("c%1").arg(kFeesBox));
    auto* ok = dlg.findChild<QPushButton*>(QString("c%1").arg(kFeesOk));
    QCOMPARE(box->text(), QString("$250.00"));  // the fees the loan has

    struct Bad {
      const char* typed;
      const char* message;
    };
    const Bad bad[] = {
        {"-5", "Fees cannot be less than 0. Please enter the points, fees and charges paid with the loan, or 0."},
        {"100000", "The fees must be less than the mortgage amount. Please enter smaller fees."},
        {"120,000.00", "The fees must be less than the mortgage amount. Please enter smaller fees."},
        {"1.5x", "1.5x\r\nis not a valid entry"},
    };
    for (const Bad& b : bad) {
      p.P.messages.clear();
      box->setText(b.typed);
      QTest::mouseClick(ok, Qt::LeftButton);
      QCOMPARE(p.P.messages.size(), std::size_t(1));
      QCOMPARE(p.P.messages[0].text, std::string(b.message));
      QCOMPARE(p.P.messages[0].caption, std::string("Error"));
      QVERIFY2(dlg.isVisible(), b.typed);
      QCOMPARE(p.app->S.calc.Fees, 250.0);
    }

    p.P.messages.clear();
    box->setText("1,500.00");
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(p.P.messages.empty());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(p.app->S.calc.Fees, 1500.0);
  }

  void calculatorShowsTheRatesAfterACalculationWithFees_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("fees");
    QTest::addColumn<QChar>("decimal");
    QTest::newRow("en_US") << "en_US"
                           << "100000"
                           << "$1,500.00" << QChar('.');
    QTest::newRow("de_DE") << "de_DE"
                           << "100000" << QString::fromUtf8("1.500,00\u00a0€") << QChar(',');
  }
  void calculatorShowsTheRatesAfterACalculationWithFees() {
    QFETCH(QString, locale);
    QFETCH(QString, amount);
    QFETCH(QString, fees);
    QFETCH(QChar, decimal);
    Program p(locale.toStdString());
    p.TypeLoan(amount);
    QVERIFY(p.CalcLabel(kCalcCostLine).isEmpty());  // no fees, no line
    p.app->S.calc.Fees = 1500;
    p.Calc()->Calculate();
    const QString line = p.CalcLabel(kCalcCostLine);
    QVERIFY2(line.startsWith("Fees: " + fees), qPrintable(line));
    // The rate that equates 300 payments of 644.30 with the 98,500 advanced.
    const double monthly = MonthlyRateFor(98500);
    QVERIFY2(std::abs(RateAfter(line, "APR:", decimal) - 1200 * monthly) < 0.0006, qPrintable(line));
    const double aprc = RateAfter(line, "APRC:", decimal);
    QVERIFY2(aprc > RateAfter(line, "APR:", decimal), qPrintable(line));
    // The calculation copied as text and printed carries the line.
    p.Choose("CalculatorEditMenu", kItemCopyCalcText);
    QVERIFY(Q(p.P.clipboard).contains(line));
    const std::map<int, std::string> controls = p.Calc()->Form().text;
    std::string printed;
    for (const PrintText& t : CalculatorPrintout(p.app->S, controls).texts)
      for (const std::string& l : t.lines) printed += l + "\n";
    QVERIFY2(Q(printed).contains(line), printed.c_str());

    // A changed entry takes the rates away until the next calculation.
    p.Type(kCalcRateBox, "7");
    QCOMPARE(p.CalcLabel(kCalcCostLine), "Fees: " + fees);
    p.Calc()->Calculate();
    QVERIFY(RateAfter(p.CalcLabel(kCalcCostLine), "APR:", decimal) > 7);
    // Clear All starts a new loan without them.
    p.Choose("CalculatorEditMenu", kItemClearAll);
    QCOMPARE(p.app->S.calc.Fees, 0.0);
    QVERIFY(p.CalcLabel(kCalcCostLine).isEmpty());
  }

  void chartAndFactsShowTheCostOfTheCalculatorsLoan() {
    Program p;
    p.TypeLoan();
    // Without fees the APR is the rate itself, compounded at each payment.
    auto* w = p.ChartAndFacts();
    QVERIFY(w);
    QVERIFY2(w->Text(kFactsRates).startsWith("6.000 % / "), qPrintable(w->Text(kFactsRates)));
    QCOMPARE(w->Text(kFactsFinanced), QString("$100,000.00"));
    p.Choose("ChartAndFactsMenu", kItemCafReturn);

    p.app->S.calc.Fees = 1500;
    w = p.ChartAndFacts();
    QCOMPARE(w->Text(kFactsFinanced), QString("$98,500.00"));
    const double apr = RateAfter(w->Text(kFactsRates), "", '.');
    QVERIFY2(std::abs(apr - 1200 * MonthlyRateFor(98500)) < 0.0006, qPrintable(w->Text(kFactsRates)));
    // Finance charge and total of payments agree with the amount financed.
    const double total = ReadMoney(w->Text(kFactsTotalOfPayments));
    QVERIFY(std::abs(total - 300 * 644.30) < 1);
    QCOMPARE(w->Text(kFactsCharge), Q(TrimBlanks(FormatPicture(p.app->S, total - 98500, "$Intl(20)"))));
    p.Choose("ChartAndFactsMenu", kItemCafReturn);

    // Fees the amount no longer allows: the reason, and no rate at all.
    p.Type(kCalcAmountBox, "1000");
    p.app->S.calc.Fees = 1500;
    w = p.ChartAndFacts();
    QVERIFY(w->Text(kFactsRates).isEmpty());
    QCOMPARE(w->Text(kFactsRatesCaption),
             QString("The fees must be less than the mortgage amount. Please enter smaller fees."));
  }

  void summaryShowsTheScheduleLoansCost() {
    Program p;
    p.app->S.calc.Fees = 2000;
    p.Build(DayCount::Days360, 10);
    const auto& sc = p.app->S.sched;
    QCOMPARE(sc.Fees, 2000.0);
    ShowSummaryOfRows(*p.app, 13, 24);
    auto* w = p.main.findChild<SummaryWindow*>("formcmc5");
    QVERIFY(w);
    const QString cost = w->Text(kSummaryCost);
    // The whole loan, not only the rows of the report.
    double paid = 0;
    for (std::size_t n = 1; n <= static_cast<std::size_t>(sc.LastN); ++n) paid += sc.Payment[n];
    paid += sc.Balance[static_cast<std::size_t>(sc.LastN)];
    QVERIFY2(cost.contains("Amount Financed: $98,000.00"), qPrintable(cost));
    QVERIFY2(cost.contains("Total of Payments: " + Q(TrimBlanks(FormatPicture(p.app->S, paid, "$Intl(20)")))),
             qPrintable(cost));
    const double apr = RateAfter(cost, "APR:", '.');
    QVERIFY2(apr > 6.4 && apr < 6.5, qPrintable(cost));  // 2 % of the loan spread over ten years
  }

  void printoutAndExportCarryTheFiguresInGermanNotation() {
    Program p("de_DE");
    p.app->S.calc.Fees = 2000;
    p.Build(DayCount::Days360, 10);
    KvState& S = p.app->S;

    const PrintLayout L = SchedulePrintout(S, true, 0, 0);
    std::string printed;
    for (const PrintText& t : L.texts)
      for (const std::string& line : t.lines) printed += line + "\n";
    const QString shown = Q(printed);
    QVERIFY2(!std::isnan(RateAfter(shown, "Annual Percentage Rate (APR):", ',')), printed.c_str());
    QVERIFY2(shown.contains(QRegularExpression("Amount Financed:\\s+98\\.000,00")), printed.c_str());

    test::TempDir dir;
    std::string error;
    const std::string csv = dir.File("s.csv");
    QVERIFY(WriteScheduleExport(S, p.P, ExportFormat::Csv, csv, {}, error));
    const std::vector<std::string> lines = LinesOf(test::ReadFileText(csv));
    // The rows keep their columns; the figures follow them.
    const std::size_t rows = static_cast<std::size_t>(S.sched.LastN) + 1;
    QVERIFY(lines.size() > rows);
    QCOMPARE(lines[rows], std::string("Cost of credit:"));
    const QString notes = Q(lines[rows + 1] + "\n" + lines[rows + 3]);
    QVERIFY2(!std::isnan(RateAfter(notes, "Annual Percentage Rate (APR):", ',')), lines[rows + 1].c_str());
    QVERIFY2(notes.contains("Amount Financed: 98.000,00"), lines[rows + 3].c_str());

    // A loan without fees exports as it always did.
    p.app->S.calc.Fees = 0;
    p.Build(DayCount::Days360, 10);
    QVERIFY(WriteScheduleExport(S, p.P, ExportFormat::Csv, csv, {}, error));
    QCOMPARE(LinesOf(test::ReadFileText(csv)).size(), static_cast<std::size_t>(S.sched.LastN) + 1);
  }
};

QTEST_MAIN(CostOfCreditWindowsTest)
#include "CostOfCreditWindowsTest.moc"

// The windows as a user meets them on a small and on a large screen: every
// dialog and window lies on the screen with all its controls, the Chart and
// Facts window shows every figure and label whole, and the mortgagee line is
// whole as soon as the Mortgagee Info dialog closes. Each control id names
// one control of its window, so that c<id> finds the control it means.
//
// Two screens side by side: 640 x 480, and 1920 x 1080 to its right.

#include <QtTest>

#include <QAbstractButton>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QScreen>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

#include "calc/CalculatorWindow.h"
#include "calc/LoanFeesDialog.h"
#include "calc/SetupDialogs.h"
#include "core/ids/CalcControls.h"
#include "core/ids/MenuItems.h"
#include "core/ids/ReportControls.h"
#include "reports/ChartView.h"
#include "reports/SummaryWindows.h"
#include "schedule/Locking.h"
#include "schedule/ScheduleWindow.h"
#include "shell/HelpWindow.h"
#include "shell/Menus.h"
#include "shell/TextFileWindow.h"
#include "tests/support/OffscreenScreens.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/WindowTour.h"

using namespace kv;
using kv::test::OnDialog;

namespace {

const QRect kSmall(0, 0, 640, 480);
const QRect kLarge(640, 0, 1920, 1080);

// A started program whose main window fills the client area of a screen.
struct Program : test::ProgramFixture {
  explicit Program(const std::string& locale = "en_US") : ProgramFixture(locale, {}, {640, 452}) {}

  void OnScreen(const QRect& screen) {
    const QSize frame = main.frameGeometry().size() - main.geometry().size();
    main.move(screen.topLeft());
    main.resize(screen.size() - frame - QSize(0, screen.height() == 480 ? 24 : 30));
    QCoreApplication::processEvents();
  }

  void Calculate(const QString& amount, const QString& rate, const QString& years) {
    CalculatorWindow* calc = app->calculator;
    for (auto [id, text] : {std::pair{kCalcAmountBox, amount}, {kCalcRateBox, rate}, {kCalcYearsBox, years}}) {
      auto* box = calc->findChild<QLineEdit*>(QString("c%1").arg(id));
      box->selectAll();
      QTest::keyClicks(box, text);
    }
    calc->Calculate();
  }
};

// Where a window or control lies on the screen, its frame included.
QRect OnScreen(QWidget* w) {
  if (w->isWindow()) return w->frameGeometry();
  return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// The window and every control shown in it lie within `screen`.
void CheckWithin(QWidget* window, const QRect& screen, const QByteArray& what) {
  QVERIFY2(window->isVisible(), what + ": not shown");
  const QRect frame = OnScreen(window);
  QVERIFY2(screen.contains(frame), what + ": " + QTest::toString(frame) + " beyond " + QTest::toString(screen));
  for (QWidget* c : window->findChildren<QWidget*>()) {
    if (c->isWindow() || !c->isVisibleTo(window) || c->width() <= 0 || c->height() <= 0) continue;
    if (!qobject_cast<QAbstractButton*>(c) && !qobject_cast<QLineEdit*>(c) && !qobject_cast<QLabel*>(c)) continue;
    const QRect r = OnScreen(c);
    QVERIFY2(screen.contains(r), what + " " + c->objectName().toUtf8() + ": " + QTest::toString(r));
  }
}

// No two controls of the window carry the same id.
void CheckIdsOnce(QWidget* window, const QByteArray& what) {
  static const QRegularExpression kIdName("^c-?\\d+$");
  QSet<QString> seen;
  for (QWidget* c : window->findChildren<QWidget*>()) {
    const QString name = c->objectName();
    if (!kIdName.match(name).hasMatch()) continue;
    QVERIFY2(!seen.contains(name), what + ": two controls are " + name.toUtf8());
    seen.insert(name);
  }
  QVERIFY2(!seen.isEmpty(), what + ": no controls");
}

// The texts a chart draws whole and visible within its view.
QStringList DrawnTexts(KvChartView* chart) {
  QStringList drawn;
  for (QGraphicsItem* item : chart->scene()->items()) {
    auto* text = dynamic_cast<QGraphicsTextItem*>(item);
    if (!text || !text->isVisible()) continue;
    if (chart->sceneRect().contains(text->mapRectToScene(text->boundingRect()))) drawn << text->toPlainText();
  }
  return drawn;
}

// How wide a label's text is drawn.
int TextWidth(const QLabel* l) { return l->fontMetrics().horizontalAdvance(l->text()); }

}  // namespace

class ScreenFitTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QCOMPARE(QGuiApplication::screens().size(), qsizetype(2));
    QCOMPARE(QGuiApplication::screens()[0]->availableGeometry(), kSmall);
  }
  void cleanupTestCase() { programs_.clear(); }

  void everyDialogLiesOnTheSmallScreen() {
    Program p;
    p.OnScreen(kSmall);
    auto dialog = [&](const char* what, const std::function<void()>& open) {
      QVERIFY2(OnDialog(open,
                        [&](QDialog& d) {
                          CheckWithin(&d, kSmall, what);
                          CheckIdsOnce(&d, what);
                        }),
               what);
    };
    dialog("Mortgagee Info (calculator)", [&] { p.Choose("CalculatorOptionsMenu", kItemCalcMortgageeInfo); });
    dialog("Header setup", [&] { p.Choose("CalculatorOptionsMenu", kItemCalcHeaderSetup); });
    p.Calculate("100000", "6", "25");
    {
      LoanFeesDialog fees(*p.app, p.app->calculator->Form(), &p.main);
      fees.show();
      CheckWithin(&fees, kSmall, "Loan Fees");
      CheckIdsOnce(&fees, "Loan Fees");
      SetupDialog setup(*p.app);
      setup.show();
      CheckWithin(&setup, kSmall, "Amortization setup");
      CheckIdsOnce(&setup, "Amortization setup");
      MonthEndDialog monthEnd(p.P, &p.main);
      monthEnd.show();
      CheckWithin(&monthEnd, kSmall, "month end question");
      CheckIdsOnce(&monthEnd, "month end question");
    }
    CheckIdsOnce(p.app->calculator, "calculator");
    p.Build(DayCount::ExactActual, 2);
    CheckIdsOnce(p.app->schedule, "schedule window");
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
    CheckIdsOnce(p.main.findChild<QWidget*>("formcmc6"), "Year End Report");
    dialog("Year End print options", [&] { p.Choose("YearEndFileMenu", kItemYerPrint); });
    p.Choose("YearEndFileMenu", kItemYerClose);
    p.Choose("ScheduleReportMenu", kItemSummaryTerm);
    CheckIdsOnce(p.main.findChild<QWidget*>("formcmc5"), "Summary report");
    p.Choose("ReportMenu", kItemSummaryExit);

    // The windows that stay open beside the program.
    p.Choose("KVHelpMenu", kItemHelpContents);
    QVERIFY(p.app->help);
    CheckWithin(p.app->help, kSmall, "help window");
    p.Choose("KVHelpSubMenu2", 1331);
    auto* readme = p.main.findChild<TextFileWindow*>("textWindow:kvreadme.txt");
    QVERIFY(readme);
    CheckWithin(readme, kSmall, "readme window");
  }

  // A dialog keeps its own place where it fits, on either screen, and one
  // moved beyond the screen comes back.
  void placesThatFitAreKept() {
    Program p;
    p.OnScreen(kLarge);
    QVERIFY(OnDialog([&] { p.Choose("CalculatorOptionsMenu", kItemCalcMortgageeInfo); },
                     [&](QDialog& d) {
                       CheckWithin(&d, kLarge, "Mortgagee Info");
                       QCOMPARE(d.pos(), QPoint(174, 128) + kLarge.topLeft() - kSmall.topLeft());
                     }));
    HelpWindow help(p.P, &p.main);
    help.move(kLarge.right() - 100, 900);
    help.show();
    CheckWithin(&help, kLarge, "help window");
    QCOMPARE(help.size(), QSize(620, 520));
  }

  void mortgageeLineIsWholeRightAfterOk_data() {
    QTest::addColumn<QRect>("screen");
    QTest::newRow("640 x 480") << kSmall;
    QTest::newRow("1920 x 1080") << kLarge;
  }
  void mortgageeLineIsWholeRightAfterOk() {
    QFETCH(QRect, screen);
    Program p;
    p.OnScreen(screen);
    auto fill = [](const char* name, const char* number) {
      return [name, number](QDialog& d) {
        d.findChild<QLineEdit*>("c110")->setText(name);
        d.findChild<QLineEdit*>("c120")->setText(number);
        d.findChild<QPushButton*>("c1")->click();
      };
    };
    auto whole = [](QWidget* window, int id, const QString& text) {
      auto* line = window->findChild<QLabel*>(QString("c%1").arg(id));
      QVERIFY(line);
      QCOMPARE(line->text(), text);
      QVERIFY2(line->height() >= line->sizeHint().height(), QByteArray::number(line->height()));
      QVERIFY(line->width() >= TextWidth(line));
    };
    QVERIFY(OnDialog([&] { p.Choose("CalculatorOptionsMenu", kItemCalcMortgageeInfo); }, fill("Ann Lee", "A-1")));
    whole(p.app->calculator, 15, "Name:  Ann Lee" + QString(20, ' ') + "Mortgage No.:  A-1");
    p.Build(DayCount::ExactActual, 2);
    // A long name and number are written smaller where the line is too short for them.
    QVERIFY(OnDialog([&] { p.Choose("ScheduleOptionsMenu", kItemSchedMortgageeInfo); },
                     fill("Annabelle Lee-Winterbottom", "MTG-2004-000117-B")));
    const QString line = "Name:  Annabelle Lee-Winterbottom" + QString(20, ' ') + "Mortgage No.:  MTG-2004-000117-B";
    whole(p.app->schedule, 45, line);
    p.Choose("ScheduleFileMenu", kItemReturnToCalculator);  // back to the calculator, which shows the new line too
    whole(p.app->calculator, 15, line);
  }

  void costOfCreditLinesAreWhole_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QRect>("screen");
    for (const char* locale : {"en_US", "de_DE"})
      for (const auto& [size, screen] : {std::pair{"640", kSmall}, {"full", kLarge}})
        QTest::addRow("%s %s", locale, size) << locale << screen;
  }
  void costOfCreditLinesAreWhole() {
    QFETCH(QString, locale);
    QFETCH(QRect, screen);
    Program p(locale.toStdString());
    p.OnScreen(screen);
    // The widest figures the calculator takes, with fees.
    p.app->S.calc.Fees = 123456789012.34;
    p.Calculate("999999999999", "25", "100");
    // A wrapped label shows its whole text, below the one before it and above the one after.
    auto whole = [](QWidget* window, int id, int above, int below) {
      auto* l = window->findChild<QLabel*>(QString("c%1").arg(id));
      const QByteArray what = QByteArray::number(id) + " " + l->text().toUtf8();
      QVERIFY2(!l->text().isEmpty(), what);
      QVERIFY2(l->height() >= l->heightForWidth(l->width()), what + " " + QTest::toString(l->geometry()) + " needs " +
                                                                 QByteArray::number(l->heightForWidth(l->width())));
      auto* before = window->findChild<QLabel*>(QString("c%1").arg(above));
      QVERIFY2(l->y() >= before->y() + before->heightForWidth(before->width()), what);
      QWidget* after = below ? window->findChild<QWidget*>(QString("c%1").arg(below)) : nullptr;
      QVERIFY2(l->geometry().bottom() < (after ? after->y() : window->height()), what);
    };
    whole(p.app->calculator, kCalcCostLine, kCalcNoteLine, 0);
    p.app->S.calc.Fees = 1234.56;
    p.Build(DayCount::ExactActual, 2);
    p.Choose("ScheduleReportMenu", kItemSummaryTerm);
    auto* summary = p.main.findChild<QWidget*>("formcmc5");
    whole(summary, kSummaryCost, kSummaryNote, kSummaryStatusBar);
    p.Choose("ReportMenu", kItemSummaryExit);
  }

  void chartAndFactsShowEverythingWhole_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("years");
    for (const char* locale : {"en_US", "en_CA", "de_DE", "fr_FR", "sv_SE", "ja_JP"}) {
      for (const auto& [size, screen] : {std::pair{"640", kSmall}, {"full", kLarge}}) {
        QTest::addRow("%s %s", locale, size) << locale << screen << "100000"
                                             << "6"
                                             << "25";
        QTest::addRow("%s %s largest", locale, size) << locale << screen << "999999999999"
                                                     << "25"
                                                     << "100";
      }
    }
  }
  void chartAndFactsShowEverythingWhole() {
    QFETCH(QString, locale);
    QFETCH(QRect, screen);
    QFETCH(QString, amount);
    QFETCH(QString, rate);
    QFETCH(QString, years);
    auto& slot = programs_[locale];
    if (!slot) slot = std::make_unique<Program>(locale.toStdString());
    Program& p = *slot;
    if (p.main.Current() != p.app->calculator) p.Choose("ChartAndFactsMenu", kItemCafReturn);
    p.OnScreen(screen);
    p.Calculate(amount, rate, years);
    const QString shownAmount = p.app->calculator->findChild<QLineEdit*>("c130")->text();
    const QString shownPayment = p.app->calculator->findChild<QLabel*>("c290")->text();
    QTest::mouseClick(p.app->calculator->findChild<QPushButton*>("c255"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the window of an earlier row
    auto* w = p.main.findChild<ChartAndFactsWindow*>("formcmc4");
    QVERIFY(w && w->isVisible());
    CheckIdsOnce(w, "Chart and Facts");

    // The facts as the calculator showed them, every text whole and apart.
    QCOMPARE(w->Text(kFactsAmount), shownAmount);
    QCOMPARE(w->Text(kFactsPayment), shownPayment);
    QVERIFY(!shownAmount.trimmed().isEmpty() && !shownPayment.trimmed().isEmpty());
    // Caption, value and the frame they stand in: the facts, the cumulative
    // payments, and the cost of credit under the pie.
    struct Row {
      int caption, value, frame;
    };
    const Row rows[] = {{kFactsAmountCaption, kFactsAmount, kFactsMortgageFrame},
                        {kFactsRateCaption, kFactsRate, kFactsMortgageFrame},
                        {kFactsPaymentCaption, kFactsPayment, kFactsMortgageFrame},
                        {kFactsPeriodCaption, kFactsPeriod, kFactsMortgageFrame},
                        {kFactsRemainingCaption, kFactsRemaining, kFactsMortgageFrame},
                        {kFactsRatesCaption, kFactsRates, kFactsMortgageFrame},
                        {kFactsInterestCaption, kFactsTotalInterest, kFactsCumulativeFrame},
                        {kFactsPrincipalCaption, kFactsTotalPrincipal, kFactsCumulativeFrame},
                        {kFactsTotalCaption, kFactsTotalPayment, kFactsCumulativeFrame},
                        {kFactsFinancedCaption, kFactsFinanced, kFactsDistributionFrame},
                        {kFactsChargeCaption, kFactsCharge, kFactsDistributionFrame},
                        {kFactsTotalOfPaymentsCaption, kFactsTotalOfPayments, kFactsDistributionFrame}};
    for (auto [caption, value, frame] : rows) {
      auto* c = w->findChild<QLabel*>(QString("c%1").arg(caption));
      auto* v = w->findChild<QLabel*>(QString("c%1").arg(value));
      const QByteArray what = QByteArray::number(value) + " " + v->text().toUtf8();
      QVERIFY2(!v->text().trimmed().isEmpty(), what);
      QVERIFY2(v->width() >= TextWidth(v) && c->width() >= TextWidth(c), what);
      QVERIFY2(v->height() >= v->fontMetrics().height(), what);
      // The value's text ends at its right edge; it begins right of the caption's text.
      QVERIFY2(v->geometry().right() - TextWidth(v) > c->x() + TextWidth(c), what);
      const QRect inside = w->findChild<QGroupBox*>(QString("c%1").arg(frame))->geometry();
      QVERIFY2(v->geometry().right() < inside.right() && v->geometry().bottom() < inside.bottom(), what);
    }

    // The pie's title and slice labels are drawn whole inside the chart.
    KvChartView* pie = w->Pie();
    QVERIFY(pie);
    QStringList wanted{"Distribution of Payments"};
    for (QAbstractSeries* s : pie->chart()->series())
      for (QPieSlice* slice : static_cast<QPieSeries*>(s)->slices())
        if (slice->isLabelVisible()) wanted << slice->label();
    QCOMPARE(wanted.size(), 3);
    QVERIFY(wanted[1].endsWith(" %") && wanted[1].count(QRegularExpression("\\d")) >= 2);
    auto whole = [&] {
      const QStringList drawn = DrawnTexts(pie);
      for (const QString& t : wanted)
        if (!drawn.contains(t)) return false;
      return true;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(whole(), DrawnTexts(pie).join(" | ").toUtf8(), 2000);
    QVERIFY(pie->rect().contains(pie->Key()->geometry()));
    p.Choose("ChartAndFactsMenu", kItemCafReturn);
  }

 private:
  std::map<QString, std::unique_ptr<Program>> programs_;  // one per locale, for the Chart and Facts rows
};

int main(int argc, char** argv) {
  const std::string config = test::UseOffscreenScreens({{0, 0, 640, 480}, {640, 0, 1920, 1080}});
  QApplication app(argc, argv);
  std::remove(config.c_str());
  ScreenFitTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ScreenFitTest.moc"

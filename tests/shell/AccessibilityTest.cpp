// What a screen reader hears of the windows, and what the keyboard alone can
// do in them: every control that takes the focus says what it is, the tables
// name their columns, the calculator's result is heard by name and value,
// and the calculator, the setup, a schedule edit and the print options are
// completed with keys only.

#include <QtTest>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageLayout>
#include <QPrinter>
#include <QTableView>
#include <algorithm>

#include "calc/CalculatorWindow.h"
#include "calc/SetupDialogs.h"
#include "core/ids/CalcControls.h"
#include "core/ids/MenuItems.h"
#include "core/ids/ReportControls.h"
#include "core/ids/ScheduleControls.h"
#include "reports/PrintDialogs.h"
#include "schedule/ScheduleWindow.h"
#include "shell/ProgramPrinter.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/WindowTour.h"

using namespace kv;

namespace {

QString AccessibleName(QObject* o) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
  return a ? a->text(QAccessible::Name).simplified() : QString();
}

// The controls of `window` a user can reach with Tab in some state of it
// (shown or not yet, enabled or not), the window itself included when it
// takes the focus.
QList<QWidget*> Focusable(QWidget* window) {
  QList<QWidget*> out;
  if (!window->isWindow() && (window->focusPolicy() & Qt::TabFocus)) out << window;
  for (QWidget* c : window->findChildren<QWidget*>()) {
    if (c->isWindow() || c->focusProxy() || !(c->focusPolicy() & Qt::TabFocus)) continue;
    // Parts of composite controls (a table's viewport, a scroll bar) speak through their control.
    bool part = false;
    for (QWidget* up = c->parentWidget(); up && up != window; up = up->parentWidget())
      part = part || qobject_cast<QAbstractScrollArea*>(up);
    if (!part) out << c;
  }
  return out;
}

// Gives `window` the keyboard, as the window manager does with a new window.
bool Activate(QWidget* window) {
  window->activateWindow();
  QApplication::setActiveWindow(window);
  return QTest::qWaitForWindowActive(window);
}

// A started program whose main window has the keyboard.
struct Program : test::ProgramFixture {
  Program() : ProgramFixture("en_US", {}, {640, 452}) {
    main.show();
    QVERIFY(Activate(&main));
  }
  template <class W = QWidget>
  W* Control(QWidget* window, int id) {
    return window->findChild<W*>(QString("c%1").arg(id));
  }
};

QWidget* Focused() { return QApplication::focusWidget(); }

// Presses a key on whatever has the focus, as the user would.
void Press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QWidget* target = Focused() ? Focused() : QApplication::activeWindow();
  QVERIFY2(target, "nothing has the keyboard");
  QTest::keyClick(target, static_cast<Qt::Key>(key), mods);
  QCoreApplication::processEvents();
}

void Type(const QString& text) {
  QVERIFY2(Focused(), "nothing has the keyboard");
  QTest::keyClicks(Focused(), text);
}

// Tabs until the control named `name` has the focus; fails after a round.
void TabTo(const QString& name) {
  for (int i = 0; i < 40; ++i) {
    if (Focused() && AccessibleName(Focused()) == name) return;
    Press(Qt::Key_Tab);
  }
  QFAIL(qPrintable("Tab never reaches \"" + name + "\""));
}

// Chooses the option named `name` as the keyboard does: Tab to its group
// (the group is one stop of the Tab order), arrow keys to the option, Space.
void ChooseOption(QWidget* window, const QString& name) {
  QAbstractButton* wanted = nullptr;
  for (auto* b : window->findChildren<QAbstractButton*>())
    if (AccessibleName(b) == name) wanted = b;
  QVERIFY2(wanted && wanted->group(), qPrintable(name));
  const QList<QAbstractButton*> group = wanted->group()->buttons();
  for (int i = 0; i < 40 && !group.contains(Focused()); ++i) Press(Qt::Key_Tab);
  QVERIFY2(group.contains(Focused()), qPrintable("Tab never reaches the options of \"" + name + "\""));
  for (int key : {Qt::Key_Down, Qt::Key_Up})
    for (int i = 0; i < group.size() && Focused() != wanted; ++i) Press(key);
  QVERIFY2(Focused() == wanted, qPrintable("the arrow keys never reach \"" + name + "\""));
  if (!wanted->isChecked()) Press(Qt::Key_Space);
  QVERIFY2(wanted->isChecked(), qPrintable(name));
}

// The controls of `window` that Tab reaches and that look the same with the
// focus as without it; Tab goes once round the window.
QStringList FocusNotShown(QWidget* window, const QByteArray& what) {
  QStringList unmarked;
  QSet<QWidget*> seen;
  for (int i = 0; i < 60; ++i) {
    Press(Qt::Key_Tab);
    QWidget* c = Focused();
    if (!c || c->window() != window->window() || seen.contains(c)) break;
    seen << c;
    const QImage focused = c->grab().toImage();
    Press(Qt::Key_Tab);
    if (Focused() == c) c->clearFocus();  // the only control of its window
    if (focused == c->grab().toImage())
      unmarked << QString("%1: %2 %3").arg(what, c->metaObject()->className(), c->objectName());
    Press(Qt::Key_Backtab);
  }
  if (seen.isEmpty()) unmarked << QString(what) + ": Tab reaches nothing";
  return unmarked;
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT
 private slots:
  void everyFocusableControlHasAName() {
    test::ProgramFixture p("en_US", {}, {640, 452});
    // The footnote list shows only with footnotes.
    p.app->S.sched.ShowFootnotes = true;
    QStringList unnamed;
    int windows = 0, controls = 0;
    test::TourEveryWindow(p, [&](QWidget* window, const QByteArray& what) {
      if (!window) {
        unnamed << QString(what) + ": did not open";
        return;
      }
      ++windows;
      for (QWidget* c : Focusable(window)) {
        ++controls;
        const QString name = AccessibleName(c);
        // A name is words, not the control's number.
        if (name.isEmpty() || name == c->objectName())
          unnamed << QString("%1: %2 %3").arg(what, c->metaObject()->className(), c->objectName());
      }
    });
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join("\n")));
    QVERIFY2(windows >= 25 && controls >= 150,
             qPrintable(QString("%1 windows, %2 controls").arg(windows).arg(controls)));
  }

  void calculatorSaysWhatEachBoxHolds_data() {
    QTest::addColumn<QString>("modeItem");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("payment") << ""
                             << QStringList{"Mortgage Amount", "Percent Interest", "Remaining Balance",
                                            "Amortization Period (Years)", "Amortization Period (Months)"};
    QTest::newRow("amount") << "Amount"
                            << QStringList{"Monthly Payment", "Percent Interest", "Remaining Balance",
                                           "Amortization Period (Years)", "Amortization Period (Months)"};
  }
  void calculatorSaysWhatEachBoxHolds() {
    QFETCH(QString, modeItem);
    QFETCH(QStringList, names);
    test::ProgramFixture p("en_US", {}, {640, 452});
    if (!modeItem.isEmpty()) p.Choose("CalcModeMenuKVP", kItemModeAmount);
    CalculatorWindow* calc = p.app->calculator;
    const int boxes[] = {kCalcAmountBox, kCalcRateBox, kCalcBalanceBox, kCalcYearsBox, kCalcPeriodsBox};
    for (int i = 0; i < 5; ++i) {
      auto* box = calc->findChild<QLineEdit*>(QString("c%1").arg(boxes[i]));
      QCOMPARE(AccessibleName(box), names[i]);
    }
    // The label over a box is its label for assistive tools too.
    auto* amount = calc->findChild<QLineEdit*>(QString("c%1").arg(kCalcAmountBox));
    const auto labelled = QAccessible::queryAccessibleInterface(amount)->relations(QAccessible::Label);
    QCOMPARE(labelled.size(), qsizetype(1));
    QCOMPARE(labelled[0].first->object(), calc->findChild<QLabel*>(QString("c%1").arg(kCalcAmountLabel)));
  }

  // The result line is heard as "The Monthly payment is:" with the payment
  // (that a new one is announced, the AT-SPI test shows).
  void calculatorResultIsHeardByNameAndValue() {
    test::ProgramFixture p("en_US", {}, {640, 452});
    CalculatorWindow* calc = p.app->calculator;
    auto* result = calc->findChild<QLabel*>(QString("c%1").arg(kCalcResultLine));
    for (auto [id, text] : {std::pair{kCalcAmountBox, "100000"}, {kCalcRateBox, "6"}, {kCalcYearsBox, "25"}})
      calc->findChild<QLineEdit*>(QString("c%1").arg(id))->setText(text);
    calc->Calculate();
    QCOMPARE(AccessibleName(result), QString("The Monthly payment is:"));
    QVERIFY2(result->text().contains("644.30"), qPrintable(result->text()));
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(result);
    QCOMPARE(a->text(QAccessible::Description), result->text());
    QVERIFY(result->focusPolicy() & Qt::TabFocus);
  }

  // Each cell of the schedule sheet and of the Year End Report is read with
  // its column's heading.
  void tablesNameTheirColumns() {
    test::ProgramFixture p("en_US", {}, {640, 452});
    p.Build(DayCount::ExactActual, 2);
    auto check = [](QTableView* table, const QString& name) {
      QVERIFY(table);
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(table);
      QCOMPARE(a->text(QAccessible::Name), name);
      QAccessibleTableInterface* t = a->tableInterface();
      QVERIFY(t && t->columnCount() == table->model()->columnCount() && t->rowCount() > 0);
      for (int c = 0; c < t->columnCount(); ++c) {
        QAccessibleInterface* cell = t->cellAt(0, c);
        QVERIFY(cell && cell->tableCellInterface());
        const auto headers = cell->tableCellInterface()->columnHeaderCells();
        QCOMPARE(headers.size(), qsizetype(1));
        const QString heading = table->model()->headerData(c, Qt::Horizontal).toString();
        QVERIFY(!heading.isEmpty());
        QCOMPARE(headers[0]->text(QAccessible::Name), heading);
        QCOMPARE(cell->text(QAccessible::Name), table->model()->index(0, c).data().toString());
      }
    };
    check(p.app->schedule->findChild<QTableView*>(QString("c%1").arg(kSchedSheet)), "Amortization Schedule");
    QCOMPARE(AccessibleName(p.app->schedule->findChild<QListWidget*>(QString("c%1").arg(kSchedNotesList))),
             QString("Footnotes"));
    p.Choose("ScheduleReportMenu", kItemYearEndReport);
    check(p.main.findChild<QWidget*>("formcmc6")->findChild<QTableView*>(QString("c%1").arg(kYerGrid)),
          "Year End Report");
  }

  // Four quantities typed, Calculate pressed and the result reached, with keys only.
  void calculatorWithTheKeyboardAlone() {
    Program p;
    CalculatorWindow* calc = p.app->calculator;
    TabTo("Mortgage Amount");
    Type("100000");
    Press(Qt::Key_Tab);
    Type("6");
    Press(Qt::Key_Tab);
    QCOMPARE(AccessibleName(Focused()), QString("Remaining Balance"));
    Type("0");
    Press(Qt::Key_Tab);
    QCOMPARE(AccessibleName(Focused()), QString("Amortization Period (Years)"));
    Type("25");
    // The buttons that need a result are passed over until there is one.
    TabTo("Calculate");
    Press(Qt::Key_Space);
    Press(Qt::Key_Tab);
    QCOMPARE(Focused(), p.Control(calc, kCalcResultLine));
    QCOMPARE(AccessibleName(Focused()), QString("The Monthly payment is:"));
    QVERIFY2(p.Control<QLabel>(calc, kCalcResultLine)->text().contains("644.30"),
             qPrintable(p.Control<QLabel>(calc, kCalcResultLine)->text()));
    // From the result, Tab goes round to the first box; the schedule's button is now on the way.
    Press(Qt::Key_Tab);
    QCOMPARE(Focused(), p.Control(calc, kCalcAmountBox));
    TabTo("Amort.Sched.");
    QVERIFY(p.P.messages.empty());
  }

  // Whatever has the focus shows it: each control looks different with the focus.
  void theFocusIsVisible() {
    Program p;
    CalculatorWindow* calc = p.app->calculator;
    for (auto [id, text] : {std::pair{kCalcAmountBox, "100000"}, {kCalcRateBox, "6"}, {kCalcYearsBox, "25"}})
      p.Control<QLineEdit>(calc, id)->setText(text);
    calc->Calculate();
    QStringList unmarked = FocusNotShown(calc, "calculator");

    auto dialog = [&](QDialog& d, const char* what) {
      QVERIFY(Activate(&d));
      unmarked << FocusNotShown(&d, what);
    };
    {
      SetupDialog setup(*p.app, &p.main);
      setup.show();
      dialog(setup, "setup");
    }
    p.app->S.sched.ShowFootnotes = true;
    p.Build(DayCount::ExactActual, 2);
    QVERIFY(Activate(&p.main));
    unmarked << FocusNotShown(p.app->schedule, "schedule");

    QVERIFY(
        test::OnDialog([&] { p.Choose("ScheduleEditMenu", kItemLumpsum); }, [&](QDialog& d) { dialog(d, "lumpsum"); }));
    PrintOptionsDialog print(
        p.app->S, p.P, PrintSubject::Schedule, [] { return PrintLayout{}; }, &p.main);
    print.show();
    dialog(print, "print options");
    QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join("\n")));
  }

  void setupWithTheKeyboardAlone() {
    Program p;
    auto& S = p.app->S;
    S.calc.PVal = 100000, S.calc.IntRate = 6, S.calc.Pmt = 644.30, S.calc.NP = 300, S.calc.NumYears = 25;
    SetupDialog d(*p.app, &p.main);
    d.show();
    QVERIFY(Activate(&d));
    ChooseOption(&d, "Exact Day Method #2");
    TabTo("Start date:");
    Type("03/15/2004");
    TabTo("Date of first payment:");
    Type("04/15/2004");
    ChooseOption(&d, "For a term of");
    TabTo("Term in years");
    Type("5");
    Press(Qt::Key_Return);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(S.settings.ExactDayMode, DayCount::ExactActual);
    QCOMPARE(S.setup.StartDate, std::string("03/15/2004"));
    QCOMPARE(S.setup.EndOfChartSeln, ScheduleEnd::Term);
    QVERIFY(p.P.messages.empty());
  }

  void lumpsumWithTheKeyboardAlone() {
    Program p;
    p.app->S.sched.ShowFootnotes = true;
    p.Build(DayCount::ExactActual, 2);
    auto& sched = p.app->S.sched;
    const double rows = sched.LastN;
    bool done = test::OnDialog([&] { p.Choose("ScheduleEditMenu", kItemLumpsum); },
                               [&](QDialog& d) {
                                 QVERIFY(Activate(&d));
                                 QCOMPARE(AccessibleName(Focused()), QString("Lumpsum Payment:"));
                                 Type("1000");
                                 TabTo("Payment Date:");
                                 Type("03/10/2004");
                                 TabTo("Footnote to the amortization schedule (Optional)");
                                 Type("Bonus");
                                 Press(Qt::Key_Return);
                                 QVERIFY(!d.isVisible());
                               });
    QVERIFY(done);
    QCOMPARE(sched.LastN, rows + 1);
    QVERIFY(std::find(sched.Payment.begin(), sched.Payment.end(), 1000.0) != sched.Payment.end());
    QVERIFY(p.P.messages.empty());
    // The new footnote is chosen from the list with the keyboard, as a click chooses it.
    auto* notes = p.Control<QListWidget>(p.app->schedule, kSchedNotesList);
    QCOMPARE(notes->count(), 1);
    QVERIFY(Activate(&p.main));
    p.Control(p.app->schedule, kSchedSheet)->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Tab);
    QCOMPARE(Focused(), notes);
    Press(Qt::Key_Return);
    QCOMPARE(sched.FootnoteSelected, 1.0);
  }

  void printOptionsWithTheKeyboardAlone() {
    Program p;
    p.Build(DayCount::ExactActual, 2);
    PrintOptionsDialog d(
        p.app->S, p.P, PrintSubject::Schedule, [] { return PrintLayout{}; }, &p.main);
    d.show();
    QVERIFY(Activate(&d));
    ChooseOption(&d, "Wide - Font Size 10 pt");
    TabTo("Cumulative Interest Column");
    const bool cumulative = p.Control<QAbstractButton>(&d, kPrintCumInterestCheck)->isChecked();
    Press(Qt::Key_Space);
    ChooseOption(&d, "Landscape");
    TabTo("Number of Copies");
    Type("2");
    Press(Qt::Key_Return);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(ProgramPrinter().copyCount(), 2);
    QCOMPARE(ProgramPrinter().pageLayout().orientation(), QPageLayout::Landscape);
    QCOMPARE(p.Control<QAbstractButton>(&d, kPrintWideOption)->isChecked(), true);
    QCOMPARE(p.Control<QAbstractButton>(&d, kPrintCumInterestCheck)->isChecked(), !cumulative);
  }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"

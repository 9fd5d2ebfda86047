// Every entry box of the calculator window and of the setup dialog is fed
// every entry of the table of bad entries.

#include <QtTest>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <map>
#include <memory>

#include "calc/CalculatorWindow.h"
#include "calc/SetupDialogs.h"
#include "core/CodeTables.h"
#include "core/ids/MenuItems.h"
#include "platform/ScriptedPlatform.h"
#include "program/ProgramWindows.h"
#include "shell/GuiStartup.h"
#include "shell/Menus.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/SweepChecks.h"
#include "tests/support/TempDir.h"

using namespace kv;
using namespace kv::test;

namespace {

struct Program : ProgramFixture {
  explicit Program(const std::string& locale) : ProgramFixture(locale, {}, {640, 452}) {}
  QLineEdit* Box(QWidget& w, int id) const { return w.findChild<QLineEdit*>(QString("c%1").arg(id)); }
};

// One started program per locale the table uses.
struct Programs {
  Program& For(const std::string& locale) {
    auto& p = byLocale[locale];
    if (!p) p = std::make_unique<Program>(locale);
    return *p;
  }
  std::map<std::string, std::unique_ptr<Program>> byLocale;
};

// What the boxes read in each calculation mode, with entries that make a
// sound calculation: 100,000 at 6 % over 25 years, payment 644.30.
struct ModeBoxes {
  CalcMode mode;
  std::vector<std::pair<int, EntryKind>> kinds;
  std::map<int, std::string> good;
};

const std::vector<ModeBoxes>& CalculatorModes() {
  using K = EntryKind;
  static const std::vector<ModeBoxes> modes = {
      {CalcMode::Payment,
       {{kCalcAmountBox, K::Money},
        {kCalcRateBox, K::Rate},
        {kCalcBalanceBox, K::Money},
        {kCalcYearsBox, K::Count},
        {kCalcPeriodsBox, K::Count}},
       {{kCalcAmountBox, "100000"},
        {kCalcRateBox, "6"},
        {kCalcBalanceBox, "0"},
        {kCalcYearsBox, "25"},
        {kCalcPeriodsBox, "0"}}},
      {CalcMode::Period,
       {{kCalcAmountBox, K::Money}, {kCalcRateBox, K::Rate}, {kCalcBalanceBox, K::Money}, {kCalcYearsBox, K::Money}},
       {{kCalcAmountBox, "100000"}, {kCalcRateBox, "6"}, {kCalcBalanceBox, "644.30"}, {kCalcYearsBox, "0"}}},
      {CalcMode::Balance,
       {{kCalcAmountBox, K::Money},
        {kCalcRateBox, K::Rate},
        {kCalcBalanceBox, K::Money},
        {kCalcYearsBox, K::Count},
        {kCalcPeriodsBox, K::Count}},
       {{kCalcAmountBox, "100000"},
        {kCalcRateBox, "6"},
        {kCalcBalanceBox, "644.30"},
        {kCalcYearsBox, "5"},
        {kCalcPeriodsBox, "0"}}},
      {CalcMode::Amount,
       {{kCalcAmountBox, K::Money},
        {kCalcRateBox, K::Rate},
        {kCalcBalanceBox, K::Money},
        {kCalcYearsBox, K::Count},
        {kCalcPeriodsBox, K::Count}},
       {{kCalcAmountBox, "644.30"},
        {kCalcRateBox, "6"},
        {kCalcBalanceBox, "0"},
        {kCalcYearsBox, "25"},
        {kCalcPeriodsBox, "0"}}},
      {CalcMode::Rate,
       {{kCalcAmountBox, K::Money},
        {kCalcRateBox, K::Money},
        {kCalcBalanceBox, K::Money},
        {kCalcYearsBox, K::Count},
        {kCalcPeriodsBox, K::Count}},
       {{kCalcAmountBox, "100000"},
        {kCalcRateBox, "644.30"},
        {kCalcBalanceBox, "0"},
        {kCalcYearsBox, "25"},
        {kCalcPeriodsBox, "0"}}},
  };
  return modes;
}

}  // namespace

class CalcEntrySweepTest : public QObject {
  Q_OBJECT
 private slots:
  // Calculate with one bad entry and good ones in the other boxes, in every
  // mode: a refused entry gets the reader's message, nothing shows an
  // infinite number, and the schedule, settings and setup stay as they were
  // (the calculator's own results change by design: it goes on with the
  // invalid-entry value).
  void calculatorBoxes() {
    Programs programs;
    for (const ModeBoxes& m : CalculatorModes()) {
      for (const BadEntry& e : BadEntries()) {
        Program& p = programs.For(e.locale);
        CalculatorWindow& w = *p.app->calculator;
        p.app->menus->Choose("CalcModeMenuKVP", FindMode(ToCode(m.mode))->menuItem);
        for (const auto& [id, kind] : m.kinds) {
          const QByteArray where =
              Case(e, "calculator box c" + std::to_string(id) + " in mode " + std::to_string(ToCode(m.mode)));
          for (const auto& [other, text] : m.good)
            p.Box(w, other)->setText(QString::fromStdString(Regional(p.app->S, text)));
          p.Box(w, id)->setText(QString::fromStdString(e.text));
          // A box holds at most 32767 characters: the message quotes what it holds.
          const std::string typed = p.Box(w, id)->text().toStdString();
          const KvState before = p.app->S;
          const std::size_t from = p.P.messages.size();
          QTest::mouseClick(w.findChild<QPushButton*>("c1"), Qt::LeftButton);

          if (e.RefusedBy(kind)) {
            bool reported = false;
            for (std::size_t i = from; i < p.P.messages.size(); ++i)
              reported = reported || p.P.messages[i].text == InvalidEntryText(typed);
            QVERIFY2(reported, where);
          }
          QVERIFY2(NonFiniteMessage(p.P, from, e.text).empty(),
                   where + ": " + QByteArray::fromStdString(NonFiniteMessage(p.P, from, e.text)));
          QVERIFY2(NonFiniteText(w, e.text).empty(),
                   where + ": " + QByteArray::fromStdString(NonFiniteText(w, e.text)));
          QVERIFY2(AllFinite(p.app->S), where);
          const std::string diff = StateDifference(before, p.app->S, false);
          QVERIFY2(diff.empty(), where + " changed " + QByteArray::fromStdString(diff));
        }
      }
    }
  }

  // OK with one bad entry: the dialog stays open with a message and the
  // shared values stay as they were, unless the table marks the entry as
  // one the box takes.
  void setupDialogBoxes() {
    struct Box {
      int id;
      EntryKind kind;
      DayCount method;
      int endOption;  // kUntilEndOption, kTermOption or kUntilDateOption
      bool leadIn;
    };
    const std::vector<Box> boxes = {
        {kStartDateBox, EntryKind::Date, DayCount::ExactActual, kUntilEndOption, false},
        {kFirstPmtDateBox, EntryKind::Date, DayCount::ExactActual, kUntilEndOption, false},
        {kTermBox, EntryKind::Count, DayCount::ExactActual, kTermOption, false},
        {kUntilDateBox, EntryKind::Date, DayCount::ExactActual, kUntilDateOption, false},
        {kFundsDateBox, EntryKind::Date, DayCount::Days360, kUntilEndOption, true},
    };
    Programs programs;
    for (const Box& b : boxes) {
      for (const BadEntry& e : BadEntries()) {
        Program& p = programs.For(e.locale);
        const QByteArray where = Case(e, "setup box c" + std::to_string(b.id));
        // A calculated mortgage to set up a schedule for.
        CalculatorWindow& w = *p.app->calculator;
        p.app->menus->Choose("CalcModeMenuKVP", kItemModePayment);
        for (const auto& [id, text] : CalculatorModes()[0].good)
          p.Box(w, id)->setText(QString::fromStdString(Regional(p.app->S, text)));
        QTest::mouseClick(w.findChild<QPushButton*>("c1"), Qt::LeftButton);

        SetupDialog dlg(*p.app);
        dlg.ask = [] { return MonthEnd::SameDay; };
        dlg.show();
        dlg.findChild<QRadioButton*>(QString("c%1").arg(int(MethodOption(b.method))))->click();
        dlg.findChild<QRadioButton*>(QString("c%1").arg(b.endOption))->click();
        if (b.leadIn) dlg.findChild<QCheckBox*>(QString("c%1").arg(kLeadInCheck))->setChecked(true);
        const std::map<int, std::string> good = {{kStartDateBox, "06/01/2027"},
                                                 {kFirstPmtDateBox, "07/01/2027"},
                                                 {kTermBox, "5"},
                                                 {kUntilDateBox, "06/01/2030"},
                                                 {kFundsDateBox, "05/15/2027"}};
        for (const auto& [id, text] : good) p.Box(dlg, id)->setText(QString::fromStdString(Regional(p.app->S, text)));
        QLineEdit* box = p.Box(dlg, b.id);
        QVERIFY2(box && box->isVisible(), where);
        box->setText(QString::fromStdString(e.text));
        const KvState before = p.app->S;
        const std::size_t from = p.P.messages.size();
        QTest::mouseClick(dlg.findChild<QPushButton*>("c1"), Qt::LeftButton);

        if (e.RefusedBy(b.kind)) {
          QVERIFY2(MessageShown(p.P, from), where);
          QVERIFY2(dlg.isVisible(), where);
          const std::string diff = StateDifference(before, p.app->S, true);
          QVERIFY2(diff.empty(), where + " changed " + QByteArray::fromStdString(diff));
        }
        QVERIFY2(NonFiniteMessage(p.P, from, e.text).empty(), where);
        QVERIFY2(AllFinite(p.app->S), where);
        dlg.hide();
      }
    }
  }
};

QTEST_MAIN(CalcEntrySweepTest)
#include "CalcEntrySweepTest.moc"

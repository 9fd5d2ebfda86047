/*
 * Drives the Qt dialogs of the schedule window on a scripted platform. Each slot builds a Fixture:
 * a two-year mortgage with the window's hooks counted. It starts a dialog's entry point through
 * Driver and works the open dialog through controls named "c" plus an id. Afterwards the slot
 * checks the returned changed flag and whether the dialog had to be rejected. It also checks the
 * messages the ScriptedPlatform recorded and the schedule, often against a Snapshot taken before.
 * Driver queues its actions on a zero-delay timer, so they run while the entry point's dialog is
 * up.
 */
#include <QtTest>

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "platform/ScriptedPlatform.h"
#include "schedule/Locking.h"
#include "schedule/ScheduleDialogs.h"
#include "shell/Startup.h"
#include "tests/schedule/ScheduleBuild.h"

using namespace kv;
using kv::test::Loan;

namespace {

// A monthly two-year mortgage from 1 January 2004 under a day-count method.
Loan TwoYears(double method) {
  Loan l;
  l.years = 2;
  // Method is the day-count code: 0 gives the 360-day method and 1 the exact-day method, as the
  // lumpsum notes checked below show.
  l.method = method;
  return l;
}

// A schedule on the scripted platform, with the hooks the schedule window
// would plug in recorded.
struct Fixture {
  explicit Fixture(const Loan& loan = TwoYears(0)) {
    // Variables are set up and the locale chosen before the international variables are derived
    // and the schedule is built. The en_US locale gives the month-first dates the slots type and
    // compare, such as 04/15/2004.
    InitializeVariables(S);
    P.UseLocale("en_US");
    InternationalVariables(S, P);
    test::BuildSchedule(s, loan);
    // The hooks are plugged in after the build, so the counts start at zero and hold only what the
    // dialogs trigger.
    s.hooks.statusBar = [this] { ++statusBar; };
    s.hooks.undoItems = [this](bool on) { undoItems.push_back(on); };
    s.hooks.showFootnotePane = [this] { ++footnotePane; };
    s.hooks.footnoteList = [this] { ++footnoteList; };
    s.hooks.deleteFootnoteItem = [this](bool on) { deleteFootnoteItemStates.push_back(on); };
    s.hooks.passwordItems = [this](bool on) { passwordProtected.push_back(on); };
    s.hooks.showHelp = [this](const std::string& topic) { help.push_back(topic); };
    // Cleared so that a slot can see whether a dialog sets the save warning.
    S.sched.SaveWngMode = false;
    P.busyPeak = 0;  // building the schedule is not one of the dialogs' recalculations
  }

  // Text of the Date column at a row index; row 0 is not a payment row.
  std::string DateOf(long row) const { return S.sched.Date[static_cast<std::size_t>(row)]; }

  KvState S;
  ScriptedPlatform P;
  // Declared after S and P, because members are built in declaration order and the session is made
  // from both.
  ScheduleSession s{S, P, {}};
  // Counts and recorded arguments of each hook, in the order the calls came.
  int statusBar = 0, footnotePane = 0, footnoteList = 0;
  std::vector<bool> undoItems, deleteFootnoteItemStates, passwordProtected;
  std::vector<std::string> help;
};

// What a dialog must leave alone when nothing is accepted.
struct Snapshot {
  // Copies the whole ScheduleState, but Same compares only the listed fields.
  explicit Snapshot(const KvState& S) : sc(S.sched) {}
  bool Same(const KvState& S) const {
    const ScheduleState& n = S.sched;
    // FillMode is not among the compared fields, so a cancel that marks it still counts as leaving
    // the schedule alone.
    return sc.Pmt_Num == n.Pmt_Num && sc.Date == n.Date && sc.DateVal == n.DateVal && sc.Days == n.Days &&
           sc.Pct_Int == n.Pct_Int && sc.EqIntF == n.EqIntF && sc.Payment == n.Payment && sc.Interest == n.Interest &&
           sc.Principal == n.Principal && sc.Balance == n.Balance && sc.Cum_Int == n.Cum_Int && sc.Notes == n.Notes &&
           sc.LastN == n.LastN && sc.LLR == n.LLR && sc.SPwdStr == n.SPwdStr && sc.IntChanged == n.IntChanged &&
           sc.AnnualRateStr == n.AnnualRateStr && sc.SaveWngMode == n.SaveWngMode &&
           sc.UndoCapability == n.UndoCapability;
  }
  ScheduleState sc;
};

// Runs a dialog's entry point and works the dialog with `act` once it is up.
// A dialog still open afterwards is cancelled; stillOpen then says so.
struct Driver {
  // Set when `act` left the dialog visible and Driver had to reject it.
  bool stillOpen = false;
  // Set when the timer found a modal dialog; it stays false when the entry point never showed one.
  bool shown = false;
  // Returns whatever the entry point returns, normally whether the schedule was changed.
  bool Run(const std::function<bool()>& run, const std::function<void(QDialog&)>& act) {
    stillOpen = shown = false;
    // Ends with this call: when no dialog comes up, `act` must not run later
    // inside another call, after its captures are gone.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      // Only the active modal widget is worked. When it is not a dialog, `act` is skipped and
      // shown stays false.
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!d) return;
      shown = true;
      act(*d);
      // `act` usually closes the dialog itself with OK or Cancel. A dialog still visible is
      // rejected so that the entry point can return.
      if (d->isVisible()) {
        stillOpen = true;
        d->reject();
      }
    });
    // A zero timeout fires on the first pass of the event loop after run() starts.
    timer.start(0);
    return run();
  }
};

template <class T>
T* Get(QDialog& d, int id) {
  // Controls are found by object name, for example id 1130 as "c1130". Null comes back with a
  // warning when the dialog has none.
  T* w = d.findChild<T*>(QString("c%1").arg(id));
  if (!w) qWarning("no control c%d", id);
  return w;
}
QLineEdit* Box(QDialog& d, int id) { return Get<QLineEdit>(d, id); }
// Replaces the box's text in one step, with no key presses.
void Set(QDialog& d, int id, const std::string& text) { Box(d, id)->setText(QString::fromStdString(text)); }
void Click(QDialog& d, int id) { Get<QAbstractButton>(d, id)->click(); }
QString LabelText(QDialog& d, int id) { return Get<QLabel>(d, id)->text(); }
// Object name of the widget holding focus, or an empty string when none does.
QString Focused(QDialog& d) { return d.focusWidget() ? d.focusWidget()->objectName() : QString(); }

// Clears the platform's messages so the slot sees only what its own dialog reports, not the
// message that showed the number.
std::string Protect(Fixture& f) {
  const std::string number = CreatePwdDiaProc(f.S, "Ann Lee", "Mothers maiden name?", "Smith").number;
  f.P.messages.clear();
  return number;
}

// True when any recorded message has this caption and its text starts with `start`.
bool HasMessage(const ScriptedPlatform& P, const std::string& start, const std::string& caption) {
  for (const auto& m : P.messages)
    if (m.text.rfind(start, 0) == 0 && m.caption == caption) return true;
  return false;
}

}  // namespace

// Each slot builds its own Fixture, so no state carries from one slot to the next.
class ScheduleDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  void editWindowStartsWithTheClickedColumnsOption_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<long>("row");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("amountLabel");
    QTest::addColumn<QString>("dateLabel");
    // The columns give the expected checked option, the two labels, the date box and the Step 2
    // title.
    QTest::addColumn<QString>("dateBox");  // "date" stands for Date(row)
    QTest::addColumn<QString>("step2");
    QTest::newRow("rate") << int(SheetColumn::Pct_Int) << 5L << 1030 << "New Interest Rate:"
                          << "Effective Date:"
                          << "date"
                          << "Step 2 - Effective date and new interst rate";
    QTest::newRow("payment") << int(SheetColumn::Payment) << 5L << 1020 << "New Payment:"
                             << "Payment Number:"
                             << "5"
                             << "Step 2 - From payment number";
    QTest::newRow("balance") << int(SheetColumn::Balance) << 5L << 1010 << "Lumpsum Payment:"
                             << "Payment Date:"
                             << "date"
                             << "Step 2 - Effective date and payment";
    // A row past the end falls back to the lumpsum option with an empty date box.
    QTest::newRow("beyond the rows") << int(SheetColumn::Date) << 999L << 1010 << "Lumpsum Payment:"
                                     << "Payment Date:"
                                     << ""
                                     << "Step 2 - Effective date and payment";
  }
  void editWindowStartsWithTheClickedColumnsOption() {
    QFETCH(int, column);
    QFETCH(long, row);
    QFETCH(int, option);
    QFETCH(QString, amountLabel);
    QFETCH(QString, dateLabel);
    QFETCH(QString, dateBox);
    QFETCH(QString, step2);
    Fixture f;
    Driver drv;
    drv.Run([&] { return RunEditWindow(f.s, nullptr, row, static_cast<SheetColumn>(column)); },
            [&](QDialog& d) {
              QCOMPARE(d.windowTitle(), QString("Amortization Schedule Editing"));
              QVERIFY(Get<QRadioButton>(d, option)->isChecked());
              QCOMPARE(LabelText(d, 1070), amountLabel);
              QCOMPARE(LabelText(d, 1080), dateLabel);
              // A "date" entry is replaced by the fixture's date for that row before comparing.
              QCOMPARE(Box(d, 1140)->text(), dateBox == "date" ? QString::fromStdString(f.DateOf(row)) : dateBox);
              QCOMPARE(Get<QGroupBox>(d, 112)->title(), step2);
              // A new schedule has nothing to undo.
              QVERIFY(!Get<QRadioButton>(d, 1060)->isEnabled());
              QVERIFY(!Get<QRadioButton>(d, 1065)->isEnabled());
              // Control 2000 calls the help hook checked after the run; 2 then closes without
              // accepting.
              Click(d, 2000);
              Click(d, 2);
            });
    QVERIFY(drv.shown);
    QVERIFY(!drv.stillOpen);
    QCOMPARE(f.help, std::vector<std::string>{"Editing the Amortization Schedule"});
  }

  void editWindowSetUpsFollowTheOption() {
    Fixture f;  // 360-day method
    Driver drv;
    drv.Run([&] { return RunEditWindow(f.s, nullptr, 3, SheetColumn::Date); },
            [&](QDialog& d) {
              // Child controls report isVisible only while the dialog itself is shown, so it is
              // shown before the visibility checks.
              d.show();
              QCOMPARE(Get<QRadioButton>(d, 1120)->text(), QString("Add lumpsum payment to existing row."));
              QCOMPARE(LabelText(d, 1210), QString("(For negative payments precede with - sign)"));
              // Option 1045 deletes rows. Both boxes start at the clicked row, the amount label
              // turns into a row-range label, and the note box and option 1110 are hidden.
              Click(d, 1045);
              QCOMPARE(LabelText(d, 1070), QString("to row number:"));
              QCOMPARE(Box(d, 1130)->text(), QString("3"));
              QCOMPARE(Box(d, 1140)->text(), QString("3"));
              QVERIFY(LabelText(d, 1210).startsWith("For the protection of valuable data"));
              QVERIFY(!Box(d, 1180)->isVisible());
              QVERIFY(!Get<QRadioButton>(d, 1110)->isVisible());
              // Option 1040 adds a row: the amount box and the note label are hidden.
              Click(d, 1040);
              QCOMPARE(LabelText(d, 1080), QString("Date for new row:"));
              QVERIFY(!Box(d, 1130)->isVisible());
              QVERIFY(!Get<QLabel>(d, 1210)->isVisible());
              // Option 1050 brings the note box back and retitles Step 2.
              Click(d, 1050);
              QVERIFY(Box(d, 1180)->isVisible());
              QCOMPARE(Get<QGroupBox>(d, 112)->title(), QString("Step 2 - Effective date"));
              Click(d, 2);
            });
    QVERIFY(!drv.stillOpen);
  }

  void editWindowAddsALumpsumRowWithItsFootnote() {
    // The exact-day method is used because, under the 360-day method, a date between payments is
    // refused.
    Fixture f(TwoYears(1));
    const long rows = static_cast<long>(f.S.sched.LastN);
    Driver drv;
    const bool changed = drv.Run([&] { return RunEditWindow(f.s, nullptr, 4, SheetColumn::Date); },
                                 [&](QDialog& d) {
                                   // The amount is typed with a thousands separator and still read
                                   // as 1000.
                                   Set(d, 1130, "1,000.00");
                                   Set(d, 1140, "04/15/2004");
                                   Set(d, 1180, "Bonus");
                                   Click(d, 1);
                                 });
    QVERIFY(changed);
    QVERIFY(!drv.stillOpen);
    // One row is inserted as row 4, dated 15 April 2004, and its note becomes the first footnote.
    QCOMPARE(static_cast<long>(f.S.sched.LastN), rows + 1);
    QCOMPARE(f.S.sched.DateVal[4], static_cast<double>(DayNumber(2004, 4, 15)));
    QCOMPARE(f.S.sched.Payment[4], 1000.0);
    // Nothing is left pending once the dialog has recalculated.
    QCOMPARE(f.S.sched.FillMode, PendingCalc::None);
    QCOMPARE(FootnoteLines(f.S), std::vector<std::string>{"   1.  04/15/2004    Bonus"});
    QCOMPARE(f.footnotePane, 1);
  }

  void editWindowAddsAZeroRowAndDeletesItAgain() {
    Fixture f(TwoYears(1));
    const Snapshot before(f.S);
    Driver drv;
    QVERIFY(drv.Run([&] { return RunEditWindow(f.s, nullptr, 4, SheetColumn::Date); },
                    [&](QDialog& d) {
                      // Adding a row without an amount gives it a payment of 0.
                      Click(d, 1040);
                      Set(d, 1140, "04/15/2004");
                      Click(d, 1);
                    }));
    QCOMPARE(f.S.sched.LastN, before.sc.LastN + 1);
    QCOMPARE(f.S.sched.Payment[4], 0.0);
    QCOMPARE(f.S.sched.Date[4], std::string("04/15/2004"));
    QVERIFY(drv.Run([&] { return RunEditWindow(f.s, nullptr, 4, SheetColumn::Date); },
                    [&](QDialog& d) {
                      Click(d, 1045);
                      // The deletion option starts with the clicked row in the row box, so OK
                      // deletes just row 4.
                      QCOMPARE(Box(d, 1140)->text(), QString("4"));
                      Click(d, 1);
                    }));
    QVERIFY(!drv.stillOpen);
    QCOMPARE(f.S.sched.LastN, before.sc.LastN);
    QCOMPARE(f.S.sched.DateVal, before.sc.DateVal);
    // After the row is deleted and the schedule recalculated, each balance must be within half a
    // cent of the original.
    for (long n = 1; n <= static_cast<long>(f.S.sched.LastN); ++n)
      QVERIFY(std::abs(f.S.sched.Balance[n] - before.sc.Balance[n]) < 0.005);
  }

  void editWindowStaysOpenAfterARefusedEntry() {
    Fixture f;
    const Snapshot before(f.S);
    Driver drv;
    const bool changed = drv.Run([&] { return RunEditWindow(f.s, nullptr, 4, SheetColumn::Date); },
                                 [&](QDialog& d) {
                                   // An empty amount and an impossible date are entered together.
                                   Set(d, 1130, "");
                                   Set(d, 1140, "13/45/2004");
                                   Click(d, 1);
                                   // Both faults are reported; the amount is corrected first.
                                   QVERIFY(HasMessage(f.P, "You forgot to enter a lumpsum payment", "Oooops"));
                                   QVERIFY(HasMessage(f.P, "The date entry is not a valid date", "Error"));
                                   // Focus goes to the amount box, so the amount is corrected
                                   // before the date.
                                   QCOMPARE(Focused(d), QString("c1130"));
                                   QVERIFY(d.isVisible());
                                   // Deleting every row is refused the same way.
                                   Click(d, 1045);
                                   // Deleting from row 1 to row 9999 would remove every row.
                                   Set(d, 1140, "1");
                                   Set(d, 1130, "9999");
                                   Click(d, 1);
                                   QCOMPARE(f.P.LastMessage()->caption, std::string("Reminder"));
                                 });
    // Both refusals leave the schedule as it was, and Driver had to reject the dialog.
    QVERIFY(!changed);
    QVERIFY(drv.stillOpen);
    QVERIFY(before.Same(f.S));
  }

  void editWindowUndoEditsRestoresTheSnapshot() {
    Fixture f;
    const Snapshot before(f.S);
    // A series change followed by an update gives edits to undo.
    SeriesOfPaymentsProc(f.s, {"900", "5", ""});
    Update(f.s);
    QCOMPARE(f.S.sched.UndoCapability, UndoState::EditsToUndo);
    Driver drv;
    const bool changed = drv.Run([&] { return RunEditWindow(f.s, nullptr, 5, SheetColumn::Date); },
                                 [&](QDialog& d) {
                                   QVERIFY(Get<QRadioButton>(d, 1060)->isEnabled());
                                   // Option 1060 undoes edits and needs no amount, so the amount
                                   // box is disabled.
                                   Click(d, 1060);
                                   QVERIFY(!Box(d, 1130)->isEnabled());
                                   QVERIFY(LabelText(d, 1210).startsWith("Undo Edits:"));
                                   Click(d, 1);
                                 });
    QVERIFY(changed);
    QCOMPARE(f.S.sched.Payment, before.sc.Payment);
    QCOMPARE(f.S.sched.Balance, before.sc.Balance);
    QCOMPARE(f.S.sched.UndoCapability, UndoState::NothingToUndo);
    // The undo hook was last told that nothing is left to undo.
    QCOMPARE(f.undoItems.back(), false);
  }

  void lumpsumDialogDateBoxAndNotesFollowTheSchedule_data() {
    QTest::addColumn<double>("method");
    QTest::addColumn<long>("today");
    // A dateRow of 0 means the box starts empty; otherwise it holds that row's date.
    QTest::addColumn<long>("dateRow");  // 0: the box starts empty
    QTest::addColumn<QString>("existingRow");
    const long start = DayNumber(2004, 1, 1);
    // When today is the start date, before the first payment, the box stays empty.
    QTest::newRow("today before the first payment")
        << 0.0 << start << 0L << "Add lumpsum to existing next payment row.";
    // When today falls between payments 3 and 4, the box offers row 4's date under the exact-day
    // method.
    QTest::newRow("today between payments 3 and 4")
        << 1.0 << DayNumber(2004, 4, 15) << 4L << "Add to an existing row if a row for the entered date exists.";
  }
  void lumpsumDialogDateBoxAndNotesFollowTheSchedule() {
    QFETCH(double, method);
    QFETCH(long, today);
    QFETCH(long, dateRow);
    QFETCH(QString, existingRow);
    Fixture f(TwoYears(method));
    f.P.today = today;
    Driver drv;
    drv.Run([&] { return RunLumpsumDialog(f.s, nullptr); },
            [&](QDialog& d) {
              QCOMPARE(d.windowTitle(), QString("Lumpsum payment"));
              QCOMPARE(Box(d, 1140)->text(), dateRow ? QString::fromStdString(f.DateOf(dateRow)) : QString());
              QCOMPARE(Get<QRadioButton>(d, 1120)->text(), existingRow);
              QVERIFY(LabelText(d, 185).contains(method == 0 ? "'360 day' method" : "'Exact Day' factors method"));
              Click(d, 2);
            });
    QVERIFY(drv.shown);
  }

  void leavingTheAmountBoxReadsIt() {
    Fixture f;
    Driver drv;
    drv.Run([&] { return RunLumpsumDialog(f.s, nullptr); },
            [&](QDialog& d) {
              d.activateWindow();
              // Focus and the Tab key need the dialog to be the active window.
              QVERIFY(QTest::qWaitForWindowActive(&d));
              QLineEdit* amount = Box(d, 1130);
              amount->setFocus();
              QTest::keyClicks(amount, "12x");
              // Leaving the box reads it: "12x" is refused at once, and focus stays in the box.
              QTest::keyClick(amount, Qt::Key_Tab);
              QVERIFY(f.P.LastMessage());
              QCOMPARE(f.P.LastMessage()->text, std::string("12x\r\nis not a valid entry"));
              QCOMPARE(Focused(d), QString("c1130"));
              // A valid amount, typed as a charge, passes without a message.
              const std::size_t messages = f.P.messages.size();
              amount->clear();
              // A minus sign marks a charge; this amount is valid and adds no message.
              QTest::keyClicks(amount, "-50");
              QTest::keyClick(amount, Qt::Key_Tab);
              QCOMPARE(f.P.messages.size(), messages);
              Click(d, 2);
            });
    QVERIFY(drv.shown);
  }

  void seriesDialogRefusesPaymentNumberZeroThenApplies() {
    Fixture f;
    Driver drv;
    const bool changed = drv.Run([&] { return RunSeriesDialog(f.s, nullptr); },
                                 [&](QDialog& d) {
                                   QCOMPARE(d.windowTitle(), QString("Change a series of payments"));
                                   Set(d, 1130, "900");
                                   // Payment number 0 is outside the 1-to-24 range of this
                                   // schedule, as the message states.
                                   Set(d, 1140, "0");
                                   Click(d, 1);
                                   QVERIFY(HasMessage(f.P,
                                                      "The number entered for start payment number cannot be less "
                                                      "than 1 and not more than   24 for",
                                                      "Payment number"));
                                   QVERIFY(d.isVisible());
                                   QCOMPARE(Focused(d), QString("c1140"));
                                   // While the entry is refused, payment 5 still equals payment 1.
                                   QCOMPARE(f.S.sched.Payment[5], f.S.sched.Payment[1]);
                                   Set(d, 1140, "5");
                                   Click(d, 1);
                                 });
    QVERIFY(changed);
    QVERIFY(!drv.stillOpen);
    // The series starts at payment 5: row 4 keeps the original payment, and rows 5 and 6 get 900.
    QCOMPARE(f.S.sched.Payment[4], f.S.sched.Payment[1]);
    QCOMPARE(f.S.sched.Payment[5], 900.0);
    QCOMPARE(f.S.sched.Payment[6], 900.0);
    QVERIFY(f.S.sched.SaveWngMode);
  }

  void rateDialogUnder360DayMethodRefusesADateBetweenPayments() {
    Fixture f;
    const Snapshot before(f.S);
    Driver drv;
    const bool changed =
        drv.Run([&] { return RunRateChangeDialog(f.s, nullptr); },
                [&](QDialog& d) {
                  QCOMPARE(d.windowTitle(), QString("Change in Interest Rate or Interest Rate and Payments"));
                  Set(d, 1130, "7.5");
                  // Under the 360-day method this date lies between two monthly payment dates and
                  // is refused.
                  Set(d, 1140, "04/15/2004");
                  Click(d, 1);
                  QCOMPARE(f.P.LastMessage()->caption, std::string("Invalid Date Entry"));
                  QCOMPARE(Focused(d), QString("c1140"));
                  QVERIFY(d.isVisible());
                });
    QVERIFY(!changed);
    QVERIFY(drv.stillOpen);
    QVERIFY(before.Same(f.S));
  }

  // An entry within the limits whose result is not: the message, the dialog
  // stays open on the amount, and the schedule and its footnotes are as before.
  void lumpsumDialogStaysOpenWhenTheResultPassesTheLimits() {
    Fixture f;
    const Snapshot before(f.S);
    Driver drv;
    const bool changed =
        drv.Run([&] { return RunLumpsumDialog(f.s, nullptr); },
                [&](QDialog& d) {
                  // The amount passes the entry checks, but the resulting schedule would be too
                  // large to show.
                  Set(d, 1130, "-999,999,999,999.00");
                  Set(d, 1140, f.DateOf(6));
                  Set(d, 1180, "a charge");
                  Click(d, 1);
                  QCOMPARE(f.P.LastMessage()->text,
                           std::string("The result is larger than the calculator can show. Please check the values "
                                       "entered."));
                  QCOMPARE(Focused(d), QString("c1130"));
                  QVERIFY(d.isVisible());
                });
    QVERIFY(!changed);
    QVERIFY(drv.stillOpen);
    QVERIFY(before.Same(f.S));
  }

  void rateDialogChangesTheRateFromTheFollowingRow() {
    Fixture f;
    Driver drv;
    const bool changed = drv.Run([&] { return RunRateChangeDialog(f.s, nullptr); },
                                 [&](QDialog& d) {
                                   Set(d, 1130, "7.5");
                                   // A rate entered with row 6's date leaves row 6 at 6% and
                                   // applies 7.5% from row 7 onward.
                                   Set(d, 1140, f.DateOf(6));
                                   Click(d, 1);
                                 });
    QVERIFY(changed);
    QCOMPARE(f.S.sched.Pct_Int[6], 6.0);
    QCOMPARE(f.S.sched.Pct_Int[7], 7.5);
    // Once rows carry different rates, the annual rate reads Variable.
    QCOMPARE(f.S.sched.AnnualRateStr, std::string("Variable"));
  }

  void cancelInEveryDialogChangesNothing_data() {
    QTest::addColumn<int>("which");
    const char* names[] = {"edit window", "lumpsum",          "series",          "rate",          "footnote",
                           "lock rows",   "password request", "remove password", "hidden removal"};
    // The row index chooses the dialog from the case list of the test below.
    for (int i = 0; i < 9; ++i) QTest::newRow(names[i]) << i;
  }
  void cancelInEveryDialogChangesNothing() {
    QFETCH(int, which);
    // The exact-day method lets the date of row 4 be valid in every dialog that takes a date.
    Fixture f(TwoYears(1));
    // Indexes 7 and 8 work on an existing password, so the record is protected first.
    if (which >= 7) Protect(f);
    // The queued Yes lets the hidden removal reach its dialog instead of cancelling at its
    // question.
    f.P.answers = {kAnswerYes};  // the hidden removal's question
    const std::string date = f.DateOf(4);
    using Run = std::function<bool()>;
    using Fill = std::function<void(QDialog&)>;
    const std::vector<std::pair<Run, Fill>> cases = {
        {[&] { return RunEditWindow(f.s, nullptr, 4, SheetColumn::Date); },
         [&](QDialog& d) { Set(d, 1130, "500"), Set(d, 1180, "note"); }},
        {[&] { return RunLumpsumDialog(f.s, nullptr); },
         [&](QDialog& d) { Set(d, 1130, "500"), Set(d, 1140, date), Set(d, 1180, "note"); }},
        {[&] { return RunSeriesDialog(f.s, nullptr); },
         [&](QDialog& d) { Set(d, 1130, "500"), Set(d, 1140, "3"), Set(d, 1180, "note"); }},
        {[&] { return RunRateChangeDialog(f.s, nullptr); },
         [&](QDialog& d) { Set(d, 1130, "9"), Set(d, 1140, date), Set(d, 1180, "note"); }},
        {[&] { return RunAddFootnoteDialog(f.s, nullptr); }, [&](QDialog& d) { Set(d, 1080, "note"); }},
        {[&] { return RunLockRowsDialog(f.s, nullptr); }, [&](QDialog& d) { Set(d, 60, "12"); }},
        {[&] { return RunPasswordRequestDialog(f.s, nullptr); },
         [&](QDialog& d) { Set(d, 25, "Ann Lee"), Set(d, 45, "Smith"); }},
        {[&] { return RunPasswordRemoveChangeRetrieveDialog(f.s, nullptr); }, [&](QDialog& d) { Set(d, 45, "Smith"); }},
        {[&] { return RunHiddenPasswordRemoval(f.s, nullptr); }, [&](QDialog& d) { Set(d, 45, "Smith"); }},
    };
    if (which == 6) f.S.sched.SPwdStr = {"", "", "", "", "K", ""};  // a request needs an unprotected record
    // The snapshot is taken after all setup, so it holds only what each dialog must leave alone.
    const Snapshot start(f.S);
    Driver drv;
    const bool changed = drv.Run(cases[static_cast<std::size_t>(which)].first, [&](QDialog& d) {
      cases[static_cast<std::size_t>(which)].second(d);
      Click(d, 2);
    });
    QVERIFY(drv.shown);
    QVERIFY(!drv.stillOpen);
    QVERIFY(!changed);
    QVERIFY(start.Same(f.S));
    QCOMPARE(f.P.busyPeak, 0);  // no recalculation ran
    // The first four dialogs (edit window, lumpsum, series and rate) mark FillMode as cancelled.
    // Snapshot does not compare FillMode.
    if (which <= 3) QCOMPARE(f.S.sched.FillMode, PendingCalc::Cancelled);
  }

  void lockDialogWithoutPasswordLocksRows() {
    Fixture f;
    Driver drv;
    const bool changed = drv.Run([&] { return RunLockRowsDialog(f.s, nullptr); },
                                 [&](QDialog& d) {
                                   // Without a password, the mask label reads Not Required and the
                                   // password box is disabled.
                                   QCOMPARE(LabelText(d, 31), QString(" Not Required"));
                                   QVERIFY(!Box(d, 30)->isEnabled());
                                   QVERIFY(LabelText(d, 10).startsWith("All rows in the amortization schedule"));
                                   Set(d, 60, "12");
                                   Click(d, 1);
                                 });
    QVERIFY(changed);
    QCOMPARE(f.S.sched.LLR, 12.0);
    // Locking updates the status bar once and turns the undo items off.
    QCOMPARE(f.statusBar, 1);
    QCOMPARE(f.undoItems.back(), false);
    QVERIFY(f.S.sched.SaveWngMode);  // the lock is saved with the schedule
  }

  void lockDialogMasksThePasswordAndRefusesAWrongOne() {
    Fixture f;
    const std::string number = Protect(f);
    std::string wrong = number;
    // The wrong number bumps the first digit, with 9 becoming 1; for example, 4821 becomes 5821.
    wrong[0] = number[0] == '9' ? '1' : static_cast<char>(number[0] + 1);
    Driver drv;
    const bool changed = drv.Run([&] { return RunLockRowsDialog(f.s, nullptr); },
                                 [&](QDialog& d) {
                                   QLineEdit* box = Box(d, 30);
                                   QLabel* mask = Get<QLabel>(d, 31);
                                   QVERIFY(box->isEnabled());
                                   box->setFocus();
                                   QTest::keyClicks(box, QString::fromStdString(wrong));
                                   // Typing shows one asterisk per character in the label next to
                                   // the box, while the box itself displays nothing.
                                   QCOMPARE(mask->text(), QString(" ****"));
                                   QVERIFY(mask->isVisible());
                                   QCOMPARE(box->displayText(), QString());  // the box shows nothing of what was typed
                                   Set(d, 60, "12");
                                   Click(d, 1);
                                   QCOMPARE(f.P.LastMessage()->text, std::string("Incorrect password."));
                                   QCOMPARE(f.P.LastMessage()->icon, int(kIconStop));
                                   // A refused password is cleared, its mask hidden and focus
                                   // returned to the box, and no rows are locked.
                                   QCOMPARE(box->text(), QString());
                                   QVERIFY(!mask->isVisible());
                                   QCOMPARE(Focused(d), QString("c30"));
                                   QCOMPARE(f.S.sched.LLR, 0.0);
                                   QTest::keyClicks(box, QString::fromStdString(number));
                                   Click(d, 1);
                                 });
    QVERIFY(changed);
    QVERIFY(!drv.stillOpen);
    QCOMPARE(f.S.sched.LLR, 12.0);
    // Protect cleared the message that showed the number, so any copy of it found here would have
    // come from the lock dialog.
    for (const auto& m : f.P.messages) QVERIFY(m.text.find(number) == std::string::npos);
  }

  void passwordRequestNeedsEveryEntry() {
    Fixture f;
    Driver drv;
    const bool changed = drv.Run([&] { return RunPasswordRequestDialog(f.s, nullptr); },
                                 [&](QDialog& d) {
                                   // The question box starts with a default question.
                                   QCOMPARE(Box(d, 35)->text(), QString("Mothers maiden name?"));
                                   // " A " trims to a single letter, too short for a name, and
                                   // focus goes to the name box.
                                   Set(d, 25, " A ");
                                   Set(d, 45, "Smith");
                                   Click(d, 1);
                                   QCOMPARE(f.P.LastMessage()->text, std::string("Please enter a longer name"));
                                   QCOMPARE(Focused(d), QString("c25"));
                                   Set(d, 25, "Ann Lee");
                                   // An answer of blanks only is refused, focus goes to the answer
                                   // box, and nothing is protected yet.
                                   Set(d, 45, " ");
                                   Click(d, 1);
                                   QCOMPARE(Focused(d), QString("c45"));
                                   QVERIFY(!PasswordProtected(f.S));
                                   Set(d, 45, "Smith");
                                   Click(d, 1);
                                 });
    QVERIFY(changed);
    QVERIFY(PasswordProtected(f.S));
    QVERIFY(HasMessage(f.P, "Your Password Number is:\r\n\n", "Please remember!"));
    QCOMPARE(f.passwordProtected, std::vector<bool>{true});  // item 1011 grayed, 1012 enabled
  }

  void removeChangeRetrieveChecksTheAnswer() {
    Fixture f;
    const std::string number = Protect(f);
    Driver drv;
    // A wrong answer keeps the dialog open; other capitals and blanks are accepted.
    bool changed = drv.Run([&] { return RunPasswordRemoveChangeRetrieveDialog(f.s, nullptr); },
                           [&](QDialog& d) {
                             // The dialog greets the user by the stored name and shows the stored
                             // question.
                             QCOMPARE(LabelText(d, 10), QString("Hello Ann Lee"));
                             QCOMPARE(LabelText(d, 35), QString("Mothers maiden name?"));
                             Set(d, 45, "Jones");
                             Click(d, 1);
                             QCOMPARE(f.P.LastMessage()->caption, std::string("Error!"));
                             // A wrong answer is cleared from the box, and the dialog stays open
                             // for another try.
                             QCOMPARE(Box(d, 45)->text(), QString());
                             QVERIFY(d.isVisible());
                             // This run ends in retrieval after control 90 is clicked. The second
                             // run, with no option clicked, removes the password.
                             Click(d, 90);
                             Set(d, 45, "  sMiTh ");
                             Click(d, 1);
                           });
    QVERIFY(changed);
    QVERIFY(!drv.stillOpen);
    // Retrieve shows the number the user was given, which still works.
    QCOMPARE(f.P.LastMessage()->text, "Your Password Number is:\r\n\n" + number);
    QCOMPARE(f.P.LastMessage()->caption, std::string("Please remember!"));
    QVERIFY(PasswordMatches(f.S, number));
    QVERIFY(PasswordProtected(f.S));

    changed = drv.Run([&] { return RunPasswordRemoveChangeRetrieveDialog(f.s, nullptr); },
                      [&](QDialog& d) {
                        Set(d, 45, "smith");
                        Click(d, 1);
                      });
    QVERIFY(changed);
    QVERIFY(!PasswordProtected(f.S));
    QCOMPARE(f.P.LastMessage()->caption, std::string("Password removed"));
    QCOMPARE(f.passwordProtected.back(), false);  // item 1011 enabled again, 1012 grayed
    // After removal, the lock dialog again needs no password.
    drv.Run([&] { return RunLockRowsDialog(f.s, nullptr); },
            [&](QDialog& d) {
              QCOMPARE(LabelText(d, 31), QString(" Not Required"));
              Click(d, 2);
            });
    QVERIFY(drv.shown);
  }

  void hiddenRemovalAsksThenNeedsTheAnswer() {
    Fixture f;
    Protect(f);
    Driver drv;
    f.P.answers = {kAnswerNo};
    // Answering No ends the call before any dialog appears; the rejecting action is there only in
    // case one does.
    QVERIFY(!drv.Run([&] { return RunHiddenPasswordRemoval(f.s, nullptr); }, [](QDialog& d) { d.reject(); }));
    QVERIFY(!drv.shown);
    QCOMPARE(f.P.LastMessage()->caption, std::string("Undocumented Feature"));
    QCOMPARE(f.P.LastMessage()->buttons, int(kButtonsYesNo));
    QVERIFY(PasswordProtected(f.S));

    f.P.answers = {kAnswerYes};
    const bool changed = drv.Run([&] { return RunHiddenPasswordRemoval(f.s, nullptr); },
                                 [&](QDialog& d) {
                                   // The hidden removal offers no choice of action: option 80 is
                                   // not shown.
                                   QVERIFY(!Get<QRadioButton>(d, 80)->isVisible());
                                   Set(d, 45, "Brown");
                                   Click(d, 1);
                                   // A wrong answer keeps both the password and the open dialog;
                                   // the answer in capitals then removes the password.
                                   QVERIFY(PasswordProtected(f.S));
                                   QVERIFY(d.isVisible());
                                   Set(d, 45, "SMITH");
                                   Click(d, 1);
                                 });
    QVERIFY(changed);
    QVERIFY(!drv.stillOpen);
    QVERIFY(!PasswordProtected(f.S));
    QCOMPARE(f.passwordProtected.back(), false);
  }

  void addFootnoteChecksTheDateAndSkipsEmptyText() {
    Fixture f;
    f.P.today = DayNumber(2004, 3, 9);
    Driver drv;
    bool changed = drv.Run([&] { return RunAddFootnoteDialog(f.s, nullptr); },
                           [&](QDialog& d) {
                             // The date box starts with today's date.
                             QCOMPARE(Box(d, 1040)->text(), QString("03/09/2004"));
                             // OK with no footnote text adds nothing and returns false.
                             Click(d, 1);  // no text: nothing is added
                           });
    QVERIFY(!changed);
    QVERIFY(FootnoteLines(f.S).empty());

    changed =
        drv.Run([&] { return RunAddFootnoteDialog(f.s, nullptr); },
                [&](QDialog& d) {
                  // An impossible date is refused and the dialog stays open.
                  Set(d, 1040, "02/30/x");
                  Set(d, 1080, "Rate renewed");
                  Click(d, 1);
                  QCOMPARE(f.P.LastMessage()->text, std::string("The date entry is not a valid date, please correct"));
                  QVERIFY(d.isVisible());
                  // The short date "3/9/04" is accepted and stored as 03/09/2004.
                  Set(d, 1040, "3/9/04");
                  Click(d, 1);
                });
    QVERIFY(changed);
    QCOMPARE(FootnoteLines(f.S), std::vector<std::string>{"   1.  03/09/2004    Rate renewed"});
    QCOMPARE(f.footnotePane, 1);
    QVERIFY(f.S.sched.ShowFootnotes);
    QVERIFY(f.S.sched.SaveWngMode);  // footnotes are saved with the schedule
  }

  void deletingASelectedFootnoteRenumbersTheRest() {
    Fixture f;
    // Three footnotes are added directly, all with the same date.
    for (const char* text : {"first", "second", "third"}) UpdateFootnotes(f.s, text, "01/01/2005");
    // Numbers 0 and 4 are outside the three footnotes and select nothing, so the delete item is
    // never enabled.
    QVERIFY(!SelectFootnote(f.s, 0));
    QVERIFY(!SelectFootnote(f.s, 4));
    QVERIFY(f.deleteFootnoteItemStates.empty());
    // Cleared so the check after deletion shows that deleting sets the save warning itself.
    f.S.sched.SaveWngMode = false;
    QVERIFY(SelectFootnote(f.s, 2));
    // Selecting footnote 2 enables the delete item once.
    QCOMPARE(f.deleteFootnoteItemStates, std::vector<bool>{true});
    QCOMPARE(f.P.beeps, 3);
    QVERIFY(DeleteSelectedFootnote(f.s));
    // Deleting footnote 2 renumbers the third as 2 and clears the selection.
    QCOMPARE(FootnoteLines(f.S),
             (std::vector<std::string>{"   1.  01/01/2005    first", "   2.  01/01/2005    third"}));
    QCOMPARE(f.S.sched.FootnoteSelected, 0.0);
    QVERIFY(f.S.sched.SaveWngMode);
    QCOMPARE(f.footnoteList, 4);  // three added, one deleted
    QCOMPARE(f.deleteFootnoteItemStates.back(), false);
    QVERIFY(!DeleteSelectedFootnote(f.s));  // nothing selected any more
  }
};

// Builds the application object that the dialogs need and runs every private slot as a test.
QTEST_MAIN(ScheduleDialogsTest)
#include "ScheduleDialogsTest.moc"

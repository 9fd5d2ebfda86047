/*
 * Drives the schedule window of a fully started program through Qt Test, using menu items chosen
 * by id, cell text committed through the sheet's model, mouse clicks and double clicks on the
 * sheet, and modal dialogs worked from a zero-delay timer. Each test makes its own Program on the
 * scripted platform. The platform is given, in advance, the Yes/No answers and file paths the
 * program will ask for, and it records the messages, dialogs, beeps and window title. Answers and
 * paths must be queued before the command that asks for them. A dialog handler must be queued with
 * QTimer::singleShot before the call that opens the modal dialog, because that call blocks until
 * the dialog closes. Checks then read the window, the menu actions and the shared state in app->S.
 */
#include <QtTest>

#include <sys/stat.h>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>

#include <fstream>
#include <functional>
#include <memory>

#include "calc/CalculatorWindow.h"
#include "core/Codes.h"
#include "core/ids/MenuItems.h"
#include "platform/Dates.h"
#include "platform/ScriptedPlatform.h"
#include "program/ProgramWindows.h"
#include "schedule/Edits.h"
#include "schedule/Locking.h"
#include "schedule/ScheduleWindow.h"
#include "schedule/SheetLayout.h"
#include "shell/GuiStartup.h"
#include "shell/Menus.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/TempDir.h"

using namespace kv;

namespace {

// Visible top-level menu captions, in menu-bar order, expected while the schedule window is
// current; the next list is the same for the calculator. BarCaptions compares order as well as
// content.
const QStringList kScheduleBar{"&File", "&Edit", "E&xport", "&Options", "&Charts", "&Report", "&Help"};
const QStringList kCalculatorBar{"&File", "&Edit", "&Options", "Freq. Of &Pmt", "Calc. &Mode", "Countr&y", "&Help"};

// A started program on the scripted platform, in a main window of 800 x 600.
struct Program : test::ProgramFixture {
  // A non-empty path starts the program with that data file open, which
  // dataFilesOpenFromTheCalculatorAndTheCommandLine relies on to land directly on the schedule.
  explicit Program(const std::string& dataFile = "") : ProgramFixture("en_US", WithDataFile(dataFile)) {}
  static StartOptions WithDataFile(const std::string& dataFile) {
    StartOptions o;
    o.dataFile = dataFile;
    return o;
  }

  // Only visible actions count, so captions belonging to the window that is not current stay out
  // of the comparison.
  QStringList BarCaptions() const {
    QStringList out;
    for (QAction* a : main.menuBar()->actions())
      if (a->isVisible()) out << a->text();
    return out;
  }
  ScheduleWindow* W() const { return app->schedule; }
  QTableView* Sheet() const { return W()->Sheet(); }
  QString Label(int id) const {
    auto* l = W()->findChild<QLabel*>(QString("c%1").arg(id));
    return l ? l->text() : QString("<none>");
  }
  QAction* Item(const char* popup, int id) const { return app->menus->Action(popup, id); }
  // Types into a cell as the sheet's editor does when it commits.
  void TypeInto(long row, SheetColumn c, const QString& text) {
    // Engine rows are 1-based and model rows 0-based, so row 5 goes to model row 4. The column
    // goes through ColumnOf because the Days column exists only under the exact day count, which
    // shifts every later column by one.
    W()->Model()->setData(W()->Model()->index(int(row - 1), W()->Model()->ColumnOf(c)), text, Qt::EditRole);
  }
  void SelectRows(int first, int last) {
    QAbstractItemModel* m = Sheet()->model();
    // Selects whole rows first..last (1-based) across every column, and ClearAndSelect drops any
    // earlier selection.
    Sheet()->selectionModel()->select(QItemSelection(m->index(first - 1, 0), m->index(last - 1, m->columnCount() - 1)),
                                      QItemSelectionModel::ClearAndSelect);
  }
  // These return references into the state vectors, indexed by the engine row number itself.
  // Writing through them changes the data without passing through the window, which the deletion
  // cases use for their setup.
  double& Pay(long row) { return app->S.sched.Payment[static_cast<std::size_t>(row)]; }
  double& Rate(long row) { return app->S.sched.Pct_Int[static_cast<std::size_t>(row)]; }
  long Rows() const { return static_cast<long>(app->S.sched.LastN); }
  // Returns an empty caption when nothing has been shown yet, so a comparison fails instead of
  // reading past an empty vector.
  std::string LastCaption() const { return P.messages.empty() ? "" : P.messages.back().caption; }
};

}  // namespace

// Each private slot is one test case, and each builds its own Program so that no schedule, file
// name or answer queue carries over.
class ScheduleWindowTest : public QObject {
  Q_OBJECT
 private slots:
  // The calculator gets 100000, 6 and 25. With monthly payments and 25 taken as years, the
  // schedule has 25 × 12 = 300 rows, which the check on Rows allows for.
  void amortSchedLeadsToTheScheduleAndF5LeadsBack() {
    Program p;
    p.app->calculator->findChild<QLineEdit*>("c130")->setText("100000");
    p.app->calculator->findChild<QLineEdit*>("c140")->setText("6");
    p.app->calculator->findChild<QLineEdit*>("c160")->setText("25");
    QTest::mouseClick(p.app->calculator->findChild<QPushButton*>("c1"), Qt::LeftButton);
    // Queued before the click on c260, because that click opens a modal dialog and does not return
    // until it closes. The lambda runs inside the dialog's event loop and presses its c1 button.
    QTimer::singleShot(0, [] {
      QWidget* dlg = QApplication::activeModalWidget();
      QVERIFY(dlg);
      dlg->findChild<QPushButton*>("c1")->click();
    });
    QTest::mouseClick(p.app->calculator->findChild<QPushButton*>("c260"), Qt::LeftButton);
    QCOMPARE(p.main.Current(), static_cast<QWidget*>(p.W()));
    QCOMPARE(p.BarCaptions(), kScheduleBar);
    QCOMPARE(p.Sheet()->model()->rowCount(), int(p.Rows()));
    QVERIFY(p.Rows() >= 300);
    QCOMPARE(p.Label(40), QString("Loan / Mortgage with Monthly Payments"));
    QCOMPARE(p.Label(80).trimmed(), QString("$100,000.00"));
    QVERIFY(p.Item("ScheduleFileMenu", 704)->isEnabled());
    QCOMPARE(p.main.statusBar()->currentMessage(),
             QString("Date, Pct.Int and Payment cells can be edited. Double click a cell for multiple changes."));

    // F5 asks to save the new schedule; No returns to an empty calculator result.
    p.P.answers = {kAnswerNo};
    // F5 is sent only once the main window is active, because window-level shortcuts are delivered
    // only to the active window.
    p.main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p.main));
    QTest::keyClick(p.Sheet(), Qt::Key_F5);
    QCOMPARE(p.LastCaption(), std::string("Please Note"));
    QCOMPARE(p.main.Current(), static_cast<QWidget*>(p.app->calculator));
    QCOMPARE(p.BarCaptions(), kCalculatorBar);
    QCOMPARE(p.app->calculator->findChild<QLabel*>("c290")->text(), QString(""));
    // Rows back at 1 and an empty label 100 show the schedule was cleared, not just hidden. The
    // disabled item 704 agrees with that.
    QCOMPARE(p.Rows(), 1L);
    QCOMPARE(p.Label(100), QString(""));
    QCOMPARE(p.P.windowTitle, std::string("Korvell Plus"));
    QVERIFY(!p.Item("ScheduleFileMenu", 704)->isEnabled());
  }

  // A schedule whose balance would grow past the largest amount is not built:
  // the message, and the calculator as after Cancel.
  void scheduleBeyondTheLimitsReturnsToTheCalculator() {
    Program p;
    p.Choose("CalcModeMenuKVP", kItemModeBalance);  // the remaining balance, with no payment
    p.app->calculator->findChild<QLineEdit*>("c130")->setText("100000000000");
    p.app->calculator->findChild<QLineEdit*>("c140")->setText("100");
    p.app->calculator->findChild<QLineEdit*>("c150")->setText("0");
    p.app->calculator->findChild<QLineEdit*>("c160")->setText("1");
    QTest::mouseClick(p.app->calculator->findChild<QPushButton*>("c1"), Qt::LeftButton);
    // Works the set-up dialog before OK: the c90 option, then 50 in its c140 field.
    QTimer::singleShot(0, [] {
      QWidget* dlg = QApplication::activeModalWidget();
      QVERIFY(dlg);
      dlg->findChild<QAbstractButton*>("c90")->click();  // for a term of
      dlg->findChild<QLineEdit*>("c140")->setText("50");
      dlg->findChild<QPushButton*>("c1")->click();
    });
    QTest::mouseClick(p.app->calculator->findChild<QPushButton*>("c260"), Qt::LeftButton);
    // The build is refused. The checks below show the same state as a cancelled build: the
    // calculator is current, one row remains, and SaveWngMode is unset.
    QCOMPARE(p.P.messages.back().text,
             std::string("The result is larger than the calculator can show. Please check the values entered."));
    QCOMPARE(p.main.Current(), static_cast<QWidget*>(p.app->calculator));
    QCOMPARE(p.BarCaptions(), kCalculatorBar);
    QCOMPARE(p.Rows(), 1L);
    QVERIFY(!p.app->S.sched.SaveWngMode);
  }

  void fontAndWidthChoicesRebindTheColumns() {
    Program p;
    p.Build(DayCount::ExactActual);
    p.Choose("ScheduleFontMenu", kItemSchedFontLargest);   // Largest
    p.Choose("ScheduleWidthMenu", kItemSchedWidthWidest);  // Widest
    QCOMPARE(p.Sheet()->model()->columnCount(), 9);
    // The point size is 12 scaled by display.FSM, the same way the window sets the sheet font.
    QCOMPARE(p.Sheet()->font().pointSizeF(), 12 / p.app->S.display.FSM);
    // Each column's width is a character count times the width of '0' in the sheet font, plus 6
    // pixels. For example, with an 8-pixel '0', column 0 gets 11 × 8 + 6 = 94.
    const int perChar = QFontMetrics(p.Sheet()->font()).horizontalAdvance('0');
    const int widths[] = {11, 5, 7, 16, 15, 16, 17, 17, 24};
    for (int c = 0; c < 9; ++c) QCOMPARE(p.Sheet()->columnWidth(c), widths[c] * perChar + 6);
    QCOMPARE(p.Sheet()->model()->headerData(1, Qt::Horizontal).toString(), QString("Days"));
    QVERIFY(p.Item("ScheduleFontMenu", 1021)->isChecked());
    QVERIFY(p.Item("ScheduleWidthMenu", 1030)->isChecked());
    QVERIFY(!p.Item("ScheduleWidthMenu", 1031)->isChecked());

    // The 360-day method has no Days column.
    p.Build(DayCount::Days360);
    // Under the 360-day method there are eight columns, and Pct.Int moves into column 1. The first
    // row's rate shows three decimals, so Build uses 6 percent.
    QCOMPARE(p.Sheet()->model()->columnCount(), 8);
    QCOMPARE(p.Sheet()->model()->headerData(1, Qt::Horizontal).toString(), QString("Pct.Int"));
    QCOMPARE(p.Sheet()->model()->data(p.Sheet()->model()->index(0, 1)).toString(), QString("6.000"));
  }

  void cellEditsFollowTheEngineRules() {
    Program p;
    p.Build(DayCount::Days360);
    auto& sc = p.app->S.sched;
    // Setting LLR directly locks rows 1 to 4 without the lock dialog, as the message checked below
    // confirms.
    sc.LLR = 4;
    // A rate typed into row 5 below four locked rows changes only row 5.
    p.TypeInto(5, SheetColumn::Pct_Int, "7");
    QCOMPARE(p.Rate(5), 7.0);
    QCOMPARE(p.Rate(4), 6.0);
    QCOMPARE(p.Rate(6), 6.0);
    // A rate edit marks the schedule as variable-rate and changes labels 100 and 60. Item 904
    // becomes enabled after an edit and goes disabled again after undo, a discarding open, or
    // locking.
    QVERIFY(sc.IntChanged);
    QCOMPARE(p.Label(100), QString("Variable"));
    QCOMPARE(p.Label(60), QString("Mortgage based on Monthly compounding"));
    QVERIFY(p.Item("ScheduleEditMenu", 904)->isEnabled());

    // A payment typed into a locked row comes back with the message.
    const double pay2 = p.Pay(2);
    p.TypeInto(2, SheetColumn::Payment, "10");
    QCOMPARE(p.LastCaption(), std::string("Locked Row"));
    QCOMPARE(p.P.LastMessage()->text, std::string("Rows 1 to 4 are locked and cannot be edited."));
    QCOMPARE(p.Pay(2), pay2);

    // A balance typed in is replaced by the recalculated one.
    const QModelIndex bal = p.W()->Model()->index(9, p.W()->Model()->ColumnOf(SheetColumn::Balance));
    const QString shown = bal.data().toString();
    p.TypeInto(10, SheetColumn::Balance, "1");
    QCOMPARE(bal.data().toString(), shown);

    // Dates cannot be typed under the 360-day method.
    p.TypeInto(8, SheetColumn::Date, "03/15/2005");
    QCOMPARE(p.LastCaption(), std::string("Use 'Exact Day' mode for editing dates"));
    // DateVal for row 8 keeps its built date, 2004-09-01, because the typed date is refused.
    QCOMPARE(sc.DateVal[8], double(DayNumber(2004, 9, 1)));

    // A payment that is no number keeps the cell as it was.
    const double pay7 = p.Pay(7);
    // The message count is recorded first, so only messages caused by this edit are counted.
    const std::size_t before = p.P.messages.size();
    p.TypeInto(7, SheetColumn::Payment, "abc");
    QCOMPARE(p.Pay(7), pay7);
    QVERIFY(p.P.messages.size() > before);
  }

  void deletingSelectedRowsKeepsValuableData() {
    Program p;
    p.Build(DayCount::ExactActual, 2);
    const long rows = p.Rows();
    // Each case sets the payment in the selected rows (only up to row 4), sets the rate of rows 5
    // onward, deletes the selection, and then expects either a first message with a given caption
    // and text start or no message, plus a row count.
    struct Case {
      const char* name;
      int first, last;
      double payment, nextRate;
      std::string caption, textStart;
      long rowsAfter;
    };
    // The cases put the deletion limit between payments of 0.04 and 0.05 in the selected rows. A
    // rate that differs from row 5 onward blocks deleting row 4. Only the 0.04 case removes its
    // two rows, leaving rows - 2.
    const Case cases[] = {
        {"every row", 1, int(rows), 0, 6, "Reminder", "You cannot delete all rows.", rows},
        {"payment 0.05", 3, 4, 0.05, 6, "For protection of valuable data", "You can only delete rows", rows},
        {"rate change", 3, 4, 0, 7, "For protection of valuable data", "You cannot delete row 4,", rows},
        {"payment 0.04", 3, 4, 0.04, 6, "", "", rows - 2},
    };
    for (const Case& c : cases) {
      // A fresh program per case, so one case's deletion never changes what the next one starts
      // from.
      Program q;
      q.Build(DayCount::ExactActual, 2);
      // min(c.last, 4) means that for "every row" only rows 1 to 4 get the payment, not the whole
      // schedule.
      for (int r = c.first; r <= std::min(c.last, 4); ++r) q.Pay(r) = c.payment;
      for (long r = 5; r <= q.Rows(); ++r) q.Rate(r) = c.nextRate;
      q.SelectRows(c.first, c.last);
      const std::size_t before = q.P.messages.size();
      q.Choose("ScheduleEditMenu", kItemDeleteRows);
      if (c.caption.empty()) {
        QCOMPARE(q.P.messages.size(), before);
      } else {
        QVERIFY2(q.P.messages.size() > before, c.name);
        QCOMPARE(q.P.messages[before].caption, c.caption);
        // rfind(prefix, 0) == 0 is a starts-with test. On failure, the full message text is
        // printed.
        QVERIFY2(q.P.messages[before].text.rfind(c.textStart, 0) == 0, q.P.messages[before].text.c_str());
      }
      QCOMPARE(q.Rows(), c.rowsAfter);
      QCOMPARE(q.Sheet()->model()->rowCount(), int(c.rowsAfter));
    }
  }

  void footnotesAreSelectedByClickAndDeletedWithRenumbering() {
    Program p;
    p.Build(DayCount::ExactActual);
    // Three footnotes, all dated 02/01/2004, are added through the window's session without any
    // dialog.
    for (const char* t : {"first", "second", "third"}) UpdateFootnotes(p.W()->Session(), t, "02/01/2004");
    auto* list = p.W()->findChild<QListWidget*>("c230");
    QCOMPARE(list->count(), 3);
    QVERIFY(list->isVisibleTo(p.W()));
    QVERIFY(!p.Item("ScheduleEditMenu", 1005)->isEnabled());
    // The capital F comes only with the first click or deletion.
    QCOMPARE(p.Item("ScheduleEditMenu", 1005)->text(), QString("&Delete footnote"));
    // Clicking the second list item beeps once and sets FootnoteSelected to 2, which is 1-based.
    const int beeps = p.P.beeps;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QCOMPARE(p.P.beeps, beeps + 1);
    QCOMPARE(p.app->S.sched.FootnoteSelected, 2.0);
    QVERIFY(p.Item("ScheduleEditMenu", 1005)->isEnabled());
    p.Choose("ScheduleEditMenu", kItemDeleteFootnote);
    QCOMPARE(list->count(), 2);
    // After footnote 2 is deleted, "third" is renumbered to 2. The line format is three spaces,
    // the number and a period, two spaces, the date, four spaces, then the text.
    QCOMPARE(list->item(0)->text(), QString("   1.  02/01/2004    first"));
    QCOMPARE(list->item(1)->text(), QString("   2.  02/01/2004    third"));
    QVERIFY(!p.Item("ScheduleEditMenu", 1005)->isEnabled());
    QCOMPARE(p.Item("ScheduleEditMenu", 1005)->text(), QString("&Delete Footnote"));

    // Item 1001 hides and shows the pane.
    p.Choose("ScheduleOptionsMenu", kItemShowFootnotes);
    QVERIFY(!list->isVisibleTo(p.W()));
    QCOMPARE(p.Item("ScheduleOptionsMenu", 1001)->text(), QString("Show &Footnotes\tF9"));
    p.Choose("ScheduleOptionsMenu", kItemShowFootnotes);
    QVERIFY(list->isVisibleTo(p.W()));
    QCOMPARE(p.Item("ScheduleOptionsMenu", 1001)->text(), QString("Hide &Footnotes\tF9"));
  }

  void saveChangeAndOpenAgainAnsweringNo() {
    Program p;
    p.Build(DayCount::ExactActual);
    const std::string file = p.dir.File("loan.kvp");
    // dialogPaths supplies the path that the next file dialog returns.
    p.P.dialogPaths = {file};
    p.Choose("ScheduleFileMenu", kItemSchedSave);
    // The title gains the file name, followed by five spaces, before the program name.
    QCOMPARE(p.P.windowTitle, std::string("loan.kvp     Korvell Plus"));
    QCOMPARE(p.P.dialogs.back().caption, std::string("Save Korvell Plus Data File As"));
    const double pay3 = p.Pay(3);
    const QModelIndex cell3 = p.W()->Model()->index(2, p.W()->Model()->ColumnOf(SheetColumn::Payment));
    const QString shown3 = cell3.data().toString();
    p.TypeInto(3, SheetColumn::Payment, "2000");
    QCOMPARE(p.Pay(3), 2000.0);
    QVERIFY(p.Item("ScheduleEditMenu", 904)->isEnabled());
    // Answering No to the save question and reopening the saved file discards the typed 2000.
    // Payment, shown cell, item 904 and SaveWngMode all return to their saved state.
    p.P.answers = {kAnswerNo};
    p.P.dialogPaths = {file};
    p.Choose("ScheduleFileMenu", kItemSchedOpen);
    QCOMPARE(p.P.messages.back().text, std::string("Save the present Amortization Schedule?"));
    QCOMPARE(p.Pay(3), pay3);
    QCOMPARE(cell3.data().toString(), shown3);
    QVERIFY(!p.Item("ScheduleEditMenu", 904)->isEnabled());
    QVERIFY(!p.app->S.sched.SaveWngMode);

    // A damaged file from the menu leaves the schedule shown as it was.
    const std::string bad = p.dir.File("bad.kvp");
    test::WriteFileText(bad, "just some text");
    p.P.dialogPaths = {bad};
    // A snapshot of all rows is compared with == after the failed open, so any change to the shown
    // schedule would fail.
    const ScheduleRows rows = p.app->S.sched.Rows();
    p.Choose("ScheduleFileMenu", kItemSchedOpen);
    QCOMPARE(p.LastCaption(), std::string("Invalid File"));
    QVERIFY(p.app->S.sched.Rows() == rows);
    QCOMPARE(p.P.windowTitle, std::string("loan.kvp     Korvell Plus"));
    // FileName1 still names the last good file, not the damaged one.
    QCOMPARE(p.app->S.sched.FileName1, file);
  }

  // Files without write permission are kept, also for root: saving or
  // exporting onto one says so and names it.
  void readOnlyFilesAreKept() {
    Program p;
    p.Build(DayCount::ExactActual);
    const std::string kvp = p.dir.File("kept.kvp"), csv = p.dir.File("kept.csv");
    for (const std::string& file : {kvp, csv}) {
      test::WriteFileText(file, "keep me");
      // chmod success is asserted so the test never runs against a file that is still writable.
      QCOMPARE(chmod(file.c_str(), 0444), 0);
    }
    const std::string title = p.P.windowTitle;
    p.P.dialogPaths = {kvp};
    p.Choose("ScheduleFileMenu", kItemSchedSave);
    QCOMPARE(p.LastCaption(), std::string("Error"));
    QVERIFY(p.P.messages.back().text.find(kvp + " is read-only") != std::string::npos);
    // Nothing was saved, so SaveWngMode stays set and the title does not gain the file name.
    QVERIFY(p.app->S.sched.SaveWngMode);
    QCOMPARE(p.P.windowTitle, title);
    p.P.dialogPaths = {csv};
    p.Choose("ScheduleExportMenu", kItemExportCsv);
    QVERIFY(p.P.messages.back().text.find(csv + " is read-only") != std::string::npos);
    // Both refused files still hold their original text.
    for (const std::string& file : {kvp, csv}) QCOMPARE(test::ReadFileText(file), std::string("keep me"));
  }

  void dataFilesOpenFromTheCalculatorAndTheCommandLine() {
    std::string file;
    // The TempDir outlives the inner scope, so the saved file survives the first Program and can
    // start the second one.
    test::TempDir keep;
    {
      Program p;
      p.Build(DayCount::ExactActual, 5, PayFreq::Weekly);
      file = keep.File("weekly.kvp");
      p.P.dialogPaths = {file};
      p.Choose("ScheduleFileMenu", kItemSchedSaveAs);
      QVERIFY(std::ifstream(file).good());
    }
    Program p(file);
    QCOMPARE(p.main.Current(), static_cast<QWidget*>(p.W()));
    QCOMPARE(p.BarCaptions(), kScheduleBar);
    QCOMPARE(p.P.windowTitle, std::string("weekly.kvp     Korvell Plus"));
    QCOMPARE(p.Label(40), QString("Loan / Mortgage with Weekly Payments"));
    QCOMPARE(p.Sheet()->model()->rowCount(), int(p.Rows()));
    // The calculator's own frequency comes back on the return.
    QCOMPARE(p.app->S.settings.FreqOfPmt, PayFreq::Weekly);
    QCOMPARE(p.app->S.settings.SelectedFreqOfPmt, PayFreq::Monthly);
    p.Choose("ScheduleFileMenu", kItemReturnToCalculator);
    QCOMPARE(p.app->S.settings.FreqOfPmt, PayFreq::Monthly);

    // The calculator's File > Open: a bad file is refused where it is.
    const std::string bad = keep.File("bad.kvp");
    test::WriteFileText(bad, "KV nonsense");
    p.P.dialogPaths = {bad};
    p.Choose("CalculatorFileMenu", kItemCalcOpen);
    QCOMPARE(p.LastCaption(), std::string("Invalid File"));
    // The exact text is compared, including its leading space.
    QCOMPARE(p.P.messages.back().text,
             std::string(" The selected file is either corrupted or not an KV-Plus data file"));
    QCOMPARE(p.main.Current(), static_cast<QWidget*>(p.app->calculator));
    p.P.dialogPaths = {file};
    p.Choose("CalculatorFileMenu", kItemCalcOpen);
    QCOMPARE(p.main.Current(), static_cast<QWidget*>(p.W()));
    QCOMPARE(p.BarCaptions(), kScheduleBar);
    // A schedule just opened from a file has no edits, so item 904 stays disabled.
    QVERIFY(!p.Item("ScheduleEditMenu", 904)->isEnabled());
  }

  void commandsOfOtherWindowsGoThroughTheTable() {
    Program p;
    p.Build(DayCount::ExactActual);
    // The started program plugs in every command: none of the items does nothing.
    const ScheduleCommands& cmd = p.W()->Commands();
    const std::pair<const char*, bool> plugged[] = {
        {"editCell", bool(cmd.editCell)},
        {"lumpsum", bool(cmd.lumpsum)},
        {"paymentSeries", bool(cmd.paymentSeries)},
        {"rateChange", bool(cmd.rateChange)},
        {"addFootnote", bool(cmd.addFootnote)},
        {"lockRows", bool(cmd.lockRows)},
        {"createPassword", bool(cmd.createPassword)},
        {"removeChangeRetrievePassword", bool(cmd.removeChangeRetrievePassword)},
        {"undocumentedPasswordRemoval", bool(cmd.undocumentedPasswordRemoval)},
        {"mortgageeInfo", bool(cmd.mortgageeInfo)},
        {"headerSetup", bool(cmd.headerSetup)},
        {"printSchedule", bool(cmd.printSchedule)},
        {"copySchedule", bool(cmd.copySchedule)},
        {"yearEndReport", bool(cmd.yearEndReport)},
        {"summaryOfTerm", bool(cmd.summaryOfTerm)},
        {"summaryOfRows", bool(cmd.summaryOfRows)},
        {"chart", bool(cmd.chart)},
        {"exportTo", bool(cmd.exportTo)}};
    for (const auto& [name, set] : plugged) QVERIFY2(set, name);

    // A plugged-in lumpsum dialog leaves FillMode RowsChanged; the window recalculates.
    const long rows = p.Rows();
    // The lumpsum slot is replaced by a direct LumpsumPaymentProc call, so no dialog opens. One
    // lump sum adds one row, and FillMode back at None shows that the window ran the pending
    // calculation.
    p.W()->Commands().lumpsum = [&p] { LumpsumPaymentProc(p.W()->Session(), 0, {"1000", "04/16/2004", false, ""}); };
    p.Choose("ScheduleEditMenu", kItemLumpsum);
    QCOMPARE(p.Rows(), rows + 1);
    QCOMPARE(p.Sheet()->model()->rowCount(), int(rows + 1));
    QCOMPARE(p.app->S.sched.FillMode, PendingCalc::None);

    // A double click opens the edit window for that cell.
    long row = 0;
    SheetColumn col = SheetColumn::Date;
    // The editCell slot is replaced so the test can capture the row and column it receives.
    p.W()->Commands().editCell = [&](long r, SheetColumn c) { row = r, col = c; };
    // Model cell (6, 3) is engine row 7. Under the exact day count the columns run Date, Days,
    // Pct.Int, Payment, so column 3 is Payment.
    const QModelIndex cell = p.Sheet()->model()->index(6, 3);
    p.Sheet()->scrollTo(cell);
    const QPoint at = p.Sheet()->visualRect(cell).center();
    // A single click comes before the double click, so the events match what a user produces.
    QTest::mouseClick(p.Sheet()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(p.Sheet()->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(row, 7L);
    QCOMPARE(int(col), int(SheetColumn::Payment));

    // Undo from the menu returns to the schedule as built.
    p.Choose("ScheduleEditMenu", kItemUndoEdits);
    QCOMPARE(p.Rows(), rows);
    QVERIFY(!p.Item("ScheduleEditMenu", 904)->isEnabled());
  }

  void passwordItemsFollowTheRecord() {
    Program p;
    p.Build(DayCount::ExactActual);
    // Setting this SPwdStr entry makes any Options choice disable item 1011 and enable item 1012.
    // The replaced removal below, which leaves a different entry at that index, flips them back.
    p.app->S.sched.SPwdStr[4] = "V";
    p.Choose("ScheduleOptionsMenu", kItemShowFootnotes);  // any Options item refreshes the two items
    QVERIFY(!p.Item("ScheduleOptionsMenu", 1011)->isEnabled());
    QVERIFY(p.Item("ScheduleOptionsMenu", 1012)->isEnabled());
    p.W()->Commands().undocumentedPasswordRemoval = [&p] { p.app->S.sched.SPwdStr = {"", "", "", "", "K", ""}; };
    p.Choose("ScheduleOptionsMenu", kItemRemovePasswordKey);
    QVERIFY(p.Item("ScheduleOptionsMenu", 1011)->isEnabled());
    QVERIFY(!p.Item("ScheduleOptionsMenu", 1012)->isEnabled());
  }

  void menusAndDoubleClicksOpenTheDialogs() {
    Program p;
    p.Build(DayCount::ExactActual);
    // Works the modal dialog that the next command opens.
    QString title;
    // Queues, on a zero timer, a look at the active modal widget. If it is a QDialog, its title is
    // kept and act runs on it. Anything still open is then rejected, so a test never stalls on an
    // unanswered dialog. Call this before the command that opens the dialog.
    auto onDialog = [&title](std::function<void(QDialog&)> act) {
      QTimer::singleShot(0, [act, &title] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        title = d->windowTitle();
        act(*d);
        if (d->isVisible()) d->reject();
      });
    };
    // Both helpers find dialog children by "c" plus the id, as Label does.
    auto set = [](QDialog& d, int id, const char* text) {
      d.findChild<QLineEdit*>(QString("c%1").arg(id))->setText(text);
    };
    auto click = [](QDialog& d, int id) { d.findChild<QAbstractButton*>(QString("c%1").arg(id))->click(); };

    const long rows = p.Rows();
    onDialog([&](QDialog& d) {
      set(d, 1130, "1000");
      set(d, 1140, "04/16/2004");
      click(d, 1);
    });
    p.Choose("ScheduleEditMenu", kItemLumpsum);
    QCOMPARE(title, QString("Lumpsum payment"));
    QCOMPARE(p.Sheet()->model()->rowCount(), int(rows + 1));
    QVERIFY(p.Item("ScheduleEditMenu", 904)->isEnabled());

    bool rateOption = false;
    // A double click on a Pct.Int cell opens the editing dialog with its c1030 option already
    // checked.
    onDialog([&](QDialog& d) { rateOption = d.findChild<QRadioButton*>("c1030")->isChecked(); });
    const QModelIndex cell = p.Sheet()->model()->index(6, p.W()->Model()->ColumnOf(SheetColumn::Pct_Int));
    p.Sheet()->scrollTo(cell);
    const QPoint at = p.Sheet()->visualRect(cell).center();
    QTest::mouseClick(p.Sheet()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(p.Sheet()->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(title, QString("Amortization Schedule Editing"));
    QVERIFY(rateOption);

    // The lock dialog with 3 sets LLR to 3, reports the lock in the status bar, and leaves item
    // 904 disabled.
    onDialog([&](QDialog& d) {
      set(d, 60, "3");
      click(d, 1);
    });
    p.Choose("ScheduleOptionsMenu", kItemLockRows);
    QCOMPARE(p.app->S.sched.LLR, 3.0);
    QVERIFY(p.main.statusBar()->currentMessage().startsWith("Rows 1 to 3 are locked."));
    QVERIFY(!p.Item("ScheduleEditMenu", 904)->isEnabled());

    // Creating a password from the two fields makes the record protected and swaps which of items
    // 1011 and 1012 is enabled.
    onDialog([&](QDialog& d) {
      set(d, 25, "Ann Lee");
      set(d, 45, "Smith");
      click(d, 1);
    });
    p.Choose("ScheduleOptionsMenu", kItemCreatePassword);
    QCOMPARE(title, QString("Password request"));
    QVERIFY(PasswordProtected(p.app->S));
    QVERIFY(!p.Item("ScheduleOptionsMenu", 1011)->isEnabled());
    QVERIFY(p.Item("ScheduleOptionsMenu", 1012)->isEnabled());

    p.P.answers = {kAnswerYes};
    // Entering the c45 text in lower case, with Yes queued for the question asked, removes the
    // protection and swaps the two items back.
    onDialog([&](QDialog& d) {
      set(d, 45, "smith");
      click(d, 1);
    });
    p.Choose("ScheduleOptionsMenu", kItemRemovePasswordKey);
    QVERIFY(!PasswordProtected(p.app->S));
    QVERIFY(p.Item("ScheduleOptionsMenu", 1011)->isEnabled());
    QVERIFY(!p.Item("ScheduleOptionsMenu", 1012)->isEnabled());

    // Adding a footnote through its dialog fills the list with one numbered line and shows the
    // pane.
    onDialog([&](QDialog& d) {
      set(d, 1040, "02/01/2004");
      set(d, 1080, "Paid early");
      click(d, 1);
    });
    p.Choose("ScheduleEditMenu", kItemAddFootnote);
    QCOMPARE(title, QString("Add Footnote"));
    auto* list = p.W()->findChild<QListWidget*>("c230");
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), QString("   1.  02/01/2004    Paid early"));
    QVERIFY(list->isVisible());
  }

  void exitOffersToSaveTheSchedule() {
    Program p;
    p.Build(DayCount::ExactActual);
    const std::string file = p.dir.File("exit.kvp");
    // Yes to the save question, together with a path, makes Exit write the file before the program
    // ends.
    p.P.answers = {kAnswerYes};
    p.P.dialogPaths = {file};
    p.Choose("ScheduleFileMenu", kItemSchedExit);
    QVERIFY(p.app->Ended());
    QVERIFY(std::ifstream(file).good());
  }

  void returnWithACancelledSaveStaysOnTheSchedule() {
    Program p;
    p.Build(DayCount::ExactActual);
    const long rows = p.Rows();
    p.P.answers = {kAnswerYes};
    // An empty path from the save dialog cancels the save, so the return is abandoned and the
    // schedule stays as built.
    p.P.dialogPaths = {""};
    p.Choose("ScheduleFileMenu", kItemReturnToCalculator);
    QCOMPARE(p.main.Current(), static_cast<QWidget*>(p.W()));
    QCOMPARE(p.BarCaptions(), kScheduleBar);
    QCOMPARE(p.Rows(), rows);
    QCOMPARE(p.Label(80).trimmed(), QString("$100,000.00"));
  }
};

// QTEST_MAIN creates the application and runs each private slot. The moc include is needed because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(ScheduleWindowTest)
#include "ScheduleWindowTest.moc"

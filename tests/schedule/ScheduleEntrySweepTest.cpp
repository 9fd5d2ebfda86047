// The schedule sheet's cells and every entry box of the edit window and the
// schedule's dialogs fed every entry of the table of bad entries.

#include <QtTest>

#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <functional>
#include <map>
#include <memory>

#include "platform/Dates.h"
#include "platform/ScriptedPlatform.h"
#include "program/ProgramWindows.h"
#include "core/ids/ScheduleControls.h"
#include "schedule/DialogKit.h"
#include "schedule/Edits.h"
#include "schedule/Locking.h"
#include "schedule/ScheduleDialogs.h"
#include "schedule/ScheduleWindow.h"
#include "schedule/SheetLayout.h"
#include "shell/GuiStartup.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/SweepChecks.h"
#include "tests/support/TempDir.h"

using namespace kv;
using namespace kv::test;

namespace {

// A started program showing a ten-year monthly schedule of 100,000 at 6 %
// from 1 January 2004 under the exact-day method, so that dates can be edited.
struct Program : ProgramFixture {
  explicit Program(const std::string& locale) : ProgramFixture(locale) { Build(DayCount::ExactActual); }
  ScheduleWindow& W() const { return *app->schedule; }
};

// One program per locale; the schedule a case changed is put back.
using Programs = ProgramsByLocale<Program>;

// What one case saw.
struct Observed {
  std::size_t from = 0;
  bool shown = false;      // the dialog came up
  bool stillOpen = false;  // OK left it open
  KvState before;
};

// Checks common to every case.
void CheckOutcome(Program& p, const BadEntry& e, bool refused, const Observed& o, const QByteArray& where,
                  bool refusalKeepsDialog) {
  if (refused) {
    QVERIFY2(MessageShown(p.P, o.from), where + ": no message");
    if (refusalKeepsDialog) QVERIFY2(o.stillOpen, where + ": dialog closed");
    const std::string diff = StateDifference(o.before, p.app->S, true);
    QVERIFY2(diff.empty(), where + " changed " + QByteArray::fromStdString(diff));
  }
  const std::string inf = NonFiniteMessage(p.P, o.from, e.text);
  QVERIFY2(inf.empty(), where + ": " + QByteArray::fromStdString(inf.substr(0, 200)));
  QVERIFY2(AllFinite(p.app->S), where + ": a number is not finite");
}

// One box of one dialog: how to open the dialog, which option to pick, the
// good entries of the other boxes.
struct DialogBox {
  const char* dialog;
  std::function<bool(ScheduleSession&, QWidget*)> run;
  int option;  // radio button picked first, 0 none
  int box;
  EntryKind kind;
  std::map<int, std::string> good;
  std::function<void(Program&)> prepare = nullptr;  // run before the dialog opens
  bool wrongSecret = false;                         // every entry is a wrong password or answer: refused
};

// A password record for the dialogs that ask for it.
// The record is made once (its hashes are slow on purpose) and put back in
// later cases.
void Protect(Program& p) {
  static decltype(p.app->S.sched.SPwdStr) record;
  if (record.empty()) {
    CreatePwdDiaProc(p.app->S, "Ann Lee", "Mothers maiden name?", "Smith");
    record = p.app->S.sched.SPwdStr;
  } else {
    p.app->S.sched.SPwdStr = record;
  }
}
// The same, with Yes to the question of the hidden removal.
void ProtectAndConfirm(Program& p) {
  Protect(p);
  p.P.answers.push_back(kAnswerYes);
}

bool EditWindowOnRow5(ScheduleSession& s, QWidget* parent) { return RunEditWindow(s, parent, 5, SheetColumn::Date); }

const std::vector<DialogBox>& DialogBoxes() {
  using K = EntryKind;
  const std::map<int, std::string> lumpsum = {{kEditAmountBox, "1000"}, {kEditDateBox, "04/16/2004"}, {kEditFootnoteBox, "x"}};
  const std::map<int, std::string> series = {{kEditAmountBox, "900"}, {kEditDateBox, "5"}, {kEditFootnoteBox, "x"}};
  const std::map<int, std::string> rate = {{kEditAmountBox, "7"}, {kEditDateBox, "04/01/2004"}, {kEditFootnoteBox, "x"}};
  const std::map<int, std::string> row = {{kEditDateBox, "04/16/2004"}};
  const std::map<int, std::string> note = {{kEditDateBox, "04/01/2004"}, {kEditFootnoteBox, "x"}};
  const std::map<int, std::string> remove = {{kEditDateBox, "5"}, {kEditAmountBox, "6"}};
  static const std::vector<DialogBox> boxes = {
      {"lumpsum", RunLumpsumDialog, 0, kEditAmountBox, K::Money, lumpsum},
      {"lumpsum", RunLumpsumDialog, 0, kEditDateBox, K::Date, lumpsum},
      {"lumpsum", RunLumpsumDialog, 0, kEditFootnoteBox, K::Text, lumpsum},
      {"series", RunSeriesDialog, 0, kEditAmountBox, K::Money, series},
      {"series", RunSeriesDialog, 0, kEditDateBox, K::Count, series},
      {"series", RunSeriesDialog, 0, kEditFootnoteBox, K::Text, series},
      {"rate change", RunRateChangeDialog, 0, kEditAmountBox, K::Rate, rate},
      {"rate change", RunRateChangeDialog, 0, kEditDateBox, K::Date, rate},
      {"rate change", RunRateChangeDialog, 0, kEditFootnoteBox, K::Text, rate},
      {"edit window lumpsum", EditWindowOnRow5, kEditLumpsumOption, kEditAmountBox, K::Money, lumpsum},
      {"edit window lumpsum", EditWindowOnRow5, kEditLumpsumOption, kEditDateBox, K::Date, lumpsum},
      {"edit window series", EditWindowOnRow5, kEditSeriesOption, kEditAmountBox, K::Money, series},
      {"edit window series", EditWindowOnRow5, kEditSeriesOption, kEditDateBox, K::Count, series},
      {"edit window rate", EditWindowOnRow5, kEditRateOption, kEditAmountBox, K::Rate, rate},
      {"edit window rate", EditWindowOnRow5, kEditRateOption, kEditDateBox, K::Date, rate},
      {"edit window rate", EditWindowOnRow5, kEditRateOption, kEditFootnoteBox, K::Text, rate},
      {"edit window new row", EditWindowOnRow5, kEditAddRowOption, kEditDateBox, K::Date, row},
      {"edit window delete", EditWindowOnRow5, kEditDeleteRowsOption, kEditDateBox, K::Count, remove},
      {"edit window delete", EditWindowOnRow5, kEditDeleteRowsOption, kEditAmountBox, K::Count, remove},
      // The footnote's date is written as typed when it is no date.
      {"edit window footnote", EditWindowOnRow5, kEditFootnoteOption, kEditDateBox, K::Text, note},
      {"edit window footnote", EditWindowOnRow5, kEditFootnoteOption, kEditFootnoteBox, K::Text, note},
      {"add footnote", RunAddFootnoteDialog, 0, kFootnoteDateBox, K::Date, {{kFootnoteDateBox, "04/01/2004"}, {kFootnoteTextBox, "x"}}},
      {"add footnote", RunAddFootnoteDialog, 0, kFootnoteTextBox, K::Text, {{kFootnoteDateBox, "04/01/2004"}, {kFootnoteTextBox, "x"}}},
      // The lock takes the number the box starts with, 0 (none) when it starts with none.
      {"lock rows", RunLockRowsDialog, kLockRowsOption, kLockLastRowBox, K::Text, {{kLockLastRowBox, "3"}}},
      {"password", RunPasswordRequestDialog, 0, kPwdRequestNameBox, K::Text, {{kPwdRequestNameBox, "Ann"}, {kPwdRequestQuestionBox, "Q?"}, {kPwdRequestAnswerBox, "Smith"}}},
      {"password", RunPasswordRequestDialog, 0, kPwdRequestQuestionBox, K::Text, {{kPwdRequestNameBox, "Ann"}, {kPwdRequestQuestionBox, "Q?"}, {kPwdRequestAnswerBox, "Smith"}}},
      {"password", RunPasswordRequestDialog, 0, kPwdRequestAnswerBox, K::Text, {{kPwdRequestNameBox, "Ann"}, {kPwdRequestQuestionBox, "Q?"}, {kPwdRequestAnswerBox, "Smith"}}},
      {"lock rows with a password", RunLockRowsDialog, kLockRowsOption, kLockPasswordBox, K::Text, {{kLockLastRowBox, "3"}}, Protect, true},
      {"password retrieval", RunPasswordRemoveChangeRetrieveDialog, kPwdAnswerRetrieveOption, kPwdAnswerBox, K::Text, {{kPwdAnswerBox, "Smith"}}, Protect, true},
      {"password removal", RunPasswordRemoveChangeRetrieveDialog, kPwdAnswerRemoveOption, kPwdAnswerBox, K::Text, {{kPwdAnswerBox, "Smith"}}, Protect, true},
      {"password change", RunPasswordRemoveChangeRetrieveDialog, kPwdAnswerChangeOption, kPwdAnswerBox, K::Text, {{kPwdAnswerBox, "Smith"}}, Protect, true},
      {"hidden password removal", RunHiddenPasswordRemoval, 0, kPwdAnswerBox, K::Text, {{kPwdAnswerBox, "Smith"}}, ProtectAndConfirm, true},
  };
  return boxes;
}

}  // namespace

class ScheduleEntrySweepTest : public QObject {
  Q_OBJECT
 private slots:
  // A bad entry typed into a Date, Pct.Int or Payment cell is reported and
  // leaves the schedule as it was.
  void sheetCells() {
    const std::vector<std::pair<SheetColumn, EntryKind>> cells = {{SheetColumn::Date, EntryKind::Date},
                                                                  {SheetColumn::Pct_Int, EntryKind::Rate},
                                                                  {SheetColumn::Payment, EntryKind::Money}};
    Programs programs;
    for (const auto& [column, kind] : cells) {
      for (const BadEntry& e : BadEntries()) {
        Program& p = programs.For(e.locale);
        const QByteArray where = Case(e, "sheet column " + std::to_string(int(column)));
        Observed o;
        o.before = p.app->S;
        o.from = p.P.messages.size();
        auto* model = p.W().Model();
        model->setData(model->index(4, model->ColumnOf(column)), QString::fromStdString(e.text), Qt::EditRole);
        CheckOutcome(p, e, e.RefusedBy(kind), o, where, false);
        if (e.RefusedBy(kind)) {
          // The cell shows the schedule's value again, not the entry.
          const QString shown = model->index(4, model->ColumnOf(column)).data().toString();
          QVERIFY2(shown != QString::fromStdString(e.text) || e.text.empty(), where);
        }
      }
    }
  }

  // Update with one bad entry and good ones in the other boxes: a refused
  // entry keeps the dialog open with a message and changes nothing.
  void dialogBoxes() {
    Programs programs;
    for (const DialogBox& b : DialogBoxes()) {
      for (const BadEntry& e : BadEntries()) {
        Program& p = programs.For(e.locale);
        const QByteArray where = Case(e, std::string(b.dialog) + " box c" + std::to_string(b.box));
        if (b.prepare) b.prepare(p);
        Observed o;
        QTimer::singleShot(0, [&] {
          auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
          if (!d) return;
          o.shown = true;
          if (b.option) d->findChild<QRadioButton*>(QString("c%1").arg(b.option))->click();
          for (const auto& [id, text] : b.good)
            d->findChild<QLineEdit*>(QString("c%1").arg(id))->setText(QString::fromStdString(Regional(p.app->S, text)));
          d->findChild<QLineEdit*>(QString("c%1").arg(b.box))->setText(QString::fromStdString(e.text));
          o.before = p.app->S;
          o.from = p.P.messages.size();
          d->findChild<QAbstractButton*>("c1")->click();
          if (d->isVisible()) {
            o.stillOpen = true;
            d->reject();
          }
        });
        b.run(p.W().Session(), &p.W());
        QVERIFY2(o.shown, where + ": no dialog");
        CheckOutcome(p, e, e.RefusedBy(b.kind) || b.wrongSecret, o, where, true);
      }
    }
  }
};

QTEST_MAIN(ScheduleEntrySweepTest)
#include "ScheduleEntrySweepTest.moc"

// The Edit menu's "Lumpsum payment", "Change a series of payments" and
// "Change in Interest Rate or Interest Rate and Payments" dialogs.

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "calc/PaymentDates.h"
#include "core/ids/ScheduleControls.h"
#include "platform/qt/QtPlatform.h"
#include "schedule/CalcBridge.h"
#include "schedule/DialogKit.h"
#include "schedule/ScheduleDialogs.h"

namespace kv {

namespace {

// The lumpsum note under the 360-day method. ExactDayMethod chooses between this note and the next
// one.
const char* const kLumpsumNote360 =
    "1. You have selected the '360 day' method for calculating this mortgage. With this method, each month is "
    "treated the same i.e. 1/12 th of a year. Unlike the 'Exact Day' factors methods, this method is not suited for "
    "dealing with flexible payment dates. Korvell Plus will enter the lumpsum for a non regular payment date on the "
    "next regular payment date. Interest for the number of days until the next payment date will be added to your "
    "lumpsum payment.\n"
    "3. You can use Edit Menu/Undo if  you change your mind or just want to try out things.\n"
    "4. For negative payments such as NSF charges precede the entered payment with a - sign.";

const char* const kLumpsumNoteExact =
    "1. You have selected an 'Exact Day' factors method for calculating this mortgage. This method is very suitable "
    "for dealing with flexible payment dates. \n"
    "2. Payments can also be changed in the amortization schedule spreadsheet by either simply changing the number "
    "in a payment cell followed by pressing the Enter key or by double clicking a date cell in the amortization "
    "schedule. \n"
    "3. You can use Edit Menu/Undo if you change your mind or just want to try out things.\n"
    "4. For negative payments such as NSF charges precede the entered payment with a - sign.";

// The rate-change notes, chosen the same way as the lumpsum notes.
const char* const kRateNote360 =
    "1. Mortgages are not calculated in advance. Interest rate changes will therefore only affect payments and "
    "balance for dates subsequent to the date the interest rate changes. \n"
    "2. You have selected the '360 day' method for calculating this mortgage. This method requires that the "
    "effective date must be a regular payment date.\n"
    "3. You can use Edit Menu/Undo if you change your mind or just want to try out things.\n"
    "4. Try also changing the Pct.Int field directly in the Amort. Schedule. For changing a series of changes, just "
    "double click the Pct.Int cell for the effective date.";

const char* const kRateNoteExact =
    "1. Mortgages are not calculated in advance. Interest rate changes will therefore only affect payments and "
    "balance for dates subsequent to the date the interest rate changes. \n"
    "2. You have selected an 'Exact Day' factors method for calculating this mortgage. This method will alow you to "
    "enter interest changes on days in between regular payment dates. Additional rows with payment of 0.00 will be "
    "inserted in the amortization schedule spreadsheet for interest rate changes on non regular payment dates. \n"
    "3. You can use Edit Menu/Undo if you change your mind or just want to try out things. \n"
    "4. Try also changing a Pct.Int cell directly in the Amort. Schedule. For changing a series of changes, just "
    "double click the Pct.Int cell for the effective date.";

// One of the three dialogs: Update runs the edit procedure and closes only
// when it accepted; Cancel (and Escape, and the close box) leaves FillMode Cancelled.
class EditDialog : public QDialog {
 public:
  // kit is declared before s_, so it is built first. That is why it reads s.S and not s_.
  EditDialog(ScheduleSession& s, QWidget* parent, const char* name, const QString& title, int w, int h)
      : QDialog(parent), kit(this, s.S, name, title, w, h), s_(s) {}

  // The procedure of Update.
  std::function<EditOutcome()> proc;
  // The FillMode codes after which an accepted edit still needs Update to recalculate the
  // schedule.
  std::vector<PendingCalc> pending;

  // Update is made the default button, so Enter presses it unless Tab has reached another button.
  void AddButtons(double y, double cancelX, double okX, double w) {
    auto* ok = kit.Button(kEditUpdate, "&Update Amort. Sched.", okX, y, w);
    ok->setDefault(true);
    auto* cancel = kit.Button(kEditCancel, "&Cancel", cancelX, y, w);
    connect(ok, &QPushButton::clicked, this, [this] { Ok(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  }

  // Names the boxes after their caption labels only once every builder has created its controls.
  // Returns whether the schedule or its notes changed.
  bool Run() {
    NameControls(this, {{kEditDateBox, kEditDialogDateCaption},
                        {kEditAmountBox, kEditDialogAmountCaption},
                        {kEditFootnoteBox, kEditDialogFootnoteCaption}});
    exec();
    return changed_;
  }

  DialogKit kit;

 protected:
  // Cancel, Escape and the close box all come here, so every way out without Update leaves
  // FillMode Cancelled.
  void reject() override {
    s_.S.sched.FillMode = PendingCalc::Cancelled;
    QDialog::reject();
  }

 private:
  void Ok() {
    // A copy of the notes taken before the edit, so that an edit that only adds a footnote still
    // counts as a change.
    const Texts notes = s_.S.sched.Notes;
    const EditOutcome edit = proc();
    ShowMessages(s_.P, edit.messages);
    // On rejection the dialog stays open and the caret goes to the box named by edit.focus, or to
    // the amount box when none is named.
    if (!edit.accepted()) {
      FocusBox(kit.BoxOf(EditBoxOf(edit.focus, kEditAmountBox)));
      return;
    }
    // Runs only after an accepted edit, and only if the edit left one of this dialog's pending
    // codes.
    const std::optional<Outcome<>> calculation = UpdateWhenPending(s_, pending);
    if (calculation) ShowMessages(s_.P, calculation->messages);
    if (calculation && !calculation->accepted()) {
      // The result lay beyond the limits and the edit was given back.
      FocusBox(kit.BoxOf(kEditAmountBox));
      return;
    }
    // True when a calculation ran or the notes differ from the copy taken above.
    changed_ = calculation.has_value() || s_.S.sched.Notes != notes;
    accept();
  }

  ScheduleSession& s_;
  bool changed_ = false;
};

// Empty when the id has no line edit.
std::string Text8(const DialogKit& kit, int id) { return S8(kit.Text(id)); }

// "Please Note:" at (x, y) and the note itself at (nx, ny), w x h.
// Reads an amount box the user leaves, by the rule of the edits.
void ReadAmountWhenLeft(ScheduleSession& s, QLineEdit* amount) {
  // s is captured by reference and the box by pointer. The reader dies with the box, so the box
  // pointer is valid whenever the lambda runs.
  ReadWhenLeft(amount, [&s, amount] {
    // A blank box is not checked when left.
    if (amount->text().trimmed().isEmpty()) return;
    double a = 0;
    // The value read into a is discarded. Only the messages and the acceptance are used.
    const Outcome<> read = ReadAmountEntry(s.S, S8(amount->text()), a);
    ShowMessages(s.P, read.messages);
    if (!read.accepted()) FocusBox(amount);
  });
}

// Reads a box the user leaves with `reader` (a rate or a number).
void ReadEntryWhenLeft(ScheduleSession& s, QLineEdit* box, EntryValue (*reader)(const KvState&, const std::string&)) {
  // `reader` is ReadNumEntry for a payment number or ReadPctEntry for a rate.
  ReadWhenLeft(box, [&s, box, reader] {
    if (box->text().trimmed().isEmpty()) return;
    const EntryValue read = reader(s.S, S8(box->text()));
    // A valid entry returns silently. An invalid one shows only its own message and puts the caret
    // back in the box.
    if (read.valid()) return;
    ShowMessages(s.P, {read.invalid});
    FocusBox(box);
  });
}

// The note is wrapped at the top left in the small font, inside a w x h area. Both labels reuse
// fixed ids, so each dialog can hold only one note.
void NotesLabel(DialogKit& kit, const char* text, double x, double y, double nx, double ny, double w, double h) {
  kit.Label(kEditDialogNoteCaption, "Please Note:", x, y);
  QLabel* note = kit.Label(kEditDialogNote, text, nx, ny, w, h);
  note->setFont(kit.small);
  note->setWordWrap(true);
  note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

}  // namespace

bool RunLumpsumDialog(ScheduleSession& s, QWidget* parent) {
  EditDialog d(s, parent, "formLSP", "Lumpsum payment", 560, 420);
  DialogKit& k = d.kit;
  // Chooses both the wording of the existing-row option and the note.
  const bool exact = ExactDayMethod(s.S);
  k.Group(kEditDialogFrame, "", 1.5, 2.5, 97, 85);
  k.Label(kEditDialogDateCaption, "Payment Date:", 4, 11);
  k.Label(kEditDialogDateHint, Q(s.S.intl.DateFmtStr), 28, 4);
  // The date starts at the next payment date.
  k.Box(kEditDateBox, 26, 10, 18)->setText(Q(NextPmtDate(s.S, s.P)));
  k.Label(kEditDialogAmountCaption, "Lumpsum Payment:", 50, 11);
  QLineEdit* amount = k.Box(kEditAmountBox, 78, 10, 18);
  k.Label(kEditDialogFootnoteCaption, "Footnote to the amortization schedule (Optional) ", 4, 21);
  k.Box(kEditFootnoteBox, 4, 27, 92);
  auto* where = new QButtonGroup(&d);
  // A separate row is the default. The QButtonGroup makes the two options exclusive.
  k.Option(kEditSeparateRowOption, "Show lumpsum payment on a separate row.", where, 4, 37)->setChecked(true);
  k.Option(kEditExistingRowOption,
           exact ? "Add to an existing row if a row for the entered date exists."
                 : "Add lumpsum to existing next payment row.",
           where, 4, 44);
  NotesLabel(k, exact ? kLumpsumNoteExact : kLumpsumNote360, 4, 52, 5, 57, 92.5, 29);
  d.AddButtons(90, 55, 10, 35);
  ReadAmountWhenLeft(s, amount);
  d.pending = {PendingCalc::OnePayment, PendingCalc::RowsChanged};
  // k and s are captured by reference. This is valid because proc only runs inside d.Run, while d
  // is still alive.
  d.proc = [&s, &k] {
    LumpsumInput in;
    in.amount = Text8(k, kEditAmountBox);
    in.date = Text8(k, kEditDateBox);
    // The cast relies on the option created above under this id.
    in.existingRow = static_cast<QRadioButton*>(k.Control(kEditExistingRowOption))->isChecked();
    in.footnote = Text8(k, kEditFootnoteBox);
    // The 0 matches the edit window's lumpsum option, which passes 1 only for adding a row.
    return LumpsumPaymentProc(s, 0, in);
  };
  // Focus is set before exec, so the dialog opens with the caret in the amount box.
  amount->setFocus();
  return d.Run();
}

bool RunSeriesDialog(ScheduleSession& s, QWidget* parent) {
  EditDialog d(s, parent, "formCSP", "Change a series of payments", 400, 220);
  DialogKit& k = d.kit;
  k.Group(kEditDialogSeriesFrame, "", 1, 1.5, 98, 97);
  k.Label(kEditDialogAmountCaption, "New payment:", 4, 6);
  QLineEdit* amount = k.Box(kEditAmountBox, 37, 5, 30);
  k.Label(kEditDialogDateCaption, "From payment No.", 4, 25);
  // The starting payment number uses the shared date box, so a DateOrRow focus from the logic
  // lands on it.
  QLineEdit* start = k.Box(kEditDateBox, 37, 24, 14);
  k.Label(kEditDialogSeriesEndCaption, " to end of selected term.", 53, 25);
  k.Label(kEditDialogFootnoteCaption, "Footnote to the amortization schedule (Optional) ", 4, 45);
  k.Box(kEditFootnoteBox, 4, 55, 92);
  // The buttons are created last, which puts them after the boxes in the default Tab order.
  d.AddButtons(77, 54, 6, 40);
  ReadAmountWhenLeft(s, amount);
  ReadEntryWhenLeft(s, start, ReadNumEntry);
  d.pending = {PendingCalc::PaymentSeries};
  d.proc = [&s, &k] {
    SeriesInput in;
    in.amount = Text8(k, kEditAmountBox);
    in.startRow = Text8(k, kEditDateBox);
    in.footnote = Text8(k, kEditFootnoteBox);
    return SeriesOfPaymentsProc(s, in);
  };
  amount->setFocus();
  return d.Run();
}

// The rate is typed into the shared amount box, so an AmountOrRate focus lands on it.
bool RunRateChangeDialog(ScheduleSession& s, QWidget* parent) {
  EditDialog d(s, parent, "formChInt", "Change in Interest Rate or Interest Rate and Payments", 560, 420);
  DialogKit& k = d.kit;
  k.Group(kEditDialogFrame, "", 1.5, 2, 97, 87);
  k.Label(kEditDialogAmountCaption, "New interest rate:", 4, 10);
  QLineEdit* rate = k.Box(kEditAmountBox, 31, 9, 18);
  k.Label(kEditDialogDateCaption, "Effective date:", 57, 10);
  k.Label(kEditDialogDateHint, Q(s.S.intl.DateFmtStr), 80, 4);
  // Unlike the lumpsum date, the effective date starts empty.
  k.Box(kEditDateBox, 78, 9, 18);
  k.Label(kEditDialogFootnoteCaption, "Footnote to the amortization schedule (Optional) ", 4, 18);
  k.Box(kEditFootnoteBox, 4, 23, 92);
  auto* how = new QButtonGroup(&d);
  k.Option(kEditSeparateRowOption, "Keep payments the same as before.", how, 4, 31)->setChecked(true);
  // The two answers reuse the row-option ids, so the existing-row option means changing the
  // payments.
  k.Option(kEditExistingRowOption, "Change payments to keep the duration of the mortgage unchanged.", how, 4, 38);
  NotesLabel(k, ExactDayMethod(s.S) ? kRateNoteExact : kRateNote360, 4, 47, 4, 52, 93, 36);
  d.AddButtons(90, 55, 10, 35);
  ReadEntryWhenLeft(s, rate, ReadPctEntry);
  d.pending = {PendingCalc::Rate, PendingCalc::RateAndPayment};
  d.proc = [&s, &k] {
    RateChangeInput in;
    in.rate = Text8(k, kEditAmountBox);
    in.date = Text8(k, kEditDateBox);
    in.changePayments = static_cast<QRadioButton*>(k.Control(kEditExistingRowOption))->isChecked();
    in.footnote = Text8(k, kEditFootnoteBox);
    return NewPctIntProc(s, in);
  };
  rate->setFocus();
  return d.Run();
}

}  // namespace kv

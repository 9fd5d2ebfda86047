// "Amortization Schedule Editing": the window a double click on the schedule
// opens. An option of the group "Step 1" picks the edit; its set-up relabels
// and shows the boxes of the groups "Step 2" and "Step 3"; Update runs the
// edit through the engine.

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/ids/ScheduleControls.h"
#include "platform/qt/QtPlatform.h"
#include "schedule/CalcBridge.h"
#include "schedule/DialogKit.h"
#include "schedule/ScheduleDialogs.h"

namespace kv {

namespace {

// Shown under the row-number boxes when Delete row(s) is picked.
const char* const kDeletionNotice =
    "For the protection of valuable data, it is not possible to delete rows if: \r\n"
    "  a). The payment in all of the selected rows is not zero. \r\n"
    "  b). A zero payment row was inserted to identify a change in interest rate.";

// Shown in the large panel for both undo options.
const char* const kUndoNotice =
    "Undo Edits:\r\n"
    "Reverses all amortization schedule editing since the last 'Undo Reset'. \r\n\n"
    "Undo Reset:\r\n"
    "Only all edits subsequent to a reset will be undone following an 'Undo Edits' operation. A reset will also "
    "take place when the amortization schedule is saved or rows are either locked or unlocked. ";

// All the controls for every option are built once. SetUp relabels, shows, hides and refills them
// for the option picked, and Ok dispatches on option_.
class EditWindow : public QDialog {
 public:
  EditWindow(ScheduleSession& s, QWidget* parent, long row, SheetColumn col)
      : QDialog(parent), s_(s), row_(row), k_(this, s.S, "formEdit", "Amortization Schedule Editing", 560, 430) {
    Build();
    // A double click on a Pct_Int cell starts at the rate change, one on a Payment cell at the
    // series change, and any other column at the lumpsum.
    const int first = col == SheetColumn::Pct_Int   ? kEditRateOption
                      : col == SheetColumn::Payment ? kEditSeriesOption
                                                    : kEditLumpsumOption;
    // Checking the radio also reaches SetUp through the idToggled connection made in Build.
    Radio(first)->setChecked(true);
    SetUp(first);
  }

  bool Run() {
    exec();
    // After the modal run ends, the parent is brought back to the front and made active.
    if (parentWidget()) {
      parentWidget()->raise();
      parentWidget()->activateWindow();
    }
    return changed_;
  }

 protected:
  // As in the edit dialogs, every way out without Update leaves FillMode Cancelled.
  void reject() override {
    s_.S.sched.FillMode = PendingCalc::Cancelled;
    QDialog::reject();
  }

 private:
  // These casts assume the ids were created by Build as those types.
  QRadioButton* Radio(int id) const { return static_cast<QRadioButton*>(k_.Control(id)); }
  QLabel* LabelOf(int id) const { return static_cast<QLabel*>(k_.Control(id)); }
  std::string Text(int id) const { return S8(k_.Text(id)); }

  // Both the schedule's row count and the Date vector must cover row_. For example, row 0, or row
  // 5 with only 3 dates, gives an empty date.
  std::string RowDate() const {
    const auto& dates = s_.S.sched.Date;
    return row_ >= 1 && row_ <= RowCount(s_.S) && row_ < static_cast<long>(dates.size())
               ? dates[static_cast<std::size_t>(row_)]
               : "";
  }

  void Build() {
    QGroupBox* step1 = k_.Group(kEditStep1Group, "Step 1 - Select what you like to do?", 2, 1.5, 96, 33);
    QGroupBox* step2 = k_.Group(kEditStep2Group, "Step 2 - Effective date and payment", 2, 36, 96, 30);
    QGroupBox* step3 =
        k_.Group(kEditStep3Group, "Step 3 - Footnote to Amortization Schedule. (Optional)", 2, 67.5, 96, 15);
    // The controls are children of the dialog, not of the groups, so only the group titles turn
    // bold.
    for (QGroupBox* g : {step1, step2, step3}) g->setFont(k_.bold);

    options_ = new QButtonGroup(this);
    k_.Option(kEditLumpsumOption, "&Add a lumpsum payment.", options_, 6, 8);
    k_.Option(kEditSeriesOption, "&Change a series of payments.", options_, 52, 8);
    k_.Option(kEditRateOption, "Change the &interest rate.", options_, 6, 14);
    k_.Option(kEditFootnoteOption, "Add only a &footnote.", options_, 52, 14);
    k_.Option(kEditAddRowOption, "Add a &row. ", options_, 6, 20);
    k_.Option(kEditDeleteRowsOption, "Delete &row(s).", options_, 52, 20);
    k_.Option(kEditUndoEditsOption, "&Undo Edits.", options_, 6, 26);
    k_.Option(kEditUndoResetOption, "Undo &Reset.", options_, 52, 26);
    // With nothing to undo, both undo options are disabled and cannot be picked.
    if (s_.S.sched.UndoCapability == UndoState::NothingToUndo) {
      Radio(kEditUndoEditsOption)->setEnabled(false);
      Radio(kEditUndoResetOption)->setEnabled(false);
    }

    k_.Label(kEditDateCaption, "Payment Date:", 4, 45.5, 22, 5);
    k_.Label(kEditDateHint, Q(s_.S.intl.DateFmtStr), 27, 40.5, 18, 4)->setAlignment(Qt::AlignCenter);
    k_.Box(kEditDateBox, 26, 45, 20, 6);
    k_.Label(kEditAmountCaption, "Lumpsum Payment:", 47, 45.5, 26, 5);
    k_.Box(kEditAmountBox, 74, 45, 20, 6);
    // A group separate from options_, so picking a row option does not uncheck the Step 1 option.
    auto* where = new QButtonGroup(this);
    k_.Option(kEditSeparateRowOption, "Show lumpsum payment on a &separate row.", where, 5, 54, 90)->setChecked(true);
    k_.Option(kEditExistingRowOption, "Add to an existing row if a row for the entered date exists,", where, 5, 60, 90);
    k_.Box(kEditFootnoteBox, 5, 74, 90, 6);

    // A sunken label spanning Steps 2 and 3. It is created after their controls, so it sits above
    // them, and Info shows it only for the undo options.
    auto* panel = k_.Label(kEditInfoPanel, "", 2, 36, 96, 46.5);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAutoFillBackground(true);
    auto* info = k_.Label(kEditInfoText, "", 54, 51.5, 44, 4);
    info->setWordWrap(true);
    info->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The footnote box has no caption control (0), so its name is given as text.
    NameControls(this, {{kEditDateBox, kEditDateCaption},
                        {kEditAmountBox, kEditAmountCaption},
                        {kEditFootnoteBox, 0, "Footnote to Amortization Schedule (Optional)"}});

    auto* update = k_.Button(kEditUpdate, "U&pdate Amort.Sched.", 5, 87, 28, 8);
    update->setDefault(true);
    auto* cancel = k_.Button(kEditCancel, "&Cancel", 36, 87, 28, 8);
    auto* help = k_.Button(kEditInfoButton, "Editing &Info", 67, 87, 28, 8);
    connect(update, &QPushButton::clicked, this, [this] { Ok(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    // Does nothing when no help hook is set.
    connect(help, &QPushButton::clicked, this, [this] {
      if (s_.hooks.showHelp) s_.hooks.showHelp("Editing the Amortization Schedule");
    });
    // idToggled fires for both the button turned off and the one turned on. Only the one turned on
    // runs SetUp.
    connect(options_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
      if (on) SetUp(id);
    });
  }

  // The id must exist, since Control's result is used without a check.
  void Show(int id, bool shown, bool enabled) {
    QWidget* w = k_.Control(id);
    w->setVisible(shown);
    w->setEnabled(enabled);
  }

  // The information panel and its text: hidden unless an option needs them.
  void Info(const QString& text, bool panel) {
    QLabel* info = LabelOf(kEditInfoText);
    info->setText(text);
    info->setVisible(!text.isEmpty());
    LabelOf(kEditInfoPanel)->setVisible(panel);
    // Wrapping is needed only for the long undo and deletion notices. The short lumpsum hint stays
    // on one line.
    info->setWordWrap(panel || option_ == kEditDeleteRowsOption);
    // The undo notice fills the panel, the deletion notice takes the space under the boxes, and
    // any other text is one small line under the amount box.
    if (panel) {
      LabelOf(kEditInfoPanel)->raise();
      info->raise();
      k_.Place(info, 4, 38, 92, 43);
      info->setFont(k_.normal);
    } else if (option_ == kEditDeleteRowsOption) {
      k_.Place(info, 5, 53, 90, 12.5);
      info->setFont(k_.small);
    } else {
      k_.Place(info, 54, 51.5, 44, 4);
      info->setFont(k_.small);
    }
  }

  // option_ is stored first because Info reads it.
  void SetUp(int option) {
    option_ = option;
    const bool exact = ExactDayMethod(s_.S);
    const QString hint = Q(s_.S.intl.DateFmtStr);
    QLineEdit* amount = k_.BoxOf(kEditAmountBox);
    QLineEdit* date = k_.BoxOf(kEditDateBox);
    auto labels = [&](const QString& amountLabel, const QString& dateLabel, const QString& dateHint) {
      LabelOf(kEditAmountCaption)->setText(amountLabel);
      LabelOf(kEditDateCaption)->setText(dateLabel);
      LabelOf(kEditDateHint)->setText(dateHint);
    };
    // The option texts are set only when the options are shown.
    auto rowOptions = [&](bool shown, const QString& separate = {}, const QString& existing = {}) {
      Show(kEditSeparateRowOption, shown, shown);
      Show(kEditExistingRowOption, shown, shown);
      if (shown) {
        Radio(kEditSeparateRowOption)->setText(separate);
        Radio(kEditExistingRowOption)->setText(existing);
      }
    };
    auto footnote = [&](bool shown) {
      // The Step 3 group is shown or hidden but always left enabled.
      Show(kEditStep3Group, shown, true);
      Show(kEditFootnoteBox, shown, shown);
    };
    auto step2 = [&](const QString& caption) {
      static_cast<QGroupBox*>(k_.Control(kEditStep2Group))->setTitle(caption);
    };
    // rowDate is empty when RowDate finds row_ out of range. rowNumber is row_ as it stands.
    const QString rowDate = Q(RowDate());
    const QString rowNumber = QString::number(row_);

    switch (option) {
      // Each case below except undo re-shows and re-enables the boxes it uses, which undoes any
      // switching off done by the undo case.
      case kEditLumpsumOption:
        labels("Lumpsum Payment:", "Payment Date:", hint);
        amount->clear();
        Show(kEditAmountBox, true, true);
        date->setText(rowDate);
        Show(kEditDateBox, true, true);
        rowOptions(true, "Show lumpsum payment on a separate row.",
                   exact ? "Add to an existing row if a row for the entered date exists,"
                         : "Add lumpsum payment to existing row.");
        step2("Step 2 - Effective date and payment");
        footnote(true);
        Info("(For negative payments precede with - sign)", false);
        break;
      // The date box carries the starting payment number, filled with row_.
      case kEditSeriesOption:
        labels("New Payment:", "Payment Number:", "");
        amount->clear();
        Show(kEditAmountBox, true, true);
        date->setText(rowNumber);
        Show(kEditDateBox, true, true);
        rowOptions(false);
        step2("Step 2 - From payment number");
        footnote(true);
        Info("", false);
        break;
      case kEditRateOption:
        labels("New Interest Rate:", "Effective Date:", hint);
        amount->clear();
        Show(kEditAmountBox, true, true);
        date->setText(rowDate);
        Show(kEditDateBox, true, true);
        rowOptions(true, "Keep payments the same as before.",
                   "Change payments to keep the duration of the mortgage unchanged.");
        step2("Step 2 - Effective date and new interst rate");
        footnote(true);
        Info("", false);
        break;
      // The amount box is hidden. Step 3 is shown only for a footnote.
      case kEditAddRowOption:
      case kEditFootnoteOption:
        labels("", option == kEditAddRowOption ? "Date for new row:" : "Date for footnote:", hint);
        Show(kEditAmountBox, false, false);
        date->setText(rowDate);
        Show(kEditDateBox, true, true);
        rowOptions(false);
        step2("Step 2 - Effective date");
        footnote(option == kEditFootnoteOption);
        Info("", false);
        break;
      // Both boxes start at row_, so by default a single row is deleted. The date box is the first
      // row and the amount box the last.
      case kEditDeleteRowsOption:
        labels("to row number:", "From row number:", "");
        amount->setText(rowNumber);
        Show(kEditAmountBox, true, true);
        date->setText(rowNumber);
        Show(kEditDateBox, true, true);
        rowOptions(false);
        step2("Step 2 - Select row(s) to be deleted");
        footnote(false);
        Info(kDeletionNotice, false);
        break;
      // The boxes are only disabled, keeping their texts, and the panel raised by Info covers
      // them.
      case kEditUndoEditsOption:
      case kEditUndoResetOption:
        // The footnote box stays disabled if a later option hides it with footnote(false).
        amount->setEnabled(false);
        date->setEnabled(false);
        k_.Control(kEditSeparateRowOption)->setEnabled(false);
        k_.Control(kEditExistingRowOption)->setEnabled(false);
        k_.Control(kEditFootnoteBox)->setEnabled(false);
        Info(kUndoNotice, true);
        break;
      default: break;
    }
  }

  void Ok() {
    auto& sc = s_.S.sched;
    const Texts notes = sc.Notes;
    // A hidden footnote box, as for adding or deleting rows, sends an empty footnote.
    const std::string footnote = k_.Control(kEditFootnoteBox)->isVisible() ? Text(kEditFootnoteBox) : "";
    EditOutcome edit;
    std::vector<PendingCalc> pending;
    switch (option_) {
      case kEditLumpsumOption:
      case kEditAddRowOption: {
        LumpsumInput in;
        in.amount = option_ == kEditLumpsumOption ? Text(kEditAmountBox) : "";
        in.date = Text(kEditDateBox);
        in.existingRow = option_ == kEditLumpsumOption && Radio(kEditExistingRowOption)->isChecked();
        in.footnote = footnote;
        // 1 adds an empty row, with an empty amount. 0 adds the lumpsum.
        edit = LumpsumPaymentProc(s_, option_ == kEditAddRowOption ? 1 : 0, in);
        pending = {PendingCalc::OnePayment, PendingCalc::RowsChanged};
        break;
      }
      case kEditSeriesOption: {
        // Aggregate initialisation relies on SeriesInput declaring amount, startRow and footnote
        // in that order.
        SeriesInput in{Text(kEditAmountBox), Text(kEditDateBox), footnote};
        edit = SeriesOfPaymentsProc(s_, in);
        pending = {PendingCalc::PaymentSeries};
        break;
      }
      case kEditRateOption: {
        RateChangeInput in;
        in.rate = Text(kEditAmountBox);
        in.date = Text(kEditDateBox);
        in.changePayments = Radio(kEditExistingRowOption)->isChecked();
        in.footnote = footnote;
        edit = NewPctIntProc(s_, in);
        pending = {PendingCalc::Rate, PendingCalc::RateAndPayment};
        break;
      }
      // The date box holds the first row and the amount box the last. pending stays empty, so
      // Update is never run after a deletion.
      case kEditDeleteRowsOption: edit = DeleteRowsFromTexts(s_, Text(kEditDateBox), Text(kEditAmountBox)); break;
      // FootnoteProc's result is not kept. edit keeps its default value and pending stays empty.
      case kEditFootnoteOption: FootnoteProc(s_, Text(kEditDateBox), footnote); break;
      // Undoing edits always counts as a change and closes without messages.
      case kEditUndoEditsOption:
        UndoAllEdits(s_);
        changed_ = true;
        accept();
        return;
      // A reset closes without marking the schedule changed.
      case kEditUndoResetOption:
        MakeUndoAllData(s_);
        accept();
        return;
      default: return;
    }
    ShowMessages(s_.P, edit.messages);
    // Deleted rows were calculated already.
    bool updated = option_ == kEditDeleteRowsOption && edit.accepted();
    if (edit.accepted()) {
      if (const std::optional<Outcome<>> calculation = UpdateWhenPending(s_, pending)) {
        ShowMessages(s_.P, calculation->messages);
        // The calculation's outcome is appended to edit before the check below.
        edit.Append(*calculation);
        updated = calculation->accepted();
      }
    }
    if (!edit.accepted()) {
      // When the logic names no field, the caret goes to the date box here, not to the amount box
      // as in the dialogs.
      FocusBox(k_.BoxOf(EditBoxOf(edit.focus, kEditDateBox)));
      return;
    }
    // True when a calculation or deletion went through, or when the notes differ from the copy
    // taken at the start.
    changed_ = updated || sc.Notes != notes;
    accept();
  }

  ScheduleSession& s_;
  long row_;
  DialogKit k_;
  QButtonGroup* options_ = nullptr;
  // Overwritten by the constructor's SetUp before any Update can be pressed.
  int option_ = kEditLumpsumOption;
  bool changed_ = false;
};

}  // namespace

// The window lives on the stack for one modal run. The result tells the caller whether the
// schedule or its notes changed.
bool RunEditWindow(ScheduleSession& s, QWidget* parent, long row, SheetColumn col) {
  EditWindow w(s, parent, row, col);
  return w.Run();
}

}  // namespace kv

#include "schedule/ScheduleWindow.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTableView>
#include <algorithm>

#include "calc/CalculatorWindow.h"
#include "core/CodeTables.h"
#include "core/ids/ScheduleControls.h"
#include "package/qt/PicturePixmap.h"
#include "platform/qt/QtPlatform.h"
#include "schedule/CalcBridge.h"
#include "schedule/DataFile.h"
#include "schedule/DialogKit.h"
#include "schedule/Locking.h"
#include "schedule/ScheduleDialogs.h"
#include "schedule/SheetLayout.h"
#include "shell/AccessibleNames.h"
#include "shell/GuiStartup.h"
#include "shell/Menus.h"
#include "shell/PercentLayout.h"
#include "shell/ShellWindows.h"

namespace kv {

namespace {

// Sheet heights in percent of the window.
constexpr double kSheetWithNotes = 48;
constexpr double kSheetAlone = 60;
constexpr double kSheetAloneFromMenu = 62;

struct LabelPlace {
  int id;
  double x, y, w;
  enum { Title, Label, Small } font;
};
const LabelPlace kLabels[] = {
    {kSchedTitle, 14, 0, 74, LabelPlace::Title},         {kSchedLoanLine, 14, 6, 74, LabelPlace::Title},
    {kSchedCustomerLine, 14, 13, 74, LabelPlace::Label}, {kSchedStartBalanceCaption, 2, 19, 0, LabelPlace::Label},
    {kSchedStartBalance, 22, 19, 22, LabelPlace::Label}, {kSchedRateCaption, 2, 24, 0, LabelPlace::Label},
    {kSchedRate, 26, 24, 18, LabelPlace::Label},         {kSchedStartDateCaption, 57, 19, 0, LabelPlace::Label},
    {kSchedStartDate, 80, 19, 17, LabelPlace::Label},    {kSchedTermCaption, 57, 24, 0, LabelPlace::Label},
    {kSchedTerm, 77, 24, 10, LabelPlace::Label},         {kSchedYearsCaption, 88, 24, 9, LabelPlace::Label},
    {kSchedInfoLine, 2, 29, 96, LabelPlace::Small},
};

const char* const kUndoEditsHelp =
    "Reverses all editing of payments and interest after your last Save, Undo Reset or Locking/Unlocking of rows.";
const char* const kUndoResetHelp = "Disables Undo capability for all previous payment and interest edits.";
const char* const kDeleteFootnoteHelp =
    "Deletes a previously entered footnote. Select a footnote first by double clicking the footnote.";

}  // namespace

ScheduleWindow::ScheduleWindow(KvApplication& app, QWidget* parent)
    : QWidget(parent), app_(app), session_{app.S, app.P, {}} {
  setObjectName("formcmc2f");
  setWindowTitle("  ");
  layout_ = new PercentLayout(this);

  emblem_ = new QLabel(this);
  emblem_->setObjectName(QString("c%1").arg(kSchedEmblem));
  emblem_->setScaledContents(true);
  logo_ = new QLabel(this);
  logo_->setObjectName(QString("c%1").arg(kSchedLogo));
  const QPixmap logo = WindowPicture(app_.P, app_.S.display.kvlogo2);
  if (!logo.isNull()) logo_->setPixmap(logo);
  logo_->adjustSize();

  AddLabel(kSchedTitle, "Amortization Schedule for a ", Qt::AlignCenter);
  AddLabel(kSchedLoanLine, "", Qt::AlignCenter);
  AddLabel(kSchedCustomerLine, "", Qt::AlignCenter);
  AddLabel(kSchedStartBalanceCaption, "Starting Balance:");
  AddLabel(kSchedStartBalance, "");
  AddLabel(kSchedRateCaption, "Annual Interest:");
  AddLabel(kSchedRate, "");
  AddLabel(kSchedStartDateCaption, "Start Date:");
  AddLabel(kSchedStartDate, "");
  AddLabel(kSchedTermCaption, "Selected Term:");
  AddLabel(kSchedTerm, "");
  AddLabel(kSchedYearsCaption, "Year(s)");
  AddLabel(kSchedInfoLine, Q("  " + app_.S.calc.IFStr));

  model_ = new ScheduleModel(app_.S, this);
  model_->onCellTyped = [this](long row, SheetColumn c, const std::string& typed) { CellTyped(row, c, typed); };
  sheet_ = new QTableView(this);
  sheet_->setObjectName(QString("c%1").arg(kSchedSheet));
  sheet_->setModel(model_);
  // A double click opens the edit window; typing edits the cell in place.
  sheet_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  sheet_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  sheet_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  sheet_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  sheet_->setWordWrap(false);
  // The arrow keys move from cell to cell; Tab goes on to the footnote list, so
  // that the keyboard can leave the sheet.
  sheet_->setTabKeyNavigation(false);
  connect(sheet_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
    if (i.isValid()) CellDoubleClicked(i.row() + 1, model_->ColumnAt(i.column()));
  });
  connect(sheet_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { SelectionToSel(); });

  AddLabel(kSchedNotesCaption, "Notes:");
  notes_ = new QListWidget(this);
  notes_->setObjectName(QString("c%1").arg(kSchedNotesList));
  notes_->setWordWrap(false);
  connect(notes_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { FootnoteClicked(notes_->row(item) + 1); });
  // Enter on a footnote selects it as a click does (a double click is two clicks already).
  connect(notes_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    if (QGuiApplication::mouseButtons() == Qt::NoButton) FootnoteClicked(notes_->row(item) + 1);
  });

  QLabel* wait = AddLabel(kSchedPleaseWait, "Please Wait !", Qt::AlignCenter);
  wait->setFrameShape(QFrame::Box);
  wait->setAutoFillBackground(true);
  wait->hide();

  NameControls(this, {{kSchedSheet, 0, "Amortization Schedule"}, {kSchedNotesList, kSchedNotesCaption, "Footnotes"}});

  for (const LabelPlace& l : kLabels) layout_->Place(labels_[l.id], l.x, l.y, l.w, 0);
  layout_->Place(labels_[kSchedNotesCaption], 1, 81.5, 0, 0);
  layout_->Place(notes_, 9, 81.5, 90.5, 13);
  layout_->Place(wait, 30, 75, 40, 10);
  InstallHooks();
  InstallDialogs();
  PlaceSheet(app_.S.sched.ShowFootnotes ? kSheetWithNotes : kSheetAlone);
  notes_->setVisible(app_.S.sched.ShowFootnotes);
  ShowHeaderTexts();
  AmortSheetAndListBoxUpdate();
}

QLabel* ScheduleWindow::AddLabel(int id, const QString& text, Qt::Alignment align) {
  auto* l = new QLabel(text, this);
  l->setObjectName(QString("c%1").arg(id));
  l->setTextFormat(Qt::PlainText);
  l->setAlignment(align);
  labels_[id] = l;
  return l;
}

void ScheduleWindow::InstallHooks() {
  auto& h = session_.hooks;
  h.pleaseWait = [this](bool on) {
    QLabel* w = labels_[kSchedPleaseWait];
    w->setVisible(on);
    if (on) w->raise();
  };
  h.rebindSheet = [this] { AmortSheetAndListBoxUpdate(); };
  h.redrawSheet = [this] { model_->RowsChanged(); };
  h.undoItems = [this](bool enabled) { SetUndoItems(enabled); };
  h.showFootnotePane = [this] {
    SetFootnotePane(true, kSheetWithNotes);
    ShowFootnotes();
  };
  h.statusBar = [this] { StatusBarMessage(); };
  h.headerTexts = [this] { ShowHeaderTexts(); };
  h.footnoteList = [this] { ShowFootnotes(); };
  h.deleteFootnoteItem = [this](bool enabled) { SetDeleteFootnoteItem(enabled); };
  h.passwordItems = [this](bool) { SetPasswordItems(); };
  h.showHelp = [this](const std::string& topic) { ShowHelp(app_, topic); };
}

void ScheduleWindow::InstallDialogs() {
  auto& c = commands_;
  c.editCell = [this](long row, SheetColumn col) { RunEditWindow(session_, this, row, col); };
  c.lumpsum = [this] { RunLumpsumDialog(session_, this); };
  c.paymentSeries = [this] { RunSeriesDialog(session_, this); };
  c.rateChange = [this] { RunRateChangeDialog(session_, this); };
  c.addFootnote = [this] { RunAddFootnoteDialog(session_, this); };
  c.lockRows = [this] { RunLockRowsDialog(session_, this); };
  c.createPassword = [this] { RunPasswordRequestDialog(session_, this); };
  c.removeChangeRetrievePassword = [this] { RunPasswordRemoveChangeRetrieveDialog(session_, this); };
  c.undocumentedPasswordRemoval = [this] { RunHiddenPasswordRemoval(session_, this); };
}

void ScheduleWindow::ShowHeaderTexts() {
  const auto& sc = app_.S.sched;
  const std::pair<int, const std::string*> texts[] = {
      {kSchedLoanLine, &sc.LoanLineStr},     {kSchedCustomerLine, &sc.CustomerLineStr},
      {kSchedInfoLine, &sc.InterestLineStr}, {kSchedStartBalance, &sc.StartBalanceStr},
      {kSchedRate, &sc.AnnualRateStr},       {kSchedStartDate, &sc.StartDateStr},
      {kSchedTerm, &sc.TermYearsStr}};
  bool changed = false;
  for (const auto& [id, text] : texts) {
    const QString t = Q(*text);
    if (labels_[id]->text() == t) continue;
    labels_[id]->setText(t);
    changed = true;
  }
  // Lines take the height of their new texts at once, not at the next resize.
  if (changed) {
    layout_->Apply();
    FitCustomerLine();
  }
  const QString picture = Q(CompoundingPicture(app_.S.settings.K));
  if (emblem_->property("picture").toString() != picture) {
    emblem_->setProperty("picture", picture);
    const QPixmap pm = WindowPicture(app_.P, S8(picture));
    if (pm.isNull())
      emblem_->clear();
    else
      emblem_->setPixmap(pm);
  }
}

void ScheduleWindow::ShowFootnotes() {
  notes_->clear();
  for (const std::string& line : FootnoteLines(app_.S)) notes_->addItem(Q(line));
  // An empty list has nothing to choose and could not show that it has the focus: Tab passes it by.
  notes_->setFocusPolicy(notes_->count() > 0 ? Qt::StrongFocus : Qt::NoFocus);
}

void ScheduleWindow::PlaceSheet(double height) {
  sheetHeight_ = height;
  layout_->Place(sheet_, 0.4, 33, 99.2, height);
  layout_->Apply();
}

void ScheduleWindow::SetFootnotePane(bool shown, double sheetHeight) {
  app_.S.sched.ShowFootnotes = shown;
  PlaceSheet(sheetHeight);
  notes_->setVisible(shown);
  labels_[kSchedNotesCaption]->setVisible(shown);
  if (app_.menus && app_.menus->Created())
    app_.menus->Update(
        {"ScheduleOptionsMenu", kItemShowFootnotes, ItemState::Enabled,
         std::string(shown ? "Hide &Footnotes\tF9" : "Show &Footnotes\tF9"),
         std::string(shown ? "Hides footnotes." : "Shows footnotes. Scroll bars appear if there are many footnotes.")});
}

void ScheduleWindow::SetUndoItems(bool enabled) {
  if (!app_.menus || !app_.menus->Created()) return;
  const ItemState st = enabled ? ItemState::Enabled : ItemState::Grayed;
  app_.menus->Update(
      {{"ScheduleEditMenu", kItemUndoEdits, st, std::string("&Undo Edits"), std::string(kUndoEditsHelp)},
       {"ScheduleEditMenu", kItemUndoReset, st, std::string("Undo &Reset"), std::string(kUndoResetHelp)}});
}

void ScheduleWindow::SetPasswordItems() {
  if (!app_.menus || !app_.menus->Created()) return;
  const bool open = !PasswordProtected(app_.S);
  app_.menus->Update(
      {{"ScheduleOptionsMenu", kItemCreatePassword, open ? ItemState::Enabled : ItemState::Grayed, std::nullopt,
        std::nullopt},
       {"ScheduleOptionsMenu", kItemChangePassword, open ? ItemState::Grayed : ItemState::Enabled, std::nullopt,
        std::string(open ? "Brings up a dialog box for removing, changing and retrieving a lost passwords."
                         : "Brings up a dialog box for removing, changing and retrieving of lost passwords.")}});
}

void ScheduleWindow::SetDeleteFootnoteItem(bool enabled) {
  if (app_.menus && app_.menus->Created())
    app_.menus->Update({"ScheduleEditMenu", kItemDeleteFootnote, enabled ? ItemState::Enabled : ItemState::Grayed,
                        std::string("&Delete Footnote"), std::string(kDeleteFootnoteHelp)});
}

void ScheduleWindow::AmortSheetAndListBoxUpdate() {
  const auto& d = app_.S.display;
  QFont cells("Arial");
  cells.setPointSizeF(std::max(1.0, ScaledFontSize(d.AmortSheetFont, 1, d.FSM)));
  QFont headings = cells;
  headings.setBold(true);
  model_->Rebind();
  sheet_->setFont(cells);
  sheet_->horizontalHeader()->setFont(headings);
  sheet_->verticalHeader()->setFont(cells);
  const QFontMetrics fm(cells);
  sheet_->verticalHeader()->setDefaultSectionSize(fm.height() + 6);
  const std::vector<int> widths = SheetColumnWidths(app_.S.settings.ExactDayMode, d.AmortSheetColWidth);
  const int perChar = fm.horizontalAdvance('0');
  for (int c = 0; c < model_->columnCount() && c < static_cast<int>(widths.size()); ++c)
    sheet_->setColumnWidth(c, widths[static_cast<std::size_t>(c)] * perChar + 6);
  labels_[kSchedNotesCaption]->setFont(cells);
  notes_->setFont(cells);
  const bool shown = app_.S.sched.ShowFootnotes;
  labels_[kSchedNotesCaption]->setVisible(shown);
  notes_->setVisible(shown);
  ShowFootnotes();
  layout_->Apply();
}

void ScheduleWindow::ScaleToWindow() {
  fontMult_ = FontMultiplier(width(), height(), false);
  const double fsm = app_.S.display.FSM;
  auto font = [&](double points, bool bold) {
    QFont f("Arial");
    f.setPointSizeF(std::max(1.0, ScaledFontSize(points, fontMult_, fsm)));
    f.setBold(bold);
    return f;
  };
  for (const LabelPlace& l : kLabels) {
    if (l.font == LabelPlace::Title)
      labels_[l.id]->setFont(font(16, true));
    else if (l.font == LabelPlace::Label)
      labels_[l.id]->setFont(font(11, true));
    else
      labels_[l.id]->setFont(font(8, false));
  }
  const int side = std::max(16, int(64 * fontMult_));
  layout_->PlacePixels(emblem_, int(width() * 0.89), int(height() * 0.01), side, side);
  layout_->PlacePixels(logo_, int(width() * 0.0075), int(height() * 0.01), logo_->width(), logo_->height());
  PlaceSheet(app_.S.sched.ShowFootnotes ? kSheetWithNotes : kSheetAlone);
  FitCustomerLine();
  AmortSheetAndListBoxUpdate();
}

void ScheduleWindow::FitCustomerLine() {
  // A long name and number are written smaller rather than cut.
  QFont f("Arial");
  f.setPointSizeF(std::max(1.0, ScaledFontSize(11, fontMult_, app_.S.display.FSM)));
  f.setBold(true);
  FitLabelText(labels_[kSchedCustomerLine], f);
}

void ScheduleWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  ScaleToWindow();
}

void ScheduleWindow::StatusBarMessage() {
  if (app_.S.handles.SelectedForm != SelectedFormOf(MenuBar::Schedule)) return;
  app_.main.statusBar()->showMessage(Q(StatusBarText(app_.S)));
}

void ScheduleWindow::ShowSchedule() {
  app_.menus->ShowBar(MenuBar::Schedule);
  app_.main.ShowInside(this);
  SetPasswordItems();
  SetUndoItems(app_.S.sched.UndoCapability == UndoState::EditsToUndo);
  // Grayed until a footnote is clicked; the caption stays as the menu has it.
  if (app_.menus && app_.menus->Created())
    app_.menus->Update({"ScheduleEditMenu", kItemDeleteFootnote, ItemState::Grayed, std::nullopt, std::nullopt});
  StatusBarMessage();
}

void ScheduleWindow::NewSchedule() {
  ShowSchedule();
  if (!ShowOutcome(app_.P, AmortSchedSetUp(session_))) {
    // Refused for figures beyond the limits: back to the calculator, as after Cancel.
    ReturnToCalculator();
    return;
  }
  AmortSheetAndListBoxUpdate();
  StatusBarMessage();
}

bool ScheduleWindow::OpenFromCalculator(const std::string& path) {
  auto& st = app_.S.settings;
  const double k = st.K;
  const PayFreq freq = st.FreqOfPmt;
  const std::string freqStr = st.FreqStr;
  if (!ShowOutcome(app_.P, OpenDataFile(session_, path))) return false;
  // The calculator's own choices come back when the user returns to it.
  st.SelectedK = k;
  st.SelectedFreqOfPmt = freq;
  st.SelectedFreqStr = freqStr;
  if (const FrequencyInfo* f = FindFrequency(ToCode(st.FreqOfPmt))) st.FreqStr = f->name;
  if (app_.calculator) {
    app_.calculator->Form().buttonsEnabled = false;
    app_.calculator->ShowForm();
    app_.calculator->hide();
  }
  ShowSchedule();
  return true;
}

void ScheduleWindow::Run(const std::function<void()>& command, bool hidesWindow) {
  if (!command) return;  // the program plugs in every command at start-up
  if (hidesWindow) hide();
  command();
}

void ScheduleWindow::UpdateIfPending(PendingCalc low, PendingCalc high) {
  const PendingCalc f = app_.S.sched.FillMode;
  if (f >= low && f <= high) ShowOutcome(app_.P, Update(session_));
}

void ScheduleWindow::CellTyped(long row, SheetColumn c, const std::string& typed) {
  if (!ShowOutcome(app_.P, SheetCellTyped(session_, row, c, typed))) model_->RowsChanged(row);
}

void ScheduleWindow::CellDoubleClicked(long row, SheetColumn c) {
  if (!commands_.editCell) return;
  commands_.editCell(row, c);
  const PendingCalc f = app_.S.sched.FillMode;
  if (f > PendingCalc::OnePayment && f <= PendingCalc::RateAndPayment) ShowOutcome(app_.P, Update(session_));
  StatusBarMessage();
}

void ScheduleWindow::SelectionToSel() {
  long first = 0, last = 0;
  if (QItemSelectionModel* m = sheet_->selectionModel()) {
    for (const QItemSelectionRange& r : m->selection()) {
      first = first == 0 ? r.top() + 1 : std::min(first, static_cast<long>(r.top() + 1));
      last = std::max(last, static_cast<long>(r.bottom() + 1));
    }
    if (first == 0 && m->currentIndex().isValid()) first = last = m->currentIndex().row() + 1;
  }
  if (first == 0) first = last = 1;
  auto& sel = app_.S.reports.sel;
  if (sel.size() < 5) sel.resize(5, 0);
  sel[2] = static_cast<double>(first);
  sel[4] = static_cast<double>(last);
}

void ScheduleWindow::FootnoteClicked(int index) { SelectFootnote(session_, index); }

void ScheduleWindow::ReturnToCalculator() {
  if (!ShowOutcome(app_.P, kv::ReturnToCalculator(session_, AskOn(app_.P)))) return;
  ShowFootnotes();
  AmortSheetAndListBoxUpdate();
  hide();
  app_.menus->ShowBar(MenuBar::Calculator);
  if (app_.calculator) {
    CalcForm& F = app_.calculator->Form();
    F.text[kCalcNoteLine] = "";
    F.text[kCalcResultLine] = "";
    F.amountFromBalanceEnabled = false;
    app_.calculator->ShowForm();
    app_.main.ShowInside(app_.calculator);
  }
}

void ScheduleWindow::FileMenu(int id) {
  auto& sc = app_.S.sched;
  switch (id) {
    case kItemSchedOpen:
      ShowOutcome(app_.P, OpenCommand(session_, AskOn(app_.P)));
      SetPasswordItems();
      break;
    case kItemSchedSave: ShowOutcome(app_.P, SaveCommand(session_)); break;
    case kItemSchedSaveAs: ShowOutcome(app_.P, SaveAsCommand(session_)); break;
    case kItemSheetHeightKey:
      // The hidden key changes only the sheet's height.
      sc.ShowFootnotes = !sc.ShowFootnotes;
      PlaceSheet(sc.ShowFootnotes ? kSheetWithNotes : kSheetAlone);
      break;
    case kItemPrintSchedule: Run(commands_.printSchedule); break;
    case kItemReturnToCalculator: ReturnToCalculator(); return;
    case kItemSchedExit: app_.RequestExit(false); return;
    default: break;
  }
  StatusBarMessage();
}

void ScheduleWindow::EditMenu(int id) {
  auto& sc = app_.S.sched;
  switch (id) {
    case kItemUndoEdits: UndoAllEdits(session_); break;
    case kItemUndoReset: MakeUndoAllData(session_); break;
    case kItemLumpsum:
      Run(commands_.lumpsum);
      if (sc.FillMode == PendingCalc::OnePayment || sc.FillMode == PendingCalc::RowsChanged)
        ShowOutcome(app_.P, Update(session_));
      break;
    case kItemPaymentSeries:
      Run(commands_.paymentSeries);
      UpdateIfPending(PendingCalc::PaymentSeries, PendingCalc::PaymentSeries);
      break;
    case kItemRateChange:
      Run(commands_.rateChange);
      UpdateIfPending(PendingCalc::Rate, PendingCalc::RateAndPayment);
      break;
    case kItemDeleteRows: {
      SelectionToSel();
      const RowRange r = SelectedRows(app_.S, RowCount(app_.S));
      sc.FillMode = PendingCalc::RowsChanged;
      ShowOutcome(app_.P, DeleteSelectedRows(session_, r.first, r.last));
      break;
    }
    case kItemCopySchedule: Run(commands_.copySchedule); break;
    case kItemAddFootnote:
      Run(commands_.addFootnote);
      ShowFootnotes();
      break;
    case kItemDeleteFootnote: DeleteSelectedFootnote(session_); break;
    default: break;  // kItemStatusKey only refreshes the status text
  }
  StatusBarMessage();
}

void ScheduleWindow::OptionsMenu(int id) {
  auto& S = app_.S;
  switch (id) {
    case kItemShowFootnotes:
      if (!S.sched.ShowFootnotes)
        SetFootnotePane(true, kSheetWithNotes);
      else
        SetFootnotePane(false, kSheetAloneFromMenu);
      break;
    case kItemSchedMortgageeInfo:
      Run(commands_.mortgageeInfo);
      S.sched.CustomerLineStr = S.display.CustText;
      ShowHeaderTexts();
      if (app_.calculator) app_.calculator->ShowCustomerLine();
      break;
    case kItemSchedHeaderSetup: Run(commands_.headerSetup); break;
    case kItemLockRows: Run(commands_.lockRows); break;
    case kItemCreatePassword: Run(commands_.createPassword); break;
    case kItemChangePassword: Run(commands_.removeChangeRetrievePassword); break;
    case kItemRemovePasswordKey: Run(commands_.undocumentedPasswordRemoval); break;
    default:
      for (int i = 0; i < kSheetFontCount; ++i) {
        if (SheetFontTable()[i].scheduleItem != id) continue;
        S.display.AmortSheetFont = SheetFontTable()[i].points;
        const bool front = isVisible();
        if (front) hide();
        AmortSheetAndListBoxUpdate();
        if (front) show();
        if (app_.menus) app_.menus->CheckAmortSheetFontMenuItem();
      }
      for (int i = 0; i < kSheetWidthCount; ++i) {
        if (SheetWidthTable()[i].scheduleItem != id) continue;
        S.display.AmortSheetColWidth = SheetWidthTable()[i].code;
        AmortSheetAndListBoxUpdate();
        if (app_.menus) app_.menus->CheckAmortSheetColWidthMenuItem();
      }
      break;
  }
  SetPasswordItems();
  StatusBarMessage();
}

void ScheduleWindow::ReportMenu(int id) {
  switch (id) {
    case kItemYearEndReport: Run(commands_.yearEndReport, true); break;
    case kItemSummaryTerm: Run(commands_.summaryOfTerm, true); break;
    case kItemSummaryRows: {
      // The report cuts the highlighted rows to the term and finds where they start.
      SelectionToSel();
      const RowRange r = SelectedRows(app_.S, RowCount(app_.S));
      std::function<void()> summary;
      if (commands_.summaryOfRows) summary = [this, r] { commands_.summaryOfRows(r.first, r.last); };
      Run(summary, true);
      break;
    }
    default: break;
  }
}

void ScheduleWindow::ChartsMenu(int id) {
  std::function<void()> chart;
  if (commands_.chart) chart = [this, id] { commands_.chart(id); };
  Run(chart, true);
}

void ScheduleWindow::ExportMenu(int id) {
  std::function<void()> exportTo;
  if (commands_.exportTo) exportTo = [this, id] { commands_.exportTo(id); };
  Run(exportTo);
  StatusBarMessage();
}

void InstallScheduleWindow(KvApplication& app) {
  auto window = [&app]() -> ScheduleWindow* {
    if (!app.schedule) {
      app.schedule = new ScheduleWindow(app, &app.main);
      app.main.Stack()->addWidget(app.schedule);
      app.schedule->hide();
      if (app.scheduleWindowBuilt) app.scheduleWindowBuilt();
    }
    return app.schedule;
  };
  app.procs.Register("Makecmc2", [window] { window(); });
  app.hooks.resize["ScheduleResize"] = [&app] {
    if (app.schedule) app.schedule->ScaleToWindow();
  };
  app.procs.Register("AmortSheetAndListBoxUpdate", [window] { window()->AmortSheetAndListBoxUpdate(); });
  app.procs.Register("StatusBarMessage", [window] { window()->StatusBarMessage(); });
  app.statusBarMessage = [window] { window()->StatusBarMessage(); };
  app.amortSchedSetUp = [window] { window()->NewSchedule(); };
  // A data file named on the command line or chosen with the calculator's Open.
  app.hooks.openDataFile = [window](const std::string& path) { return window()->OpenFromCalculator(path); };
  // The exit dialog's save.
  app.hooks.saveSchedule = [&app, window](const std::string& name) {
    app.S.sched.FileName1 = name;
    return ShowOutcome(app.P, SaveProc(window()->Session()));
  };
  app.hooks.askSaveName = [&app] {
    return app.P.SaveFileDialog({{"KV-Plus Files (*.kvp)", "*.kvp"}}, "Save Korvell Plus Data File As", "kvp", "");
  };

  // Every schedule menu procedure first makes the schedule window the one in front.
  auto front = [&app, window]() -> ScheduleWindow* {
    ScheduleWindow* w = window();
    if (app.S.handles.SelectedForm == SelectedFormOf(MenuBar::Schedule)) app.main.ShowInside(w);
    return w;
  };
  MenuSystem* m = app.menus;
  m->SetMenuProc("ScheduleFileMenu", [front](int id) { front()->FileMenu(id); });
  m->SetMenuProc("ScheduleEditMenu", [front](int id) { front()->EditMenu(id); });
  m->SetMenuProc("ScheduleOptionsMenu", [front](int id) { front()->OptionsMenu(id); });
  m->SetMenuProc("ScheduleReportMenu", [front](int id) { front()->ReportMenu(id); });
  m->SetMenuProc("ScheduleChartsMenu", [front](int id) { front()->ChartsMenu(id); });
  m->SetMenuProc("ScheduleExportMenu", [front](int id) { front()->ExportMenu(id); });
}

}  // namespace kv

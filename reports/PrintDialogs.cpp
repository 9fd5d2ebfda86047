/*
 * Builds the print options, header set-up and customer information dialogs, and the procedures
 * that open them or print. PrintOptionsDialog keeps the user's choices in c_, writes them into the
 * shared KvState and sets the program printer's copies and orientation; the caller then builds the
 * printout from the stored state and prints it. The header and customer dialogs likewise read
 * their opening values from KvState and write them back only on their confirming button, apart
 * from a few boxes stored at once. Every control gets the object name "c" plus its number, which
 * Preview and PrintCalculation use to find controls again.
 */
#include "reports/PrintDialogs.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "calc/CalculatorWindow.h"
#include "core/ids/ReportControls.h"
#include "platform/qt/QtPlatform.h"
#include "reports/PrintRender.h"
#include "shell/AccessibleNames.h"
#include "shell/BannerWindow.h"
#include "shell/GuiStartup.h"
#include "shell/Menus.h"
#include "shell/PercentLayout.h"
#include "shell/ShellWindows.h"
#include "shell/SplashWindow.h"

namespace kv {

namespace {

// Auto-fill makes the widget paint the palette's Window colour, here the same beige as FactsBeige,
// behind its contents.
void Beige(QWidget* w) {
  w->setAutoFillBackground(true);
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, QColor::fromRgbF(0.93f, 0.9f, 0.87f));
  w->setPalette(pal);
}

// Takes fractional points because the callers divide sizes by the display's FSM factor.
QFont Arial(double points) {
  QFont f("Arial");
  f.setPointSizeF(points);
  return f;
}

// The table width options, narrow to wide (PrintChoices::width 1 to 4).
constexpr int kWidthOptions[4] = {kPrintNarrowOption, kPrintMedium8Option, kPrintMedium10Option, kPrintWideOption};

// Names a control "c" plus its number, e.g. 12 gives "c12"; controls are looked up by this pattern
// later, so every numbered control must pass through here.
template <class W>
W* Named(W* w, int id) {
  w->setObjectName(QString("c%1").arg(id));
  return w;
}

}  // namespace

// RenderLayout draws the layout on whatever paint device RunPrintJob supplies; the layout, state
// and platform are captured by reference, and the result is RunPrintJob's.
PrintResult PrintOnProgramPrinter(const PrintLayout& L, const KvState& S, Platform& P, const std::string& document) {
  return RunPrintJob(P, document, [&](QPagedPaintDevice& device) { return RenderLayout(device, L, S, P); });
}

// ------------------------------------------------------------ print options

PrintOptionsDialog::PrintOptionsDialog(KvState& S, Platform& P, PrintSubject subject,
                                       std::function<PrintLayout()> layout, QWidget* parent)
    : QDialog(parent), S_(S), P_(P), subject_(subject), layout_(std::move(layout)) {
  setObjectName("formPrintOptions");
  setWindowTitle("Select Print Options");
  setModal(true);
  resize(330, 450);
  Beige(this);
  // An FSM of zero or below counts as 1, so the division is always defined; with FSM 1.25 the
  // frames get 8 pt and the options 6.4 pt.
  const double fsm = S.display.FSM > 0 ? S.display.FSM : 1;
  const QFont frameFont = Arial(10 / fsm), optionFont = Arial(8 / fsm);
  // The buttons too: the system's font would not follow the window's fixed size.
  setFont(optionFont);
  auto* L = new PercentLayout(this);
  const bool schedule = subject == PrintSubject::Schedule;
  // c_ holds the choices for the whole life of the dialog; the controls below start from it and
  // ReadChoices writes back into it.
  c_ = OpenPrintChoices(S);
  // A new job: one copy, portrait.
  ProgramPrinter().setCopyCount(1);
  ProgramPrinter().setPageOrientation(QPageLayout::Portrait);

  // The frames are siblings of the options placed over them, not their parents, so lower() keeps
  // each frame beneath its options.
  auto frame = [&](int id, const char* caption, double x, double y, double w, double h) {
    auto* g = Named(new QGroupBox(caption, this), id);
    g->setFont(frameFont);
    L->Place(g, x, y, w, h);
    g->lower();
  };
  // The button's group id is its control number, so idClicked reports that number, and radios_
  // keeps the button for ReadChoices and RowsChanged.
  auto radio = [&](int id, const char* caption, QButtonGroup* group, double x, double y) {
    auto* r = Named(new QRadioButton(caption, this), id);
    r->setFont(optionFont);
    group->addButton(r, id);
    L->Place(r, x, y, 85, 0);
    radios_[id] = r;
    return r;
  };
  auto check = [&](int id, const char* caption, bool on, double x, double y) {
    auto* b = Named(new QCheckBox(caption, this), id);
    b->setFont(optionFont);
    b->setChecked(on);
    L->Place(b, x, y, 85, 0);
    boxes_[id] = b;
    return b;
  };

  frame(kPrintWidthFrame, "Table Width", 3, 1.5, 94, 29);
  auto* widths = new QButtonGroup(this);
  const char* widthCaptions[4] = {"Narrow - Font Size 8 pt ", "Medium - Font Size 8 pt ", "Medium - Font Size 10 pt ",
                                  "Wide - Font Size 10 pt "};
  // Option i stands for width i + 1, so a stored width of 3 checks "Medium - Font Size 10 pt"; a
  // width outside 1 to 4 leaves every width option unchecked.
  for (int i = 0; i < 4; ++i)
    radio(kWidthOptions[i], widthCaptions[i], widths, 6, 6 + 5.5 * i)->setChecked(c_.width == i + 1);

  auto* rows = new QButtonGroup(this);
  // The row options are made for every subject, since RowsChanged and ReadChoices read them, but
  // they are shown only for the schedule; all rows is always the opening choice.
  if (schedule) frame(kPrintRowsFrame, "Rows to be printed", 3, 30.5, 94, 19);
  radio(kPrintAllRowsOption, "All rows ", rows, 6, 35)->setChecked(true);
  radio(kPrintSelectedRowsOption, "Only the rows I have highlighted ", rows, 6, 40.5);
  radios_[kPrintAllRowsOption]->setVisible(schedule);
  radios_[kPrintSelectedRowsOption]->setVisible(schedule);

  frame(kPrintIncludeFrame, "Include", 3, 49.5, 94, 23);
  check(kPrintGridCheck, "Horizontal and Vertical Grid Lines ", c_.grid, 6, 54);
  check(kPrintCumInterestCheck, "Cumulative Interest Column ", c_.cumInterest, 6, 59.5);
  // The footnote box's opening tick is overwritten by RowsChanged at the end of the constructor.
  check(kPrintFootnotesCheck, "Print Footnotes ", c_.footnotes, 6, 65)->setVisible(schedule);

  frame(kPrintOrientationFrame, "Orientation", 3, 72.5, 44, 17.5);
  auto* orientation = new QButtonGroup(this);
  // Portrait is the opening choice whatever c_ holds, matching the printer just set to portrait.
  radio(kPrintPortraitOption, "Portrait ", orientation, 6, 77)->setChecked(true);
  radio(kPrintLandscapeOption, "Landscape ", orientation, 6, 82.5);
  auto* copiesLabel = Named(new QLabel("Number of Copies", this), kPrintCopiesCaption);
  copiesLabel->setFont(optionFont);
  copiesLabel->setWordWrap(true);
  L->Place(copiesLabel, 55, 75, 24, 8);
  // Starts at "1" to match the copy count just given to the printer.
  copies_ = Named(new QLineEdit("1", this), kPrintCopiesBox);
  copies_->setFont(optionFont);
  L->Place(copies_, 81, 76, 15, 0);
  // A preview of the printout with the choices as they stand.
  auto* preview = Named(new QPushButton("Pre&view", this), kPrintPreviewButton);
  L->Place(preview, 55, 84, 41, 6);

  auto* print = Named(new QPushButton("&Print", this), kPrintOk);
  auto* setup = Named(new QPushButton("Printer &Setup", this), kPrintSetupButton);
  auto* cancel = Named(new QPushButton("&Cancel", this), kPrintCancel);
  L->Place(print, 3, 91, 29, 7);
  L->Place(setup, 35.5, 91, 29, 7);
  L->Place(cancel, 68, 91, 29, 7);
  print->setDefault(true);

  copiesLabel->setBuddy(copies_);

  // Changing the rows can change whether footnotes may be printed, so the footnote box is re-ruled
  // on every click.
  connect(rows, &QButtonGroup::idClicked, this, [this] { RowsChanged(); });
  // Writes only when PrintOptions has a fifth entry; RowsChanged reads the same entry back to
  // decide the tick.
  connect(boxes_[kPrintFootnotesCheck], &QCheckBox::toggled, this, [this](bool on) {
    if (S_.display.PrintOptions.size() > 4) S_.display.PrintOptions[4] = on ? 1 : 0;  // kept even on Cancel
  });
  // Any edit marks the number as unread; leaving the box reads it once, so a later Print does not
  // read it and report on it a second time.
  connect(copies_, &QLineEdit::textChanged, this, [this] { copiesRead_ = false; });
  connect(copies_, &QLineEdit::editingFinished, this, [this] { ReadCopies(); });
  connect(setup, &QPushButton::clicked, this, [this] { PrinterSetupDialog(this); });
  connect(preview, &QPushButton::clicked, this, [this] { Preview(); });
  // The order matters: copies first, so a wrong number stops the dialog before anything is stored;
  // then the controls into c_, then c_ into the state, which the caller's layout reads after
  // accept.
  connect(print, &QPushButton::clicked, this, [this] {
    // A number typed and not yet read (Print pressed without leaving the
    // box) is read now; a wrong one keeps the dialog open showing the one
    // copy it gives.
    if (!ReadCopies()) return;
    ReadChoices();
    StorePrintChoices(S_, c_, subject_ == PrintSubject::Schedule);
    ProgramPrinter().setPageOrientation(c_.portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Sets the footnote box's enabled state and tick for the opening row choice.
  RowsChanged();
  // Runs after every control is placed, so the percentages are applied to all of them at once.
  L->Apply();
}

// The value CopiesFromText returns is given to the printer even when the text is rejected. The
// corrected number is written back with signals blocked, so textChanged does not mark it unread; a
// second Print therefore goes through with the corrected count.
bool PrintOptionsDialog::ReadCopies() {
  if (copiesRead_) return true;
  const CopiesEntry read = CopiesFromText(copies_->text().toStdString());
  ShowMessages(P_, read.outcome);
  c_.copies = read.copies;
  ProgramPrinter().setCopyCount(c_.copies);
  const bool valid = read.outcome.accepted();
  if (!valid) {
    const QSignalBlocker block(copies_);
    copies_->setText(QString::number(c_.copies));
    copies_->setFocus();
    copies_->selectAll();
  }
  copiesRead_ = true;
  return valid;
}

// The stored footnote choice is read before RowsChosen updates c_; a missing fifth entry counts as
// off. Blocking the box's signals keeps the toggled handler from writing the rule's result into
// PrintOptions[4], so the user's stored choice survives while footnotes are disabled.
void PrintOptionsDialog::RowsChanged() {
  const bool keep = S_.display.PrintOptions.size() > 4 ? S_.display.PrintOptions[4] == 1 : false;
  RowsChosen(S_, c_, radios_[kPrintAllRowsOption]->isChecked());
  QCheckBox* notes = boxes_[kPrintFootnotesCheck];
  const QSignalBlocker block(notes);  // the rule sets the box; it is no choice of the user
  notes->setEnabled(c_.footnotesEnabled);
  notes->setChecked(c_.footnotesEnabled && keep);
}

// Footnotes and copies are not read here: the footnote box writes its state straight into
// PrintOptions, and the copies go through ReadCopies.
void PrintOptionsDialog::ReadChoices() {
  for (int i = 0; i < 4; ++i)
    if (radios_[kWidthOptions[i]]->isChecked()) c_.width = i + 1;
  c_.grid = boxes_[kPrintGridCheck]->isChecked();
  c_.cumInterest = boxes_[kPrintCumInterestCheck]->isChecked();
  c_.allRows = radios_[kPrintAllRowsOption]->isChecked();
  c_.portrait = radios_[kPrintPortraitOption]->isChecked();
}

// The choices are stored only long enough for layout_ to build a printout from them, then
// PrintOptions and PrintAllRows are put back; the printer's orientation is not put back and stays
// as chosen.
void PrintOptionsDialog::Preview() {
  // The preview shows the printout as it would be printed with these choices.
  const Numbers options = S_.display.PrintOptions;
  const bool allRows = S_.reports.PrintAllRows;
  ReadChoices();
  StorePrintChoices(S_, c_, subject_ == PrintSubject::Schedule);
  ProgramPrinter().setPageOrientation(c_.portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
  const PrintLayout L = layout_();
  S_.display.PrintOptions = options;
  S_.reports.PrintAllRows = allRows;
  QPrintPreviewDialog d(&ProgramPrinter(), this);
  // L is captured by reference and lives until Preview returns, which is after the preview window
  // closes.
  connect(&d, &QPrintPreviewDialog::paintRequested, this,
          [&](QPrinter* printer) { RenderLayout(*printer, L, S_, P_); });
  // The preview's own Print prints as this dialog's Print does, through the
  // program's print job (which asks for a file and reports failures).
  bool print = false;
  // Each preview action whose text is "Print" once its ampersands are removed loses its own
  // handling; it now only flags the request and closes the preview.
  for (QAction* a : d.findChildren<QAction*>()) {
    if (a->text().remove('&') != "Print") continue;
    disconnect(a, &QAction::triggered, nullptr, nullptr);
    connect(a, &QAction::triggered, &d, [&d, &print] {
      print = true;
      d.accept();
    });
  }
  d.exec();
  // Clicking this dialog's Print button reads copies and choices, stores them and accepts, so the
  // actual printing happens in MakePrintOptions after exec returns.
  if (print) findChild<QPushButton*>(QString("c%1").arg(kPrintOk))->click();
}

// The layout callback reads PrintAllRows from the state each time it runs, so it follows whatever
// choices are stored at that moment; it runs for each preview and once more after Print. Cancel
// prints nothing, but a footnote choice already toggled stays stored.
void MakePrintOptions(KvApplication& app, PrintSubject subject, long selFirst, long selLast,
                      const YearEndPrintHeader& yearEnd) {
  KvState& S = app.S;
  auto layout = [&S, subject, selFirst, selLast, yearEnd] {
    return subject == PrintSubject::Schedule ? SchedulePrintout(S, S.reports.PrintAllRows, selFirst, selLast)
                                             : YearEndPrintout(S, yearEnd);
  };
  PrintOptionsDialog d(S, app.P, subject, layout, app.main.centralWidget());
  if (d.exec() != QDialog::Accepted) return;
  PrintOnProgramPrinter(layout(), S, app.P,
                        subject == PrintSubject::Schedule ? "Amortization Schedule" : "Year End Report");
}

// ------------------------------------------------------------ header set-up

HeaderSetupDialog::HeaderSetupDialog(KvState& S, Platform& P, QWidget* parent) : QDialog(parent), S_(S) {
  setObjectName("formHeader2");
  setWindowTitle("Set up for adding a header to your printouts");
  setModal(true);
  resize(620, 412);
  Beige(this);
  auto* L = new PercentLayout(this);
  // Every control gets Arial 8 here; callers that need another size set it on the returned widget
  // afterwards.
  auto place = [&](QWidget* w, int id, double x, double y, double wd, double h) {
    Named(w, id);
    w->setFont(Arial(8));
    L->Place(w, x, y, wd, h);
    w_[id] = w;
    return w;
  };
  place(new QGroupBox("Select type of Header", this), kHeaderKindFrame, 2, 1, 96, 29)->setFont(Arial(10));
  auto* kinds = new QButtonGroup(this);
  auto radio = [&](int id, const char* caption, double x, double y) {
    auto* r = new QRadioButton(caption, this);
    place(r, id, x, y, 90, 0);
    kinds->addButton(r, id);
    return r;
  };
  radio(kHeaderBannerOption, "&Bitmap file 576 x 96 pixels. (Click on Help for info on how to add your own banner)", 4,
        7);
  radio(kHeaderLinesOption, "&Two Lines of Text (Arial 14 Pt Bold and Arial 10 Pt)", 4, 14);
  radio(kHeaderNoneOption, "&No Header", 4, 21);
  place(new QCheckBox("Add &Logo (64 x 64 pixels)", this), kHeaderLogoCheck, 64, 13, 34, 0);
  place(new QGroupBox(" Print Options", this), kHeaderOptionsFrame, 2, 31, 96, 25)->setFont(Arial(10));
  place(new QCheckBox("Print &border", this), kHeaderBorderCheck, 4, 37, 34, 0);
  place(new QCheckBox("Print a &line under header", this), kHeaderRuleCheck, 4, 44, 34, 0);
  place(new QCheckBox("&Print additional line of text on top of banner", this), kHeaderExtraLineCheck, 40, 36, 56, 0);
  place(new QLabel("(Click on Help for more information on this feature)", this), kHeaderExtraLineNote, 43, 44, 50, 10);
  auto* preview = new QFrame(this);
  preview->setFrameShape(QFrame::Box);
  Named(preview, kHeaderPreviewFrame);
  w_[kHeaderPreviewFrame] = preview;
  // The preview frame, banner and extra-line box are placed in pixels, their tops taken from
  // fractions of the 412-pixel design height, e.g. 0.60 × 412 = 247.2, truncated to 247.
  L->PlacePixels(preview, 20, static_cast<int>(0.60 * 412), 580, 101);
  QLabel* banner = MakePicture(P, S.display.kvbanner, this, kHeaderBanner);
  w_[kHeaderBanner] = banner;
  L->PlacePixels(banner, 22, static_cast<int>(0.605 * 412), 576, 96);
  auto* extra = new QLineEdit(this);
  Named(extra, kHeaderExtraLineBox);
  w_[kHeaderExtraLineBox] = extra;
  // The extra-line box sits 192 pixels right of the banner's left edge, over the banner.
  L->PlacePixels(extra, 22 + 192, static_cast<int>(0.79 * 412), 398, 24);
  QLabel* logo = MakePicture(P, S.display.kvlogo3, this, kHeaderLogo);
  w_[kHeaderLogo] = logo;
  L->Place(logo, 4, 62.5, 0, 0);
  place(new QLabel("First line of text (Arial, 14 pt bold on printouts)", this), kHeaderFirstLineCaption, 4, 58.5, 60,
        0);
  place(new QLabel("Second line of text ( Arial, 10 pt on printouts) ", this), kHeaderSecondLineCaption, 4, 74, 60, 0);
  place(new QLineEdit(this), kHeaderFirstLineBox, 4, 65, 92, 0)->setFont(Arial(14));
  place(new QLineEdit(this), kHeaderSecondLineBox, 4, 78, 92, 0)->setFont(Arial(10));
  auto* done = new QPushButton("&Setup completed", this);
  place(done, kHeaderDone, 5, 89, 26, 0);
  auto* cancel = new QPushButton("&Cancel", this);
  place(cancel, kHeaderCancel, 37, 89, 26, 0);
  auto* help = new QPushButton("&Help", this);
  place(help, kHeaderHelpButton, 69, 89, 26, 0);

  NameControls(this, {{kHeaderExtraLineBox, 0, "Additional line of text on top of banner"},
                      {kHeaderFirstLineBox, kHeaderFirstLineCaption},
                      {kHeaderSecondLineBox, kHeaderSecondLineCaption}});

  // Opening state from Hdr.
  const HeaderChoices c = OpenHeaderChoices(S);
  // The kinds are in one exclusive group, so if more than one flag is set, the last of them
  // checked here wins.
  static_cast<QRadioButton*>(w_[kHeaderBannerOption])->setChecked(c.banner);
  static_cast<QRadioButton*>(w_[kHeaderLinesOption])->setChecked(c.lines);
  static_cast<QRadioButton*>(w_[kHeaderNoneOption])->setChecked(c.none);
  static_cast<QCheckBox*>(w_[kHeaderLogoCheck])->setChecked(c.logo);
  static_cast<QCheckBox*>(w_[kHeaderBorderCheck])->setChecked(c.border);
  static_cast<QCheckBox*>(w_[kHeaderRuleCheck])->setChecked(c.rule);
  static_cast<QCheckBox*>(w_[kHeaderExtraLineCheck])->setChecked(c.extraLine);
  extra->setText(Q(c.extra));
  static_cast<QLineEdit*>(w_[kHeaderFirstLineBox])->setText(Q(c.first));
  static_cast<QLineEdit*>(w_[kHeaderSecondLineBox])->setText(Q(c.second));
  // Shows and hides the controls for the stored header kind before any click.
  Arrange(ArrangementOf(c));

  // Arrange works from the controls' current state, so the newly clicked kind is already included.
  connect(kinds, &QButtonGroup::idClicked, this, [this](int) { Arrange(ArrangementOf(Read())); });
  connect(static_cast<QCheckBox*>(w_[kHeaderLogoCheck]), &QCheckBox::clicked, this,
          [this] { Arrange(ArrangementOf(Read())); });
  // Only a click by the user stores the choice; the setChecked(false) in Arrange fires toggled,
  // not clicked, and so leaves Hdr[3] alone. The resize to seven entries makes index 3 exist
  // without losing entries already there.
  connect(static_cast<QCheckBox*>(w_[kHeaderExtraLineCheck]), &QCheckBox::clicked, this, [this](bool on) {
    // Stored at once: Cancel keeps it.
    if (S_.display.Hdr.size() < 7) S_.display.Hdr.resize(7);
    S_.display.Hdr[3] = std::string(on ? "Y" : "N");
    w_[kHeaderExtraLineBox]->setVisible(on);
    w_[kHeaderExtraLineBox]->setEnabled(on);
  });
  connect(done, &QPushButton::clicked, this, [this] {
    StoreHeaderChoices(S_, Read());
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The application is reached through the "kvApp" property set by RunHeaderSetupDialog; without
  // it Help does nothing.
  connect(help, &QPushButton::clicked, this, [this] {
    if (auto* app = property("kvApp").value<void*>()) ShowHelp(*static_cast<KvApplication*>(app), "Header");
  });
  L->Apply();
}

// at() is used because the method is const; every id read here is filled in by the constructor.
HeaderChoices HeaderSetupDialog::Read() const {
  HeaderChoices c;
  c.banner = static_cast<QRadioButton*>(w_.at(kHeaderBannerOption))->isChecked();
  c.lines = static_cast<QRadioButton*>(w_.at(kHeaderLinesOption))->isChecked();
  c.none = static_cast<QRadioButton*>(w_.at(kHeaderNoneOption))->isChecked();
  c.logo = static_cast<QCheckBox*>(w_.at(kHeaderLogoCheck))->isChecked();
  c.border = static_cast<QCheckBox*>(w_.at(kHeaderBorderCheck))->isChecked();
  c.rule = static_cast<QCheckBox*>(w_.at(kHeaderRuleCheck))->isChecked();
  c.extraLine = static_cast<QCheckBox*>(w_.at(kHeaderExtraLineCheck))->isChecked();
  c.extra = static_cast<QLineEdit*>(w_.at(kHeaderExtraLineBox))->text().toStdString();
  c.first = static_cast<QLineEdit*>(w_.at(kHeaderFirstLineBox))->text().toStdString();
  c.second = static_cast<QLineEdit*>(w_.at(kHeaderSecondLineBox))->text().toStdString();
  return c;
}

// Lines and LogoLines both count as text lines; only Banner shows the banner and its extra-line
// controls, and None hides everything but the kind options and the logo check.
void HeaderSetupDialog::Arrange(HeaderArrangement a) {
  auto show = [&](std::initializer_list<int> ids, bool on) {
    for (int id : ids) {
      w_[id]->setVisible(on);
      w_[id]->setEnabled(on);
    }
  };
  const bool banner = a == HeaderArrangement::Banner, none = a == HeaderArrangement::None;
  const bool lines = a == HeaderArrangement::Lines || a == HeaderArrangement::LogoLines;
  show({kHeaderOptionsFrame, kHeaderBorderCheck, kHeaderRuleCheck}, !none);
  show({kHeaderPreviewFrame}, banner || lines);
  show({kHeaderExtraLineNote, kHeaderExtraLineCheck, kHeaderBanner}, banner);
  show({kHeaderExtraLineBox}, banner && static_cast<QCheckBox*>(w_[kHeaderExtraLineCheck])->isChecked());
  show({kHeaderFirstLineCaption, kHeaderSecondLineCaption, kHeaderFirstLineBox, kHeaderSecondLineBox}, lines);
  show({kHeaderLogo}, a == HeaderArrangement::LogoLines);
  // The logo check stays visible but can be changed only with a text-line header.
  w_[kHeaderLogoCheck]->setEnabled(lines);
  // A text-line header has no extra line on the banner; this setChecked fires toggled but not
  // clicked, so Hdr[3] is not rewritten.
  if (lines) static_cast<QCheckBox*>(w_[kHeaderExtraLineCheck])->setChecked(false);
  // With a logo, the text lines move right of it.
  const double w = a == HeaderArrangement::LogoLines ? 100.0 / 620 * w_[kHeaderLogo]->width() : 0;
  for (int id : {kHeaderFirstLineCaption, kHeaderSecondLineCaption, kHeaderFirstLineBox, kHeaderSecondLineBox}) {
    QWidget* x = w_[id];
    const double left = (w > 0 ? w + 5 : 4) / 100 * width();
    x->move(static_cast<int>(left), x->y());
    const bool box = id == kHeaderFirstLineBox || id == kHeaderSecondLineBox;
    if (box) x->resize(static_cast<int>((w > 0 ? 91 - w : 92) / 100 * width()), x->height());
  }
}

// ------------------------------------------------------------ customer

CustomerDialog::CustomerDialog(KvState& S, QWidget* parent) : QDialog(parent), S_(S) {
  setObjectName("formCLT");
  setWindowTitle("Customer information to be included on printouts");
  setModal(true);
  resize(560, 440);
  // At its place on the screen the program is on.
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  move((screen ? screen->availableGeometry().topLeft() : QPoint()) + QPoint(174, 128));
  Beige(this);
  const double fsm = S.display.FSM > 0 ? S.display.FSM : 1;
  // The note and the buttons too: the system's font would not follow the window's fixed size.
  setFont(Arial(10 / fsm));
  auto* L = new PercentLayout(this);
  auto frame = [&](int id, const char* caption, double x, double y, double w, double h) {
    auto* g = Named(new QGroupBox(caption, this), id);
    g->setFont(Arial(12 / fsm));
    L->Place(g, x, y, w, h);
  };
  // Each entry places a caption and its edit box in percentages of the window; a height of 0 is
  // passed for both.
  struct Field {
    int label;
    const char* caption;
    double lx, ly;
    int edit;
    double ex, ey, ew;
  };
  frame(kCustomerMortgageeFrame, "Mortgagee", 1.5, 1.5, 97, 18);
  frame(kCustomerAddressFrame, "Address of mortgagee", 1.5, 20, 48, 55);
  frame(kCustomerPropertyFrame, "Property Address", 50.5, 20, 48, 55);
  const Field fields[] = {
      {kCustomerNameCaption, "Name:", 3, 6, kCustomerNameBox, 3, 10.5, 45},
      {kCustomerNumberCaption, "Mortgage Number:", 52, 6, kCustomerNumberBox, 52, 10.5, 45},
      {kCustomerAddress1Caption, "Address #1:", 3, 25.5, kCustomerAddress1Box, 3, 30, 44.5},
      {kCustomerAddress2Caption, "Address #2:", 3, 37.5, kCustomerAddress2Box, 3, 42, 44.5},
      {kCustomerCityCaption, "City:", 3, 49.5, kCustomerCityBox, 3, 54, 44.5},
      {kCustomerStateCaption, "State/Prov.", 3, 62, kCustomerStateBox, 3, 66, 16},
      {kCustomerZipCaption, "Zip/Postal Code", 26, 62, kCustomerZipBox, 26, 66, 21.5},
      {kCustomerPropertyAddress1Caption, "Address #1:", 52, 25.5, kCustomerPropertyAddress1Box, 52, 30, 44.5},
      {kCustomerPropertyAddress2Caption, "Address #2:", 52, 37.5, kCustomerPropertyAddress2Box, 52, 42, 44.5},
      {kCustomerPropertyCityCaption, "City:", 52, 49.5, kCustomerPropertyCityBox, 52, 54, 44.5},
      {kCustomerPropertyStateCaption, "State/Prov.", 52, 61.5, kCustomerPropertyStateBox, 52, 66, 16},
      {kCustomerPropertyZipCaption, "Zip/Postal Code", 75, 62, kCustomerPropertyZipBox, 75, 66, 21.5},
  };
  // Starts at 1, so the twelve boxes show Customer[1] to Customer[12]; an entry the state lacks
  // shows an empty box.
  std::size_t i = 1;
  for (const Field& f : fields) {
    auto* label = Named(new QLabel(f.caption, this), f.label);
    label->setFont(Arial(10 / fsm));
    L->Place(label, f.lx, f.ly, 0, 0);
    auto* edit = Named(new QLineEdit(this), f.edit);
    edit->setFont(Arial(10 / fsm));
    edit->setText(Q(i < S.display.Customer.size() ? S.display.Customer[i] : ""));
    L->Place(edit, f.ex, f.ey, f.ew, 0);
    label->setBuddy(edit);
    // The two address groups have the same captions; the group tells them apart.
    if (i >= 3)
      edit->setAccessibleName(
          QString("%1, %2").arg(i < 8 ? "Address of mortgagee" : "Property Address", QString(f.caption).remove(':')));
    edits_.push_back(edit);
    ++i;
  }
  auto* note = Named(new QLabel("If all boxes within a group are left blank, the whole group will be skipped on "
                                "printouts. 'Name' and 'Mortgage Number' will also appear on the various windows, "
                                "unless left blank.",
                                this),
                     kCustomerNote);
  note->setWordWrap(true);
  note->setTextFormat(Qt::PlainText);
  L->Place(note, 3, 76, 94, 13);
  auto* ok = Named(new QPushButton("&OK", this), kCustomerOk);
  auto* cancel = Named(new QPushButton("&Cancel", this), kCustomerCancel);
  L->Place(ok, 20, 90, 20, 8);
  L->Place(cancel, 60, 90, 20, 8);
  // texts[k] holds the k-th box, the one filled from Customer[k + 1].
  connect(ok, &QPushButton::clicked, this, [this] {
    std::array<std::string, 12> texts;
    for (std::size_t k = 0; k < texts.size() && k < edits_.size(); ++k) texts[k] = edits_[k]->text().toStdString();
    StoreCustomer(S_, texts);
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  L->Apply();
}

// ------------------------------------------------------------ procedures

void PrintCalculation(KvApplication& app) {
  // Nothing is printed when no calculator window exists.
  if (!app.calculator) return;
  // The texts as the window shows them now, typed ones included.
  std::map<int, std::string> controls = app.calculator->Form().text;
  for (QWidget* w : app.calculator->findChildren<QWidget*>()) {
    const QString name = w->objectName();
    if (!name.startsWith('c')) continue;
    bool number = false;
    const int id = name.mid(1).toInt(&number);
    if (!number) continue;
    if (auto* box = qobject_cast<QLineEdit*>(w))
      controls[id] = box->text().toStdString();
    else if (auto* label = qobject_cast<QLabel*>(w))
      controls[id] = label->text().toStdString();
  }
  PrintOnProgramPrinter(CalculatorPrintout(app.S, controls), app.S, app.P, "Mortgage Calculation");
}

// The static pointer is set only while the dialog runs; a second request during that time brings
// the open dialog forward instead of making another.
void RunMortgageeInfoDialog(KvApplication& app) {
  // Only one at a time: an open one is made current.
  static CustomerDialog* open = nullptr;
  if (open) {
    open->raise();
    open->activateWindow();
    return;
  }
  CustomerDialog d(app.S, app.main.centralWidget());
  open = &d;
  d.exec();
  open = nullptr;
}

void RunHeaderSetupDialog(KvApplication& app) {
  HeaderSetupDialog d(app.S, app.P, app.main.centralWidget());
  // Help reads the application back from this property.
  d.setProperty("kvApp", QVariant::fromValue<void*>(&app));
  d.exec();
}

// The menu commands are set only when menus exist, while the three procedures are always
// registered; every lambda captures the application by reference, so it must outlive them.
void InstallPrintCommands(KvApplication& app) {
  if (app.menus) {
    app.menus->printerSetup = [&app] { PrinterSetupDialog(&app.main); };
    app.menus->printWindow = [&app] { PrintWindowPicture(app.P, &app.main, app.main.Current()); };
  }
  app.procs.Register("PrintCalculationProc", [&app] { PrintCalculation(app); });
  app.procs.Register("MakeCLT", [&app] { RunMortgageeInfoDialog(app); });
  app.procs.Register("MakeHeader2", [&app] { RunHeaderSetupDialog(app); });
}

}  // namespace kv

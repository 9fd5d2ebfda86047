/*
 * Shows the mortgage calculator as a Qt widget whose controls are placed by percent of the window
 * and whose texts live in a CalcForm, F_. Every command follows one path: ReadBoxes copies the
 * boxes into F_, a calculator function changes F_ and the state, SetCostLine refreshes or drops
 * the rate line, and ShowForm writes F_ back into the widgets, names them for screen readers and
 * moves the focus. ScaleToWindow runs on each resize; it rescales the fonts from the window's size
 * and places the controls that depend on it. InstallCalculatorWindow creates the window on first
 * use and routes the calculator's menus to it.
 */
#include "calc/CalculatorWindow.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include <QPushButton>
#include <QResizeEvent>
#include "package/qt/PicturePixmap.h"

#include "calc/Disclosure.h"
#include "calc/LoanFeesDialog.h"
#include "calc/SetupDialogs.h"
#include "platform/qt/QtPlatform.h"
#include "shell/AccessibleNames.h"
#include "shell/DesktopPrograms.h"
#include "shell/FileDialogs.h"
#include "shell/GuiStartup.h"
#include "shell/Menus.h"
#include "shell/PercentLayout.h"
#include "shell/SelectableLabel.h"
#include "shell/SplashWindow.h"

namespace kv {

namespace {

// One row of kPlaces: a control's id and its rectangle in percent of the window's width and
// height, handed to the layout unchanged.
struct Place {
  int id;
  double x, y, w, h;  // percent; h 0 = the control's own height
};

// Fonts: 2 Arial 12 bold, 3 Arial 16 bold, 4 Arial 9, 5 Arial 10 bold.
struct FontSpec {
  double points;
  bool bold;
};
constexpr FontSpec kFont2{12, true}, kFont3{16, true}, kFont4{9, false}, kFont5{10, true};

// The size comes from ScaledFontSize with the window's multiplier and the display's FSM, and is
// never below 1 point, so a very small window still gets a usable font.
QFont ScaledFont(const FontSpec& s, double fontMult, double fsm) {
  QFont f("Arial");
  f.setPointSizeF(std::max(1.0, ScaledFontSize(s.points, fontMult, fsm)));
  f.setBold(s.bold);
  return f;
}

// Used for labels only. Any label not listed here, such as the captions and the unit labels, takes
// font 2.
const FontSpec& FontOf(int id) {
  switch (id) {
    case kCalcTitleLabel:
    case kCalcResultLabel:
    case kCalcResultLine: return kFont3;
    case kCalcFactorLine:
    case kCalcNoteLine:
    case kCalcCostLine: return kFont4;
    case kCalcCustomerLabel: return kFont5;
    default: return kFont2;
  }
}

// The years box and the cost line are not here. PlaceBoxes places the years box by its width
// state, and PlaceCostLine places the cost line under the note's text. The emblem and logo are
// placed in pixels.
const Place kPlaces[] = {
    {kCalcTitleLabel, 13, 2, 75, 20},  {kCalcCustomerLabel, 2, 18, 96, 0},   {kCalcAmountLabel, 2, 25, 17, 14},
    {kCalcRateLabel, 28, 25, 16, 14},  {kCalcBalanceLabel, 47, 25, 18, 14},  {kCalcPeriodLabel, 73, 25, 25, 14},
    {kCalcYearsLabel, 87, 37, 12, 8},  {kCalcAndLabel, 64, 47, 8, 8},        {kCalcPeriodsUnitLabel, 87, 47, 12, 8},
    {kCalcAmountBox, 2, 38, 25, 8},    {kCalcRateBox, 28, 38, 18, 8},        {kCalcBalanceBox, 47, 38, 25, 8},
    {kCalcPeriodsBox, 73, 47, 12, 8},  {kCalcFactorLine, 2, 50, 62, 15},     {kCalcResultLabel, 1, 76, 56, 0},
    {kCalcResultLine, 56, 76, 43, 0},  {kCalcNoteLine, 2, 86, 97, 8},        {kCalculateButton, 71, 64, 27, 9},
    {kCalcChartButton, 42, 64, 27, 9}, {kCalcScheduleButton, 13, 64, 27, 9},
};

}  // namespace

// Every control is created before the placing loop, because that loop finds each id among labels_,
// boxes_ and buttons_.
CalculatorWindow::CalculatorWindow(KvApplication& app, CalculatorCommands commands, QWidget* parent)
    : QWidget(parent), app_(app), commands_(std::move(commands)), layout_(new PercentLayout(this)) {
  setObjectName("formcmc");
  setWindowTitle("  ");
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(237, 230, 222));
  setPalette(pal);

  AddLabel(kCalcTitleLabel, Qt::AlignCenter)->setWordWrap(true);
  AddLabel(kCalcCustomerLabel, Qt::AlignCenter);
  for (int id : {kCalcAmountLabel, kCalcRateLabel, kCalcBalanceLabel, kCalcPeriodLabel})
    AddLabel(id, Qt::AlignLeft | Qt::AlignTop)->setWordWrap(true);
  AddLabel(kCalcYearsLabel, Qt::AlignLeft | Qt::AlignVCenter);
  AddLabel(kCalcAndLabel, Qt::AlignRight | Qt::AlignVCenter);
  AddLabel(kCalcPeriodsUnitLabel, Qt::AlignLeft | Qt::AlignVCenter);
  for (int id : {kCalcAmountBox, kCalcRateBox, kCalcBalanceBox, kCalcYearsBox, kCalcPeriodsBox}) AddBox(id);
  AddLabel(kCalcFactorLine, Qt::AlignLeft | Qt::AlignTop)->setWordWrap(true);
  AddLabel(kCalcResultLabel, Qt::AlignRight | Qt::AlignVCenter);
  AddLabel(kCalcResultLine, Qt::AlignLeft | Qt::AlignVCenter)->setIndent(8);
  AddLabel(kCalcNoteLine, Qt::AlignLeft | Qt::AlignTop)->setWordWrap(true);
  AddLabel(kCalcCostLine, Qt::AlignLeft | Qt::AlignTop)->setWordWrap(true);
  AddButton(kCalculateButton, "Calculate");
  AddButton(kCalcChartButton, "Pmt.&Distr.Ch.");
  AddButton(kCalcScheduleButton, "&Amort.Sched.");
  connect(buttons_[kCalculateButton], &QPushButton::clicked, this, &CalculatorWindow::Calculate);
  connect(buttons_[kCalcChartButton], &QPushButton::clicked, this, &CalculatorWindow::ChangeToChartAndFacts);
  connect(buttons_[kCalcScheduleButton], &QPushButton::clicked, this, &CalculatorWindow::ChangeToAmortSched);
  buttons_[kCalculateButton]->setDefault(true);
  buttons_[kCalculateButton]->setAutoDefault(true);

  // The emblem's picture follows the compounding and is set in ShowPicture. Scaled contents makes
  // it fill the square placed there.
  emblem_ = new QLabel(this);
  emblem_->setObjectName(QString("c%1").arg(kCalcEmblemPicture));
  emblem_->setScaledContents(true);
  // The logo keeps its own pixel size; ScaleToWindow only moves it.
  logo_ = MakePicture(app_.P, app_.S.display.kvlogo2, this, kCalcLogoPicture);

  // Each id is looked up among labels, then boxes, then buttons, so every id in kPlaces must have
  // been added above.
  for (const auto& p : kPlaces) {
    QWidget* w = labels_.count(p.id)  ? static_cast<QWidget*>(labels_[p.id])
                 : boxes_.count(p.id) ? static_cast<QWidget*>(boxes_[p.id])
                                      : static_cast<QWidget*>(buttons_[p.id]);
    layout_->Place(w, p.x, p.y, p.w, p.h);
  }
  // The Return key calculates from any box.
  for (auto& [id, box] : boxes_) connect(box, &QLineEdit::returnPressed, this, &CalculatorWindow::Calculate);
  // The boxes are named by the captions over them; Tab reaches the result right after Calculate.
  NameControls(this, {{kCalcAmountBox, kCalcAmountLabel},
                      {kCalcRateBox, kCalcRateLabel},
                      {kCalcBalanceBox, kCalcBalanceLabel},
                      {kCalcYearsBox, kCalcPeriodLabel}});
  TabOrder(this, {kCalcAmountBox, kCalcRateBox, kCalcBalanceBox, kCalcYearsBox, kCalcPeriodsBox, kCalcScheduleButton,
                  kCalcChartButton, kCalculateButton, kCalcResultLine});

  // The texts are filled and shown only once all controls exist. Fonts and geometry are then set
  // for the current size.
  InitCalcForm(app_.S, F_);
  ShowForm();
  ScaleToWindow();
}

// Labels are plain text, so a name or amount with markup characters shows literally. Each is kept
// in labels_ by id for ShowForm and ScaleToWindow.
QLabel* CalculatorWindow::AddLabel(int id, Qt::Alignment align) {
  // The result is reached, read and copied with the keyboard.
  auto* l = id == kCalcResultLine ? new SelectableLabel(this) : new QLabel(this);
  l->setObjectName(QString("c%1").arg(id));
  l->setAlignment(align);
  l->setTextFormat(Qt::PlainText);
  labels_[id] = l;
  return l;
}

QLineEdit* CalculatorWindow::AddBox(int id) {
  auto* e = new QLineEdit(this);
  e->setObjectName(QString("c%1").arg(id));
  // Unlike textChanged, textEdited is not sent for setText, so ShowForm writing the boxes never
  // clears the result. All boxes are read first because BoxEdited works on F_. Only the result and
  // cost lines are redrawn, not the whole form.
  connect(e, &QLineEdit::textEdited, this, [this, id] {
    ReadBoxes();
    BoxEdited(F_, id);
    labels_[kCalcResultLine]->setText(Q(F_.Text(kCalcResultLine)));
    // The rates shown were those of the figures before the edit.
    SetCostLine(false);
    labels_[kCalcCostLine]->setText(Q(F_.Text(kCalcCostLine)));
    NameBoxesAndResult();
  });
  boxes_[id] = e;
  return e;
}

QPushButton* CalculatorWindow::AddButton(int id, const QString& caption) {
  auto* b = new QPushButton(caption, this);
  b->setObjectName(QString("c%1").arg(id));
  buttons_[id] = b;
  return b;
}

// Each command calls this first, so the calculator functions see what the user typed rather than
// the texts last shown.
void CalculatorWindow::ReadBoxes() {
  for (auto& [id, box] : boxes_) F_.text[id] = S8(box->text());
}

// The years box is 22.5 percent wide when F_.yearsBoxWide says it holds the remaining balance,
// otherwise 12 beside the periods box. The periods box is hidden when F_.periodsBoxVisible is
// false.
void CalculatorWindow::PlaceBoxes() {
  layout_->Place(boxes_[kCalcYearsBox], 73, 38, F_.yearsBoxWide ? 22.5 : 12, 8);
  boxes_[kCalcPeriodsBox]->setVisible(F_.periodsBoxVisible);
}

void CalculatorWindow::ShowPicture() {
  // A square of 64 pixels times the font multiplier, at least 16. For example, 1.5 gives 96, while
  // 0.2 gives int(12.8) = 12, which is raised to 16.
  const int side = std::max(16, int(64 * fontMult_));
  const QPixmap pm = WindowPicture(app_.P, F_.emblemPicture);
  if (!pm.isNull())
    emblem_->setPixmap(pm);
  else
    emblem_->clear();
  layout_->PlacePixels(emblem_, int(width() * 0.89), int(height() * 0.03), side, side);
}

// Labels are written first so that NameBoxesAndResult reads the new captions. A box is rewritten
// only when its text differs, which keeps the cursor and selection in unchanged boxes.
void CalculatorWindow::ShowForm() {
  for (auto& [id, l] : labels_) l->setText(Q(F_.Text(id)));
  NameBoxesAndResult();
  for (auto& [id, box] : boxes_)
    if (box->text() != Q(F_.Text(id))) box->setText(Q(F_.Text(id)));
  PlaceBoxes();
  PlaceCostLine();
  buttons_[kCalcChartButton]->setEnabled(F_.buttonsEnabled);
  buttons_[kCalcScheduleButton]->setEnabled(F_.buttonsEnabled);
  ShowPicture();
  // The Edit item's state follows F_.amountFromBalanceEnabled. The update is skipped while there
  // is no menu system or it is not yet created.
  if (app_.menus && app_.menus->Created())
    app_.menus->Update({"CalculatorEditMenu", kItemMtgeAmtEqualsRemBal,
                        F_.amountFromBalanceEnabled ? ItemState::Enabled : ItemState::Grayed,
                        std::string("&Mtge Amt. = Rem Bal.   F7"), std::nullopt});
  // F_.focus is a one-time request that is honoured only for a box. Its text is selected for
  // retyping, and it is reset to 0 so that a later ShowForm leaves the focus alone.
  if (F_.focus && boxes_.count(F_.focus)) {
    boxes_[F_.focus]->setFocus();
    boxes_[F_.focus]->selectAll();
  }
  F_.focus = 0;
}

void CalculatorWindow::NameBoxesAndResult() {
  // Captions are read from the labels with their line breaks and runs of spaces collapsed, so this
  // must run after the labels get their texts.
  auto caption = [this](int id) { return labels_[id]->text().simplified(); };
  // The years and periods boxes share one caption; their units tell them apart.
  auto withUnit = [&](int box, int unit) {
    const QString u = caption(unit);
    // With an empty unit caption the box is named by the period caption alone; otherwise it is the
    // period caption followed by the unit in parentheses.
    boxes_[box]->setAccessibleName(u.isEmpty() ? caption(kCalcPeriodLabel)
                                               : QString("%1 (%2)").arg(caption(kCalcPeriodLabel), u));
  };
  withUnit(kCalcYearsBox, kCalcYearsLabel);
  withUnit(kCalcPeriodsBox, kCalcPeriodsUnitLabel);
  // The result is heard as its caption and value; a screen reader learns of a
  // new value at once.
  QLabel* result = labels_[kCalcResultLine];
  const QString name = caption(kCalcResultLabel);
  // Name and description are set only when they differ. The description-changed event is therefore
  // sent once per new result, not on every ShowForm or keystroke.
  if (result->accessibleName() != name) result->setAccessibleName(name);
  if (result->accessibleDescription() != result->text()) {
    result->setAccessibleDescription(result->text());
    QAccessibleEvent changed(result, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
  }
}

// Order matters: fonts first, then the years box's place, then Apply lays out the percent places.
// Only after that come the cost line and customer line, which depend on the note's laid-out
// position and the label's new font and width.
void CalculatorWindow::ScaleToWindow() {
  fontMult_ = FontMultiplier(width(), height(), false);
  const double fsm = app_.S.display.FSM;
  auto font = [&](const FontSpec& s) { return ScaledFont(s, fontMult_, fsm); };
  for (auto& [id, l] : labels_) l->setFont(font(FontOf(id)));
  for (auto& [id, b] : boxes_) b->setFont(font(kFont2));
  for (auto& [id, b] : buttons_) b->setFont(font(kFont2));
  layout_->PlacePixels(logo_, int(width() * 0.005), int(height() * 0.01), logo_->width(), logo_->height());
  PlaceBoxes();
  layout_->Apply();
  PlaceCostLine();
  FitCustomerLine();
  ShowPicture();
}

void CalculatorWindow::PlaceCostLine() {
  // Under the note line's text, however many lines the window's width
  // gives it, down to the foot of the window.
  QLabel* note = labels_[kCalcNoteLine];
  QLabel* cost = labels_[kCalcCostLine];
  const int top = std::max(int(height() * 0.92), note->y() + note->heightForWidth(note->width()));
  cost->setGeometry(int(width() * 0.02), top, int(width() * 0.97), std::max(0, height() - top));
}

void CalculatorWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  ScaleToWindow();
}

// The busy indicator lasts only through the calculation and its messages. F_.buttonsEnabled then
// stands for whether the boxes hold a calculated loan, and only then does the cost line show the
// rates.
void CalculatorWindow::Calculate() {
  ReadBoxes();
  {
    ScopedBusy busy(app_.P);
    ShowMessages(app_.P, CalculateMissingVariable(app_.S, F_));
  }
  SetCostLine(F_.buttonsEnabled);
  ShowForm();
}

// Both buttons are disabled and shown so before the setup dialog runs. The window is hidden and
// the schedule started only when the dialog succeeds and a schedule hook is installed.
void CalculatorWindow::ChangeToAmortSched() {
  auto& S = app_.S;
  DeriveFirstPaymentDate(S);
  F_.buttonsEnabled = false;
  ShowForm();
  S.settings.SelectCalculatorChoices();
  // The setup dialog; Cancel brings the calculator back by itself.
  if (!RunAmortSetup(app_) || !app_.amortSchedSetUp) return;
  hide();
  app_.amortSchedSetUp();
}

void CalculatorWindow::ChangeToChartAndFacts() {
  ScopedBusy busy(app_.P);
  F_.buttonsEnabled = false;
  ShowForm();
  if (!commands_.chartAndFacts) return;  // the Chart and Facts window is not part of this build
  // The Chart and Facts menu bar replaces the calculator's before the command runs.
  hide();
  app_.menus->ShowBar(MenuBar::ChartAndFacts);
  commands_.chartAndFacts();
}

void CalculatorWindow::FileMenu(int id) {
  auto& S = app_.S;
  switch (id) {
    // An empty file name does nothing. A chosen file goes to the data-file hook only if one is
    // installed.
    case kItemCalcOpen: {
      S.sched.FileName2 =
          my_StdOpen(app_.P, "KV-Plus Files (*.kvp)|*.kvp|All Files (*.*)|*.*", "Open Korvell Plus Data File", "kvp");
      if (!S.sched.FileName2.empty() && app_.hooks.openDataFile) app_.hooks.openDataFile(S.sched.FileName2);
      break;
    }
    case kItemCalcPrintText:
      if (commands_.printCalculation) commands_.printCalculation();
      break;
    case kItemCalcCompareOffers:
      // F_.buttonsEnabled tells Compare Offers whether the boxes hold a calculated loan.
      if (commands_.compareOffers) commands_.compareOffers(F_.buttonsEnabled);
      break;
    case kItemCalcRunCalculator: ShowMessages(app_.P, StartAccessory(app_.P, Accessory::Calculator)); break;
    case kItemCalcRunNotepad: ShowMessages(app_.P, StartAccessory(app_.P, Accessory::Notepad)); break;
    case kItemCalcRunWordpad: ShowMessages(app_.P, StartAccessory(app_.P, Accessory::Wordpad)); break;
    case kItemCalcExit: app_.RequestExit(false); break;
    default: break;
  }
}

void CalculatorWindow::EditMenu(int id) {
  // Boxes are read first so the items act on what was typed. An unknown id returns without
  // redrawing.
  ReadBoxes();
  switch (id) {
    case kItemMtgeAmtEqualsRemBal:
      MtgeAmtEqualsRemBal(F_);
      SetCostLine(false);
      break;
    case kItemClearAll:
      ClearAll(app_.S, F_);
      app_.S.calc.Fees = 0;  // a new calculation starts without the old loan's fees
      SetCostLine(false);
      break;
    case kItemLoanFees:
      // When RunLoanFeesDialog returns false, nothing is redrawn and the rates stay as shown.
      if (!RunLoanFeesDialog(app_, F_)) return;
      SetCostLine(false);  // the rates shown were those of the fees before
      break;
    case kItemCopyCalcText: {
      ScopedBusy busy(app_.P);
      app_.P.SetClipboardText(CopyMtgeCalcText(app_.S, F_));
      // The beep is the only confirmation that the text was copied.
      app_.P.Beep();
      break;
    }
    default: return;
  }
  ShowForm();
}

void CalculatorWindow::OptionsMenu(int id) {
  if (id == kItemCalcMortgageeInfo) {
    if (commands_.mortgageeInfo) commands_.mortgageeInfo();
    // Mortgagee Info may change the customer text, so the line is refreshed after it, even when no
    // command is installed.
    ShowCustomerLine();
  } else if (id == kItemCalcHeaderSetup) {
    if (commands_.headerSetup) commands_.headerSetup();
  }
}

// The line's text comes from CalculatorCostLine, given whether the current figures were just
// calculated. Callers pass false after any change so that rates of older figures are not shown.
void CalculatorWindow::SetCostLine(bool calculated) { F_.text[kCalcCostLine] = CalculatorCostLine(app_.S, calculated); }

void CalculatorWindow::ShowCustomerLine() {
  F_.text[kCalcCustomerLabel] = app_.S.display.CustText;
  labels_[kCalcCustomerLabel]->setText(Q(F_.text[kCalcCustomerLabel]));
  // The line takes the height of its new text at once, not at the next resize.
  layout_->Apply();
  FitCustomerLine();
}

void CalculatorWindow::FitCustomerLine() {
  // A long name and number are written smaller rather than cut.
  FitLabelText(labels_[kCalcCustomerLabel], ScaledFont(kFont5, fontMult_, app_.S.display.FSM));
}

// The frequency, mode and country items share one pattern: read the boxes, let the calculator
// change F_ and the state, drop the rates because the figures may have changed, then redraw.
// Questions for items 410 and 510 go through AskInBoxes.
void CalculatorWindow::FreqMenu(int id) {
  ReadBoxes();
  FreqOfPmtProc(app_.S, F_, id, AskInBoxes(app_.P));
  SetCostLine(false);
  ShowForm();
}

void CalculatorWindow::ModeMenu(int id) {
  ReadBoxes();
  CalcModeProc(app_.S, F_, id, AskInBoxes(app_.P));
  SetCostLine(false);
  ShowForm();
}

void CalculatorWindow::CountryMenu(int id) {
  ReadBoxes();
  TypeOfMtgeProc(app_.S, F_, id);
  SetCostLine(false);
  ShowForm();
}

// The window is created on the first Makecmc call only, as a child of the main window, and is
// shown inside it on every call. The hooks hold app by reference, and app.menus must exist here.
// Until the window exists, the resize hook and the menu procedures do nothing.
void InstallCalculatorWindow(KvApplication& app, CalculatorCommands commands) {
  app.procs.Register("Makecmc", [&app, commands] {
    if (!app.calculator) app.calculator = new CalculatorWindow(app, commands, &app.main);
    app.main.ShowInside(app.calculator);
  });
  app.hooks.resize["CalculatorResize"] = [&app] {
    if (app.calculator) app.calculator->ScaleToWindow();
  };
  // Every calculator menu procedure first makes the calculator the window in front.
  auto front = [&app]() -> CalculatorWindow* {
    if (!app.calculator) return nullptr;
    app.main.ShowInside(app.calculator);
    return app.calculator;
  };
  MenuSystem* m = app.menus;
  m->SetMenuProc("CalculatorFileMenu", [front](int id) {
    if (auto* w = front()) w->FileMenu(id);
  });
  m->SetMenuProc("CalculatorEditMenu", [front](int id) {
    if (auto* w = front()) w->EditMenu(id);
  });
  m->SetMenuProc("CalculatorOptionsMenu", [front](int id) {
    if (auto* w = front()) w->OptionsMenu(id);
  });
  m->SetMenuProc("FreqOfPmtMenuKVP", [front](int id) {
    if (auto* w = front()) w->FreqMenu(id);
  });
  m->SetMenuProc("CalcModeMenuKVP", [front](int id) {
    if (auto* w = front()) w->ModeMenu(id);
  });
  m->SetMenuProc("TypeOfMtgeMenuKVP", [front](int id) {
    if (auto* w = front()) w->CountryMenu(id);
  });
}

}  // namespace kv

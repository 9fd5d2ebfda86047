#include "calc/SetupDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "calc/CalculatorWindow.h"
#include "platform/qt/QtPlatform.h"
#include "shell/AccessibleNames.h"
#include "shell/GuiStartup.h"
#include "shell/Menus.h"
#include "shell/PercentLayout.h"
#include "shell/SplashWindow.h"

namespace kv {

namespace {

const char* const kMethodText[3] = {
    "Each month is 1/12 th of a year. This method is compatible with mortgage tables and Korvell's calculator. This "
    "method not suitable for weekly and bi-weekly mortgages.",
    "Daily interest factors are based on 365 days per year every year. Feb. 29 is an interest free day.",
    "The interest for a particular day is based on the actual number of days in that year."};

void Beige(QWidget* w) {
  w->setAutoFillBackground(true);
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, QColor::fromRgbF(0.93f, 0.9f, 0.87f));
  w->setPalette(pal);
}

}  // namespace

MonthEndDialog::MonthEndDialog(Platform& P, QWidget* parent) : QDialog(parent) {
  setObjectName("formLDMDia");
  setWindowTitle("I need your help!");
  setModal(true);
  setFixedSize(400, 250);
  move(140, 115);
  // The setup dialog's font, not the system's: the places are fixed pixels.
  if (parent) setFont(parent->window()->font());
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  auto* text = new QLabel(
      "Since the entered date is the last day of the month, the amortizer needs your help in determining whether "
      "payments are made on the same day of each month or the last day of each month.",
      this);
  text->setObjectName(QString("c%1").arg(kMonthEndQuestion));
  text->setWordWrap(true);
  text->setGeometry(16, 12, 368, 80);
  auto* last = new QRadioButton("Last day payments.", this);
  last->setObjectName(QString("c%1").arg(kMonthEndLastDayOption));
  last->setChecked(true);
  last->setGeometry(72, 104, 300, 28);
  auto* same = new QRadioButton("Same day payments", this);
  same->setObjectName(QString("c%1").arg(kMonthEndSameDayOption));
  same->setGeometry(72, 140, 300, 28);
  QLabel* arrow = MakePicture(P, "arrow19.bmp", this, kMonthEndArrow);
  arrow->move(24, 118);
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName(QString("c%1").arg(kMonthEndOk));
  ok->setDefault(true);
  ok->setGeometry(160, 196, 80, 32);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

MonthEnd MonthEndDialog::Answer() const {
  auto* last = findChild<QRadioButton*>(QString("c%1").arg(kMonthEndLastDayOption));
  return last && last->isChecked() ? MonthEnd::LastDay : MonthEnd::SameDay;
}

MonthEnd ModalLDMDia(Platform& P, QWidget* parent) {
  MonthEndDialog dlg(P, parent);
  dlg.exec();
  return dlg.Answer();
}

SetupDialog::SetupDialog(KvApplication& app, QWidget* parent)
    : QDialog(parent), app_(app), layout_(new PercentLayout(this)) {
  setObjectName("formAmortSU");
  setWindowTitle("Setup for Amortization Schedule");
  setModal(true);
  setFixedSize(640, 452);
  Beige(this);
  ask = [this] { return ModalLDMDia(app_.P, this); };

  const double fsm = app_.S.display.FSM > 0 ? app_.S.display.FSM : 1;
  QFont big("Arial"), small("Arial");
  big.setPointSizeF(10 / fsm);
  small.setPointSizeF(8 / fsm);
  setFont(small);

  auto frame = [&](int id, const QString& title, double x, double y, double w, double h) {
    auto* g = new QGroupBox(title, this);
    g->setObjectName(QString("c%1").arg(id));
    g->setFont(big);
    layout_->Place(g, x, y, w, h);
    controls_[id] = g;
  };
  frame(kSetupMethodFrame, "Amortization Method", 1.5, 1.5, 97.5, 61);
  frame(kSetupStartFrame, "Start of Amort. Schedule", 1.5, 63, 40, 35);
  frame(kSetupEndFrame, "End of Amort. Schedule", 43, 63, 39, 35);

  auto* methods = new QButtonGroup(this);
  auto option = [&](int id, const QString& text, double x, double y, QButtonGroup* group, bool isBig) {
    auto* r = new QRadioButton(text, this);
    r->setObjectName(QString("c%1").arg(id));
    if (isBig) r->setFont(big);
    group->addButton(r, id);
    layout_->Place(r, x, y, 0, 0);
    controls_[id] = r;
    return r;
  };
  option(kMethod360Option, "360 Day Method ", 3, 6, methods, true);
  layout_->Place(AddLabel(kSetupMethod360Text, kMethodText[0]), 6, 13, 92, 9);
  auto* lead = new QCheckBox("Mortgage funds required prior to the Start date?", this);
  lead->setObjectName(QString("c%1").arg(kLeadInCheck));
  layout_->Place(lead, 6, 21, 0, 0);
  controls_[kLeadInCheck] = lead;
  layout_->Place(AddLabel(kSetupFundsDateCaption, "If checked enter date:", Qt::AlignRight | Qt::AlignVCenter), 59,
                 21.5, 20.5, 5);
  layout_->Place(AddLabel(kSetupFundsDateHint, Q(app_.S.intl.DateFmtStr), Qt::AlignCenter), 80.5, 17, 15, 4);
  layout_->Place(AddBox(kFundsDateBox), 80, 21.5, 15, 5);
  layout_->Place(AddLabel(kSetupLeadInText,
                          "The period until the Start date will be treated as an interest only mortgage. Interest "
                          "for the number of days until the Start date will be added to the starting balance."),
                 6, 29, 92, 9);
  option(kMethodExact1Option, "Exact Day Method #1 ", 3, 37, methods, true);
  layout_->Place(AddLabel(kSetupMethodExact1Text, kMethodText[1]), 6, 44, 92, 4);
  option(kMethodExact2Option, "Exact Day Method #2 ", 3, 48, methods, true);
  layout_->Place(AddLabel(kSetupMethodExact2Text, kMethodText[2]), 6, 55, 92, 4);

  layout_->Place(AddLabel(kSetupStartDateCaption, "Start date:"), 6, 73, 18, 5);
  layout_->Place(AddLabel(kSetupStartDateHint, Q(app_.S.intl.DateFmtStr), Qt::AlignCenter), 24, 68.5, 15, 4);
  layout_->Place(AddBox(kStartDateBox), 24, 73, 15, 5);
  layout_->Place(AddLabel(kSetupFirstPmtDateCaption, "Date of first payment:"), 6, 84, 18, 10);
  layout_->Place(AddLabel(kSetupFirstPmtDateHint, Q(app_.S.intl.DateFmtStr), Qt::AlignCenter), 24, 81.5, 15, 4);
  layout_->Place(AddBox(kFirstPmtDateBox), 24, 86, 15, 5);
  layout_->Place(
      AddLabel(kSetupFirstPmtNote, "Note: One payment period after the Start date is the First payment date"), 6, 84,
      34, 13);

  auto* ends = new QButtonGroup(this);
  option(kUntilEndOption, "Until end of mortgage ", 45, 69, ends, false);
  option(kTermOption, "For a term of ", 45, 78, ends, false);
  layout_->Place(AddBox(kTermBox), 61, 77.5, 9, 5);
  layout_->Place(AddLabel(kSetupTermYearsCaption, "year(s)"), 72, 78.5, 8, 4);
  option(kUntilDateOption, "Until ", 45, 89, ends, false);
  layout_->Place(AddLabel(kSetupUntilDateHint, Q(app_.S.intl.DateFmtStr), Qt::AlignCenter), 55, 84.5, 15, 4);
  layout_->Place(AddBox(kUntilDateBox), 55, 89, 15, 5);

  auto* ok = new QPushButton("&OK", this);
  ok->setObjectName(QString("c%1").arg(kSetupOk));
  ok->setDefault(true);
  layout_->Place(ok, 84, 71, 14, 7);
  auto* cancel = new QPushButton("&Cancel", this);
  cancel->setObjectName(QString("c%1").arg(kSetupCancel));
  layout_->Place(cancel, 84, 83, 14, 7);
  for (int id :
       {kSetupMethod360Text, kSetupLeadInText, kSetupMethodExact2Text, kSetupMethodExact1Text, kSetupFirstPmtNote})
    static_cast<QLabel*>(controls_[id])->setWordWrap(true);

  NameControls(this, {{kStartDateBox, kSetupStartDateCaption},
                      {kFirstPmtDateBox, kSetupFirstPmtDateCaption},
                      {kFundsDateBox, kSetupFundsDateCaption, "Date the mortgage funds are required"},
                      {kTermBox, kSetupTermYearsCaption, "Term in years"},
                      {kUntilDateBox, 0, "Until date"}});

  OpenSetup(app_.S, F_);
  ShowForm();

  connect(ok, &QPushButton::clicked, this, &SetupDialog::Ok);
  connect(cancel, &QPushButton::clicked, this, &SetupDialog::Cancel);
  connect(methods, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    if (!on || showing_) return;
    ReadBoxes();
    MethodChosen(app_.S, F_, MethodOfOption(id));
    ShowForm();
  });
  connect(ends, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    if (!on || showing_) return;
    ReadBoxes();
    F_.endOption = static_cast<SetupControl>(id);
    if (id == kUntilDateOption) UntilChosen(app_.S, F_);
    ShowForm();
  });
  connect(lead, &QCheckBox::toggled, this, [this](bool on) {
    if (showing_) return;
    ReadBoxes();
    LeadInToggled(app_.S, F_, on);
    ShowForm();
  });
  connect(boxes_[kStartDateBox], &QLineEdit::editingFinished, this, [this] {
    ReadBoxes();
    StartDateChanged(app_.S, F_);
    ShowForm();
  });
  connect(boxes_[kTermBox], &QLineEdit::textEdited, this,
          [this](const QString& t) { app_.S.setup.TermBoxStr = S8(t); });
}

QLabel* SetupDialog::AddLabel(int id, const QString& text, Qt::Alignment align) {
  auto* l = new QLabel(this);
  l->setTextFormat(Qt::PlainText);
  l->setText(text);
  l->setObjectName(QString("c%1").arg(id));
  l->setAlignment(align);
  controls_[id] = l;
  return l;
}

QLineEdit* SetupDialog::AddBox(int id) {
  auto* e = new QLineEdit(this);
  e->setObjectName(QString("c%1").arg(id));
  boxes_[id] = e;
  controls_[id] = e;
  return e;
}

void SetupDialog::ReadBoxes() {
  for (auto& [id, box] : boxes_) F_.text[id] = S8(box->text());
}

void SetupDialog::ShowForm() {
  showing_ = true;
  for (auto& [id, box] : boxes_)
    if (box->text() != Q(F_.Text(id))) box->setText(Q(F_.Text(id)));
  static_cast<QRadioButton*>(controls_[MethodOption(F_.method)])->setChecked(true);
  static_cast<QRadioButton*>(controls_[F_.endOption])->setChecked(true);
  auto* lead = static_cast<QCheckBox*>(controls_[kLeadInCheck]);
  lead->setChecked(F_.leadIn);
  lead->setEnabled(F_.LeadInEnabled());
  // With each box go its label and its date-order hint.
  for (int id : {kFundsDateBox, kSetupFundsDateHint, kSetupFundsDateCaption})
    controls_[id]->setVisible(F_.LeadInEnabled());
  for (int id : {kUntilDateOption, kUntilDateBox, kSetupUntilDateHint}) controls_[id]->setVisible(F_.UntilShown());
  for (int id : {kFirstPmtDateBox, kSetupFirstPmtDateCaption, kSetupFirstPmtDateHint})
    controls_[id]->setVisible(F_.FirstPaymentShown());
  controls_[kSetupFirstPmtNote]->setVisible(!F_.FirstPaymentShown());
  if (F_.focus && boxes_.count(F_.focus)) {
    boxes_[F_.focus]->setFocus();
    boxes_[F_.focus]->selectAll();
  }
  F_.focus = kSetupNoControl;
  showing_ = false;
}

void SetupDialog::Ok() {
  ReadBoxes();
  const SetupOutcome out = SetupOk(app_.S, F_, ask);
  ShowMessages(app_.P, out);
  ShowForm();
  if (out.accepted()) accept();
}

void SetupDialog::Cancel() { QDialog::reject(); }

bool RunAmortSetup(KvApplication& app) {
  SetupDialog dlg(app, &app.main);
  if (dlg.exec() == QDialog::Accepted) return true;
  // Cancelled: back to the calculator with an empty result.
  if (app.calculator) {
    CalcForm& F = app.calculator->Form();
    F.text[kCalcNoteLine] = "";
    F.text[kCalcResultLine] = "";
    F.amountFromBalanceEnabled = false;
    app.calculator->ShowForm();
    app.main.ShowInside(app.calculator);
  }
  app.menus->ShowBar(MenuBar::Calculator);
  return false;
}

void InstallSetupDialogs(KvApplication& app) {
  app.procs.Register("MakeAmortSU", [&app] { RunAmortSetup(app); });
}

}  // namespace kv

#include "calc/LoanFeesDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "calc/CalculatorFees.h"
#include "platform/qt/QtPlatform.h"
#include "shell/GuiStartup.h"

namespace kv {

LoanFeesDialog::LoanFeesDialog(KvApplication& app, const CalcForm& form, QWidget* parent)
    : QDialog(parent), app_(app), form_(form) {
  setObjectName("formFees");
  setWindowTitle("Loan Fees");
  setModal(true);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor::fromRgbF(0.93f, 0.9f, 0.87f));
  setPalette(pal);
  const double fsm = app_.S.display.FSM > 0 ? app_.S.display.FSM : 1;
  QFont font("Arial");
  font.setPointSizeF(10 / fsm);
  setFont(font);

  auto* explanation = new QLabel(
      "Points, fees and charges deducted from the mortgage amount or paid with the loan. They count in its annual "
      "percentage rate (APR and APRC); 0 for none.",
      this);
  explanation->setObjectName(QString("c%1").arg(kFeesExplanation));
  explanation->setTextFormat(Qt::PlainText);
  explanation->setWordWrap(true);
  auto* label = new QLabel("Fees", this);
  label->setObjectName(QString("c%1").arg(kFeesLabel));
  QFont bold = font;
  bold.setBold(true);
  label->setFont(bold);
  box_ = new QLineEdit(Q(FeesBoxText(app_.S)), this);
  box_->setObjectName(QString("c%1").arg(kFeesBox));
  box_->setAccessibleName("Fees");
  label->setBuddy(box_);
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName(QString("c%1").arg(kFeesOk));
  ok->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName(QString("c%1").arg(kFeesCancel));
  connect(ok, &QPushButton::clicked, this, &LoanFeesDialog::Ok);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* grid = new QGridLayout(this);
  grid->addWidget(explanation, 0, 0, 1, 4);
  grid->addWidget(label, 1, 0);
  grid->addWidget(box_, 1, 1, 1, 3);
  grid->addWidget(ok, 2, 2);
  grid->addWidget(cancel, 2, 3);
  grid->setColumnStretch(1, 1);
  setMinimumWidth(QFontMetrics(font).averageCharWidth() * 48);
  box_->selectAll();
}

void LoanFeesDialog::Ok() {
  const Outcome<> out = EnterCalculatorFees(app_.S, form_, S8(box_->text()));
  ShowMessages(app_.P, out);
  if (!out.accepted()) {
    box_->setFocus();
    box_->selectAll();
    return;
  }
  accept();
}

bool RunLoanFeesDialog(KvApplication& app, const CalcForm& form) {
  LoanFeesDialog dlg(app, form, app.main.centralWidget());
  return dlg.exec() == QDialog::Accepted;
}

}  // namespace kv

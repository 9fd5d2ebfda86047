#pragma once
// "Loan Fees": the prepaid finance charges of the calculator's loan (points,
// fees, charges deducted from or paid with it), from the calculator's Edit
// menu. OK keeps an entry the logic accepts; any other shows its message and
// the dialog stays open with the fees as they were.

#include <QDialog>

#include "calc/Calculator.h"

class QLineEdit;

namespace kv {

class KvApplication;

class LoanFeesDialog : public QDialog {
  Q_OBJECT
 public:
  LoanFeesDialog(KvApplication& app, const CalcForm& form, QWidget* parent = nullptr);

  void Ok();

 private:
  KvApplication& app_;
  const CalcForm& form_;
  QLineEdit* box_ = nullptr;
};

// Runs the dialog modally; true when the fees were changed.
bool RunLoanFeesDialog(KvApplication& app, const CalcForm& form);

}  // namespace kv

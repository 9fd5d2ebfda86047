#pragma once
// The dialog "Setup for Amortization Schedule" and the month-end question
// "I need your help!".

#include <QDialog>
#include <map>

#include "calc/AmortSetup.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QRadioButton;
class QCheckBox;

namespace kv {

class KvApplication;
class PercentLayout;

class MonthEndDialog : public QDialog {
  Q_OBJECT
 public:
  explicit MonthEndDialog(Platform& P, QWidget* parent = nullptr);
  // LastDay when "Last day payments." is selected.
  MonthEnd Answer() const;

 protected:
  void reject() override {}  // only OK closes it
};

// Builds and runs the month-end dialog; its answer.
MonthEnd ModalLDMDia(Platform& P, QWidget* parent);

class SetupDialog : public QDialog {
  Q_OBJECT
 public:
  SetupDialog(KvApplication& app, QWidget* parent = nullptr);

  // The month-end question asked at OK; the dialog by default.
  MonthEndQuestion ask;

  void Ok();      // kSetupOk
  void Cancel();  // kSetupCancel
  SetupForm& Form() { return F_; }

 protected:
  void reject() override { Cancel(); }

 private:
  void ReadBoxes();
  void ShowForm();
  QLabel* AddLabel(int id, const QString& text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
  QLineEdit* AddBox(int id);

  KvApplication& app_;
  SetupForm F_;
  PercentLayout* layout_;
  std::map<int, QWidget*> controls_;
  std::map<int, QLineEdit*> boxes_;
  bool showing_ = false;
};

// Runs the setup dialog; true when OK was accepted. Cancelled, it brings
// back the calculator with an empty result.
bool RunAmortSetup(KvApplication& app);

// Registers "MakeAmortSU" (RunAmortSetup).
void InstallSetupDialogs(KvApplication& app);

}  // namespace kv

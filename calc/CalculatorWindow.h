#pragma once
// The mortgage calculator window: the program opens with it and returns to
// it. It shows a CalcForm and hands every event and menu item to the
// calculator's logic.

#include <QWidget>
#include <map>

#include "calc/Calculator.h"
#include "calc/CalculatorCommands.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

class KvApplication;
class PercentLayout;

class CalculatorWindow : public QWidget {
  Q_OBJECT
 public:
  CalculatorWindow(KvApplication& app, CalculatorCommands commands, QWidget* parent = nullptr);

  CalcForm& Form() { return F_; }
  // Shows the form's texts and states in the controls.
  void ShowForm();
  // Re-creates the fonts for the current size and re-applies the layout (CalculatorResize).
  void ScaleToWindow();

  void Calculate();              // kCalculateButton
  void ChangeToAmortSched();     // kCalcScheduleButton
  void ChangeToChartAndFacts();  // kCalcChartButton
  void FileMenu(int id);         // CalculatorFileMenuProc
  void EditMenu(int id);         // CalculatorEditMenuProc
  void OptionsMenu(int id);      // CalculatorOptionsMenuProc
  void FreqMenu(int id);         // FreqOfPmtProc
  void ModeMenu(int id);         // CalcModeProc
  void CountryMenu(int id);      // TypeOfMtgeProc
  // Writes the customer line (kCalcCustomerLabel) after the mortgagee dialog.
  void ShowCustomerLine();

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  QLabel* AddLabel(int id, Qt::Alignment align);
  QLineEdit* AddBox(int id);
  QPushButton* AddButton(int id, const QString& caption);
  void ReadBoxes();
  void PlaceBoxes();
  void ShowPicture();
  void FitCustomerLine();
  // Names the boxes whose captions change with the mode, and the result.
  void NameBoxesAndResult();
  void AfterMenu();
  // The fees line: with APR and APRC after a calculation, else the fees alone.
  void SetCostLine(bool calculated);
  void PlaceCostLine();

  KvApplication& app_;
  CalculatorCommands commands_;
  CalcForm F_;
  PercentLayout* layout_;
  std::map<int, QLabel*> labels_;
  std::map<int, QLineEdit*> boxes_;
  std::map<int, QPushButton*> buttons_;
  QLabel* emblem_ = nullptr;
  QLabel* logo_ = nullptr;
  double fontMult_ = 1;
};

// Registers "Makecmc", "CalculatorResize" and the calculator's menu procedures;
// the window it makes carries out `commands`.
void InstallCalculatorWindow(KvApplication& app, CalculatorCommands commands);

}  // namespace kv

#pragma once
// The print-options dialog, the header set-up dialog, the customer
// ("Mortgagee Info") dialog, and the printouts they lead to.
//
// Entry points for the windows that start them:
//   kItemCalcPrintText                        -> PrintCalculation(app)
//   kItemCalcMortgageeInfo, kItemSchedMortgageeInfo
//                                             -> RunMortgageeInfoDialog(app), then the windows
//                                                show CustText in their customer lines
//   kItemCalcHeaderSetup, kItemSchedHeaderSetup -> RunHeaderSetupDialog(app)
//   kItemPrintSchedule                        -> MakePrintOptions(app, PrintSubject::Schedule, ...)
//   kItemYerPrint                             -> MakePrintOptions(app, PrintSubject::YearEnd, ...)

#include <QDialog>
#include <map>
#include <vector>

#include "reports/PrintLayout.h"
#include "reports/PrintSettings.h"
#include "shell/ProgramPrinter.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace kv {

class KvApplication;

// Prints a layout as one job on the program printer (ProgramPrinter.h:
// copies and orientation live there). `document` names the printout.
PrintResult PrintOnProgramPrinter(const PrintLayout& L, const KvState& S, Platform& P, const std::string& document);

enum class PrintSubject { Schedule, YearEnd };

class PrintOptionsDialog : public QDialog {
  Q_OBJECT
 public:
  // `layout` builds the printout from the stored options (for the preview).
  PrintOptionsDialog(KvState& S, Platform& P, PrintSubject subject, std::function<PrintLayout()> layout,
                     QWidget* parent = nullptr);
  const PrintChoices& Choices() const { return c_; }

 private:
  void RowsChanged();
  // The copies box into the job's copies, once per change; false when it was refused.
  bool ReadCopies();
  void ReadChoices();
  void Preview();
  KvState& S_;
  Platform& P_;
  PrintSubject subject_;
  std::function<PrintLayout()> layout_;
  PrintChoices c_;
  std::map<int, QRadioButton*> radios_;
  std::map<int, QCheckBox*> boxes_;
  QLineEdit* copies_ = nullptr;
  bool copiesRead_ = true;  // the box's "1" is the job's copies on opening
};

// Opens the print-options dialog; on "&Print" stores the options and prints.
// `selFirst`, `selLast`: the schedule sheet's highlighted rows.
// `yearEnd`: the Year End Report window's header texts.
void MakePrintOptions(KvApplication& app, PrintSubject subject, long selFirst = 0, long selLast = 0,
                      const YearEndPrintHeader& yearEnd = {});

class HeaderSetupDialog : public QDialog {
  Q_OBJECT
 public:
  HeaderSetupDialog(KvState& S, Platform& P, QWidget* parent = nullptr);
  // Shows what belongs to the chosen header kind.
  void Arrange(HeaderArrangement a);

 private:
  HeaderChoices Read() const;
  KvState& S_;
  std::map<int, QWidget*> w_;
};

class CustomerDialog : public QDialog {
  Q_OBJECT
 public:
  CustomerDialog(KvState& S, QWidget* parent = nullptr);

 private:
  KvState& S_;
  std::vector<QLineEdit*> edits_;  // Customer 1 to 12 in order
};

// The calculator's File, Print: the calculation as the window shows it.
void PrintCalculation(KvApplication& app);
// Options, Mortgagee Info (one dialog at a time) and Options, Header Setup,
// of the calculator and the schedule window.
void RunMortgageeInfoDialog(KvApplication& app);
void RunHeaderSetupDialog(KvApplication& app);

// Registers "PrintCalculationProc", "MakeCLT" and "MakeHeader2" (the three above),
// and gives the menus' "Print Window" and "Printer Setup" the program printer.
void InstallPrintCommands(KvApplication& app);

}  // namespace kv

#include "program/ProgramWindows.h"

#include "calc/CalculatorWindow.h"
#include "calc/SetupDialogs.h"
#include "reports/PrintDialogs.h"
#include "reports/ReportWindows.h"
#include "reports/ScheduleOutputCommands.h"
#include "schedule/ScheduleWindow.h"
#include "shell/GuiStartup.h"

namespace kv {

void InstallProgramWindows(KvApplication& app) {
  // The calculator lies below the reports and reaches them through this table.
  CalculatorCommands calculator;
  calculator.chartAndFacts = [&app] { ShowChartAndFacts(app); };
  calculator.printCalculation = [&app] { PrintCalculation(app); };
  calculator.mortgageeInfo = [&app] { RunMortgageeInfoDialog(app); };
  calculator.headerSetup = [&app] { RunHeaderSetupDialog(app); };
  calculator.compareOffers = [&app](bool calculated) { ShowCompareFromCalculator(app, calculated); };
  InstallCalculatorWindow(app, std::move(calculator));
  InstallSetupDialogs(app);
  InstallScheduleWindow(app);
  InstallPrintCommands(app);
  InstallScheduleOutputCommands(app);
  InstallReportWindows(app);
}

}  // namespace kv

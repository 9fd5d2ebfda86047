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
  InstallCalculatorWindow(app);
  InstallSetupDialogs(app);
  InstallScheduleWindow(app);
  InstallPrintCommands(app);
  InstallScheduleOutputCommands(app);
  InstallReportWindows(app);
}

}  // namespace kv

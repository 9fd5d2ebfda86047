#include "program/ProgramWindows.h"

#include "calc/CalculatorWindow.h"
#include "calc/SetupDialogs.h"
#include "reports/PrintDialogs.h"
#include "shell/GuiStartup.h"

namespace kv {

void InstallProgramWindows(KvApplication& app) {
  InstallCalculatorWindow(app);
  InstallSetupDialogs(app);
  InstallPrintCommands(app);
}

}  // namespace kv

#include "core/StartupSequence.h"

namespace kv {

const std::vector<std::string>& RunFiles1Modules() {
  static const std::vector<std::string> kModules{"f4", "f8", "splash"};
  return kModules;
}

const std::vector<std::string>& RunFiles2Modules() {
  static const std::vector<std::string> kModules{
      "qtvstdxp6", "cmcmenu", "f1",     "f2a",   "f3",     "f5",      "cmc1",     "cmc2f", "cmc3",    "cmc3a", "cmc3b",
      "cmc3c",     "cmc3d",   "cmc4",   "cmc5",  "cmc6",   "amortsu", "ldmdia",   "lsp",   "csp",     "chint", "edit",
      "addfn",     "clt",     "export", "print", "banner", "header2", "printopt", "pwd",   "lockrows"};
  return kModules;
}

const std::vector<std::string>& ResizeOrder() {
  static const std::vector<std::string> kOrder{
      "CalculatorResize",     "ScheduleResize",         "AmortBarChartResize",
      "AmortLineChartResize", "PaymentsBarChartResize", "InterestPieChartResize",
      "ChartAndFactsResize",  "SummaryReportResize",    "YearEndReportResize"};
  return kOrder;
}

const std::vector<std::string>& StartupSteps() {
  static const std::vector<std::string> kSteps{"InitializeVariables",
                                               "InitializeToolStatusBars",
                                               "InitialScreenParams",
                                               "PrinterDefaults",
                                               "CalculateFontSizeMultiplier",
                                               "RunFiles1",
                                               "InternationalVariables",
                                               "HideVeloxMenus",
                                               "DisplaySettings",
                                               "SplashScreenMenu",
                                               "LoadConfig",
                                               "KVPSetup",
                                               "PlaceMainWindow",
                                               "MakeSplash",
                                               "RunFiles2",
                                               "CloseSplashForm",
                                               "Makecmc2",
                                               "CreateMenus",
                                               "Makecmc",
                                               "CalculatorMenus",
                                               "InstallAppProc",
                                               "InstallHelpKey"};
  return kSteps;
}

}  // namespace kv

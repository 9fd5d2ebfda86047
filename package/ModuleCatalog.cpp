#include "package/ModuleCatalog.h"

#include <algorithm>

#include "core/StartupSequence.h"
#include "package/Package.h"

namespace kv {

namespace {

Instruction Ins(std::uint8_t op, std::vector<std::int64_t> args = {}) { return MakeInstruction(op, std::move(args)); }

}  // namespace

const std::vector<ModuleOwnership>& ModuleCatalog() {
  static const std::vector<ModuleOwnership> kCatalog{
      {"kvp32",
       {"InitializeVariables",
        "InitializeToolStatusBars",
        "InitialScreenParams",
        "PrinterDefaults",
        "CalculateFontSizeMultiplier",
        "RunFiles1",
        "RunFiles2",
        "InternationalVariables",
        "HideVeloxMenus",
        "DisplaySettings",
        "SplashScreenMenu",
        "LoadConfig",
        "KVPSetup",
        "PlaceMainWindow",
        "appProc",
        "ResizeAll",
        "ExitProc",
        "SaveConfig",
        "ShowHelpIndex",
        "InstallAppProc",
        "InstallHelpKey"},
       {}},
      {"f4", {}, {}},
      {"f8",
       {"ModifyDateFormatInNotes"},
       {"ValMnyBx", "ValPctBx", "ValNumBx", "ValAbsNumBx", "FmtNumBx", "FmtPctBx", "DateStringInUSFmt",
        "NewDateStringFormat", "DetermineDateFmtStrOfFileData", "ChangeCurrencyToSelectedRegionalSettingsFormat",
        "ChangePctIntToSelectedRegionalSettingsFormat", "ChangeNumToSelectedRegionalSettingsFormat"}},
      {"splash", {"MakeSplash", "AboutProc", "CloseSplashForm"}, {}},
      {"qtvstdxp6", {"my_StdOpen", "my_StdSaveAs"}, {}},
      {"cmcmenu",
       {"CreateMenus",
        "CalculatorMenus",
        "AmortSchedMenus",
        "ChartAndFactsMenus",
        "ChartMenus",
        "ReportMenus",
        "YearEndReportMenus",
        "HelpScreenMenus",
        "CalculatorFileMenuProc",
        "CalculatorEditMenuProc",
        "CalculatorOptionsMenuProc",
        "FreqOfPmtProc",
        "CalcModeProc",
        "TypeOfMtgeProc",
        "KVHelpMenuProc",
        "ScheduleFileMenuProc",
        "ScheduleEditMenuProc",
        "ScheduleExportMenuProc",
        "ScheduleOptionsMenuProc",
        "ScheduleChartsMenuProc",
        "ScheduleReportMenuProc",
        "ChartAndFactsMenuProc",
        "Chart1MenuProc",
        "ReportMenuProc",
        "YearEndMenuProc"},
       {}},
      {"f1", {"NumYearsAndRemainingPeriodsCalc"}, {"NumPmtsCalc", "IntRateMoreThen1000Pct", "DateInLeapYear"}},
      {"f2a",
       {},
       {"EquivInt", "ExactDayEquivInt", "IntRateCalc", "PmtCalc", "NPerCalc", "FValCalc", "PValCalc", "EIFCalc"}},
      {"f3", {"NextDateCalc", "LastDayModeCalc"}, {"NumOfDaysCalc", "NextPmtDate"}},
      {"f5", {}, {"JustTheFileName", "GetWinDir", "GetRoot"}},
      {"cmc1",
       {"Makecmc", "CalculatorResize", "formproccmc", "CalculateMissingVariable", "NPCalculation", "FillLabels",
        "AmortSchedSetUp", "CopyMtgeCalc", "ChangeToAmortSched", "ChangeToChartAndFacts", "StatusBarMessage"},
       {}},
      {"cmc2f",
       {"Makecmc2", "ScheduleResize", "ScheduleWindowProc", "SaveProc", "LoadDataFile", "CalculateSheetData",
        "AmortSheetAndListBoxUpdate", "CalcDateValues", "DeleteSelectedRows", "CopyAmortSched",
        "CheckAmortSheetFontMenuItem", "CheckAmortSheetColWidthMenuItem"},
       {}},
      {"cmc3", {"KVChartProc", "CloseExistingCharts"}, {}},
      {"cmc3a", {"Makecmc3a", "AmortBarChartResize"}, {}},
      {"cmc3b", {"Makecmc3b", "AmortLineChartResize"}, {}},
      {"cmc3c", {"Makecmc3c", "PaymentsBarChartResize"}, {}},
      {"cmc3d", {"Makecmc3d", "InterestPieChartResize"}, {}},
      {"cmc4", {"Makecmc4", "ChartAndFactsResize"}, {}},
      {"cmc5",
       {"Makecmc5", "SummaryReportResize", "formproccmc5", "FillSummaryReport", "CalculateAndEnterSummaryData"},
       {}},
      {"cmc6",
       {"Makecmc6", "YearEndReportResize", "formproccmc6", "MakeYearEndReport", "YearEndReportCaptions",
        "YearEndSheetUpdate", "FillYearEndSheet", "CalculateYearEndData", "RecalculateYearEndReport",
        "UncheckMonthMenuItems", "CopyYearEndSummary"},
       {"EndOfYear", "LastDayOfMonth"}},
      {"amortsu", {"MakeAmortSU", "SetupForExactDayMode", "EstablishNumYears", "ModifyNumYears"}, {}},
      {"ldmdia", {"MakeLDMDia", "ModalLDMDia"}, {}},
      {"lsp", {"MakeLSP", "LumpsumPaymentProc"}, {}},
      {"csp", {"MakeCSP", "SeriesOfPaymentsProc"}, {}},
      {"chint", {"MakeChInt", "NewPctIntProc"}, {}},
      {"edit", {"MakeEdit", "MakeUndoAllData", "UndoAllEdits", "AddRow", "FootnoteProc"}, {}},
      {"addfn", {"MakeAddFN"}, {}},
      {"clt", {"MakeCLT", "PrintCustomerInfo"}, {}},
      {"export",
       {"ExportSpreadsheetData", "ExportYearEndData", "ExportToDBF", "ExportToWKS", "ExportToXLS", "ExportToCSV",
        "ExportToTXT"},
       {}},
      {"print", {"PrintCalculationProc", "PrintScheduleProc", "PrintSummaryProc", "PrintYearEndProc", "PrintLine"}, {}},
      {"banner", {"MakeBanner", "PrintBanner", "BannerSetup"}, {}},
      {"header2", {"Makeheader2", "InitializeHeaderSetup"}, {}},
      {"printopt", {"MakePrintOptions"}, {}},
      {"pwd", {"CreatePwdDia", "CreatePwdDiaProc", "RemoveChangeRetrieveLostPwd", "PwdLoopProc"}, {"PwdGen"}},
      {"lockrows", {"MakeLockRows", "LockRowsProc"}, {}},
      {"qtvstdxp3", {}, {}},
  };
  return kCatalog;
}

std::vector<std::string> ModuleNames() {
  std::vector<std::string> names;
  for (const auto& m : ModuleCatalog()) names.push_back(m.module);
  return names;
}

std::uint16_t ModuleBuilder::Sym(const std::string& name) {
  if (std::uint16_t s = m_.FindSymbol(name)) return s;
  m_.symbols.push_back(name);
  return static_cast<std::uint16_t>(m_.symbols.size());
}

Instruction ModuleBuilder::PushString(const std::string& text) {
  auto it = std::find(m_.strings.begin(), m_.strings.end(), text);
  if (it == m_.strings.end()) it = m_.strings.insert(m_.strings.end(), text);
  return Ins(kOpPushConst, {kConstString, it - m_.strings.begin()});
}

void ModuleBuilder::Add(std::vector<Instruction> code, const std::string& source) {
  const std::size_t st = m_.statements.size();
  for (std::size_t i = 0; i < code.size(); ++i)
    if (code[i].op == kOpPushConst && code[i].args.size() == 2 && code[i].args[0] == kConstString)
      stringPatches_.push_back({st, i});
  Statement s;
  s.code = std::move(code);
  m_.statements.push_back(std::move(s));
  source_.push_back(source);
}

void ModuleBuilder::Procedure(const std::string& name, const std::vector<std::vector<Instruction>>& body, bool function,
                              const std::vector<std::string>& bodySource) {
  Instruction start = Ins(function ? kOpFuncStart : kOpProcStart, {Sym(name), 0, 0, 0, 0, 0});
  const std::size_t at = m_.statements.size();
  Add({start}, std::string(function ? "Function " : "Sub ") + name + "()");
  for (std::size_t i = 0; i < body.size(); ++i) Add(body[i], i < bodySource.size() ? bodySource[i] : std::string());
  Add({Ins(function ? kOpEndFunc : kOpEndProc)}, function ? "End Function" : "End Sub");
  endPatches_.push_back({at, m_.statements.size()});
}

Module ModuleBuilder::Finish() {
  if (m_.statements.empty()) Add({}, "");
  // The module's last end of a procedure closes the module.
  Statement& last = m_.statements.back();
  if (!last.code.empty() && (last.code.back().op == kOpEndProc || last.code.back().op == kOpEndFunc))
    last.code.back().moduleEnd = true;
  LayOutModule(m_);
  std::uint32_t end = m_.statements.back().offset + 6;
  for (const auto& in : m_.statements.back().code) end += static_cast<std::uint32_t>(EncodedSize(in));
  for (auto [st, target] : endPatches_)
    m_.statements[st].code[0].args[5] = target < m_.statements.size() ? m_.statements[target].offset : end;
  for (auto [st, i] : stringPatches_) {
    Instruction& in = m_.statements[st].code[i];
    in.args[1] = m_.stringOffsets[static_cast<std::size_t>(in.args[1])];
  }
  std::uint32_t chars = 0;
  for (std::size_t i = 0; i < m_.statements.size(); ++i) {
    m_.statementTable[i].line = static_cast<std::uint32_t>(i + 1);
    m_.statementTable[i].charOffset = chars;
    m_.statementTable[i].length = static_cast<std::uint16_t>(std::min<std::size_t>(source_[i].size(), 0xFFFF));
    chars += static_cast<std::uint32_t>(source_[i].size() + 2);
  }
  LayOutModule(m_);
  return m_;
}

std::optional<Module> BuildProgramModule(const std::string& name) {
  const std::string key = AsciiLower(name);
  auto it = std::find_if(ModuleCatalog().begin(), ModuleCatalog().end(),
                         [&](const ModuleOwnership& o) { return o.module == key; });
  if (it == ModuleCatalog().end()) return std::nullopt;

  ModuleBuilder b;
  std::vector<std::string> procs = it->procedures;
  if (key == "kvp32") {
    // The start-up sequence; a step that no other module owns belongs here.
    for (const auto& step : StartupSteps()) {
      b.Add({Ins(kOpCallProc, {b.Sym(step), 0})}, step);
      const bool owned = std::any_of(ModuleCatalog().begin(), ModuleCatalog().end(), [&](const ModuleOwnership& o) {
        return std::find(o.procedures.begin(), o.procedures.end(), step) != o.procedures.end();
      });
      if (!owned) procs.push_back(step);
    }
    auto runFiles = [&b](const std::vector<std::string>& modules) {
      std::vector<std::vector<Instruction>> body;
      std::vector<std::string> source;
      for (const auto& m : modules) {
        body.push_back({b.PushString(m), Ins(kOpRunModule, {0})});
        source.push_back("Run \"" + m + "\"");
      }
      return std::make_pair(body, source);
    };
    auto [rf1, src1] = runFiles(RunFiles1Modules());
    auto [rf2, src2] = runFiles(RunFiles2Modules());
    procs.erase(std::remove_if(procs.begin(), procs.end(),
                               [](const std::string& p) { return p == "RunFiles1" || p == "RunFiles2"; }),
                procs.end());
    b.Procedure("RunFiles1", rf1, false, src1);
    b.Procedure("RunFiles2", rf2, false, src2);
  } else if (key == "qtvstdxp6") {
    // Declares the dialog library's functions: library and function name are
    // the two strings pushed before each declaration.
    for (const char* fn : {"stdopen_xp", "stdsaveas_xp", "do_shell"}) {
      Instruction decl = Ins(kOpDeclareExternal, {3, b.Sym(fn), kConstString, 2});
      decl.argTypes = {kConstString, kConstString};
      b.Add({b.PushString("qtvstdxp"), b.PushString(fn), decl},
            std::string("Declare Function ") + fn + " Lib \"qtvstdxp\"");
    }
  }
  for (const auto& p : procs) b.Procedure(p, {});
  for (const auto& f : it->functions) b.Procedure(f, {}, true);
  return b.Finish();
}

std::optional<Bytes> CompileProgramModule(const std::string& name, std::string* err) {
  auto m = BuildProgramModule(name);
  if (!m) {
    if (err) *err = "\"" + name + "\" is no module of the program";
    return std::nullopt;
  }
  return WriteModule(*m, err);
}

}  // namespace kv

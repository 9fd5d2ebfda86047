#pragma once
// The program's shared values, one object, grouped by owner. Names are those
// the whole program uses; a trailing "Str" marks a text. Arrays start at index
// 1: element 0 exists but is never used.

#include <functional>
#include <string>
#include <vector>

namespace kv {

using Numbers = std::vector<double>;
using Texts = std::vector<std::string>;

// Calculator inputs and results.
struct CalcState {
  double PVal = 0;
  std::string PValStr = " ";
  double IntRate = 0;
  std::string IntRateStr = " ";
  double Pmt = 0;
  std::string PmtStr;
  double FVal = 0;
  std::string FValStr;  // 0 in the money picture, set by InternationalVariables
  double NP = 1;
  double EIF = 0;
  std::string IFStr = " ";
  double Years = 0;
  double RemainingPeriods = 0;
  double MinPmt = 0;
  double NumYears = 0;
  std::string TOMStr;
  std::string CalcNote = "Note : Remaining Balance is the balance at the end of the mortgage. (Normally $0.00)";
  std::string KVVersion = "Version 6.5";
};

// Payment frequency, compounding, mode and day-count settings.
struct ModeSettings {
  double FreqOfPmt = 5;
  std::string FreqStr = "Monthly";
  double K = 0;
  double Mode = 1;
  double FreqOfPmtOnExit = 5;
  std::string FreqStrOnExit = "Monthly";
  double KForSavingOnExit = 0;
  double CalcModeOnExit = 1;
  double SelectedK = 0;
  double SelectedFreqOfPmt = 5;
  std::string SelectedFreqStr = "Monthly";
  double ChangeInFreqOfPmt = 1;
  double ExactDayMode = 1;
  double WeeklyExactDayMode = 1;
  double MonthlyExactdayMode = 1;
  double LDM = 0;
  double DateValCorrFactor = 0;
  double YE = 12;
  double iv = 1;
};

// Amortization setup.
struct SetupState {
  std::string StartDate;
  double StartDateVal = 0;
  std::string FundsReqdDate;
  std::string FirstPmtDate;
  double FirstPmtDateVal = 0;
  std::string LastDate;
  double LastDateVal = 0;
  double LastPmtDateVal = 0;
  std::string TermBoxStr = "1";
  std::string TermStr;
  double EndOfChartSeln = 1;
  double ContinueSetup = 0;
  double NMax = 0;
};

// The schedule: parallel arrays, one element per row from index 1.
struct ScheduleState {
  Numbers Pmt_Num{0, 1};
  Texts Date{"", ""};
  Numbers DateVal{0, 0};
  Numbers Days{0, 0};
  Numbers Pct_Int{0, 0};
  Numbers EqIntF{0, 0};
  Numbers Payment{0, 0};
  Numbers Interest{0, 0};
  Numbers Principal{0, 0};
  Numbers Balance{0, 0};
  Numbers Cum_Int{0, 0};
  Texts Notes{"", ""};

  double LastN = 1;
  double PresentValue = 0;
  double FillMode = 0;
  double IntChanged = 0;
  double ModifyLastPmt = 0;
  double LLR = 0;
  Texts SPwdStr{"", "", "", "", "K", ""};
  double ShowFootnotes = 0;
  double FootnoteSelected = 0;
  double SaveWngMode = 0;
  double UndoCapability = 0;
  std::string FileName1;
  std::string FileName2;

  // Header texts of the schedule window, stored in the data file.
  std::string T40Str, T45Str, T60Str, T80Str, T100Str, T200Str, T210Str;

  // Pending change of the next calculation (see FillMode).
  double PmtNum = 0;
  double NewPmt = 0;
  double StartPmtNum = 0;
  double NewPctInt = 0;
  double LumpsumPmt = 0;
  double Continue = 1;  // 1: the last edit was accepted

  // Payments and rates as the last calculation left them; a refused cell
  // edit is restored from these.
  Numbers PaymentNow{0, 0};
  Numbers Pct_IntNow{0, 0};

  // Undo snapshot of the schedule arrays and the Annual Interest text.
  Numbers UndoAllPmt_Num{0, 1};
  Texts UndoAllDate{"", ""};
  Numbers UndoAllDays{0, 0};
  Numbers UndoAllPct_Int{0, 0};
  Numbers UndoAllPayment{0, 0};
  Numbers UndoAllInterest{0, 0};
  Numbers UndoAllPrincipal{0, 0};
  Numbers UndoAllBalance{0, 0};
  Numbers UndoAllCum_Int{0, 0};
  Numbers UndoAllEqIntF{0, 0};
  Numbers UndoAllDateVal{0, 0};
  std::string UndoAllT100Str;

  // Day number each Date text was last written from (not stored anywhere):
  // a recalculation rewrites only the texts whose date changed. Whoever
  // writes a Date text directly marks that row with -1.
  Numbers DateTextDay;
  std::string DateTextPicture;
};

// Year End Report, Summary report and chart values.
struct ReportState {
  Texts SOY_Date{""};
  Texts EOY_Date{""};
  Numbers Yearly_Pmt{0};
  Numbers Yearly_IntPmt{0};
  Numbers Yearly_PrPmt{0};
  Numbers EOY_Bal{0};
  Numbers EOY_CumInt{0};
  double YrNum = 0;
  double NSt = 0;
  double NEnd = 0;
  double StBal = 0;
  std::string StDateStr;
  double ShowKey = 0;
  std::string CMCToBePrinted;
  double PrintAllRows = 1;
  Numbers sel{0, 0, 0, 0, 0};
};

// Regional notation, set once at start-up.
struct RegionalState {
  std::string IntDecSep = ".";
  std::string Int1000Sep = ",";
  std::string IntCurSym = "$";
  std::string IntDateSep = "/";
  std::string IntDateFmt = "D(m1/d1/y2)";
  std::string DateFmtStr = "mm/dd/yyyy";
  std::string FirstDateField = "m";
  std::string FileDateFmtStr;
  std::string SystDirStr;
  std::string WinDirStr;
  std::string RootStr;
};

// Display and print preferences.
struct DisplayPrefs {
  double FSM = 1;
  double AmortSheetFont = 9;
  double AmortSheetColWidth = 3;
  double YearEndReportFont = 9;
  double YearEndRepColWidth = 3;
  Numbers PrintOptions{0, 1, 1, 2, 1};
  Texts Hdr{"", "B", "B", "N", "", "", ""};
  Texts Customer = Texts(13);
  std::string CustText;
  std::string kvlogo1 = "kv4big.bmp";
  std::string kvlogo2 = "kv64x64.bmp";
  std::string kvlogo3 = "kv64x64.bmp";
  std::string kvbanner = "kvbanner.bmp";
  std::string CustLogo = "kv4big.bmp";
  Numbers LogoSize{0, 10, 10, 160, 160};
  Numbers FWTxt{0, 32, 20, 66, 44};
  Texts LineStr = Texts(5);
  Numbers ScreenPos{0, 0, 0, 640, 452};
  std::string kvTitleStr = "Korvell Plus";
};

// Which window is showing and how the program is being closed.
struct WindowHandles {
  std::string SelectedForm = "cmc1";
  double ExitReminder = 0;
  std::string ConfigFile = "kv.cfg";
  double ScreenWidth = 0;
  double ScreenHeight = 0;
};

struct KvState {
  CalcState calc;
  ModeSettings settings;
  SetupState setup;
  ScheduleState sched;
  ReportState reports;
  RegionalState intl;
  DisplayPrefs display;
  WindowHandles handles;
};

// Font scaling: a font of nominal size `points` in a window whose main window
// client area is W x H pixels. Charts use the width only.
double FontMultiplier(double clientWidth, double clientHeight, bool chartWindow);
double ScaledFontSize(double points, double fontMult, double fsm);

}  // namespace kv

#pragma once
// The program's shared values, one object, grouped by owner. Names are those
// the whole program uses; a trailing "Str" marks a text. Arrays start at index
// 1: element 0 exists but is never used.

#include <functional>
#include <string>
#include <vector>

#include "core/Codes.h"

namespace kv {

using Numbers = std::vector<double>;
using Texts = std::vector<std::string>;

// Calculator inputs and results; the calculator sets them unless noted.
struct CalcState {
  double PVal = 0;               // mortgage amount, money at full precision
  std::string PValStr = " ";     // PVal as displayed
  double IntRate = 0;            // nominal annual rate in percent (7.5 = 7.5 %)
  std::string IntRateStr = " ";  // IntRate as displayed; "> 1000" past 1000 %, "" when unsolvable
  double Pmt = 0;                // regular payment per period, in cents
  std::string PmtStr;            // Pmt as displayed
  double FVal = 0;               // remaining balance at the end of the period, normally 0
  std::string FValStr;           // 0 in the money picture, set by InternationalVariables
  double NP = 1;                 // number of payment periods, may be fractional in mode 2
  double EIF = 0;                // interest factor of one period (interest / balance)
  std::string IFStr = " ";       // EIF as displayed, 16 decimals
  double Years = 0;              // NP split into whole years ...
  double RemainingPeriods = 0;   // ... and days, weeks or months left (by frequency)
  double MinPmt = 0;             // interest of one period on PVal; a payment must exceed it
  double NumYears = 0;           // length in years of the term chosen in the setup dialog
  double Fees = 0;               // prepaid finance charges: points, fees, charges deducted or paid with the loan
  std::string TOMStr;            // compounding in words ("semi annual compounding")
  std::string CalcNote = "Note : Remaining Balance is the balance at the end of the mortgage. (Normally $0.00)";
  std::string KVVersion = "Version 6.5";  // shown on the splash and about screens

  bool operator==(const CalcState&) const = default;
};

// Payment frequency, compounding, mode and day-count settings. Files keep
// the codes as the numbers of core/Codes.h; their name tables convert.
struct ModeSettings {
  PayFreq FreqOfPmt = PayFreq::Monthly;               // calculator menu, kv.cfg
  std::string FreqStr = "Monthly";                    // name of FreqOfPmt ("Bi-Weekly")
  double K = 0;                                       // compounding periods per year, see compounding::; kv.cfg
  CalcMode Mode = CalcMode::Payment;                  // calculator menu, kv.cfg
  PayFreq FreqOfPmtOnExit = PayFreq::Monthly;         // frequency written to kv.cfg as the start-up default
  std::string FreqStrOnExit = "Monthly";              // its name
  double KForSavingOnExit = 0;                        // K written to kv.cfg: only 0 or 2, set by the Canada/USA items
  CalcMode CalcModeOnExit = CalcMode::Payment;        // mode written to kv.cfg
  double SelectedK = 0;                               // K, FreqOfPmt, Freq$ kept on leaving the calculator
  PayFreq SelectedFreqOfPmt = PayFreq::Monthly;       //   for a schedule (SelectCalculatorChoices), put
  std::string SelectedFreqStr = "Monthly";            //   back on returning (RestoreCalculatorChoices)
  bool ChangeInFreqOfPmt = true;                      // frequency changed: the first payment date is derived anew
  DayCount ExactDayMode = DayCount::Exact365;         // method of the current schedule; setup dialog
  DayCount WeeklyExactDayMode = DayCount::Exact365;   // remembered for daily to bi-weekly (never 360-day); kv.cfg
  DayCount MonthlyExactdayMode = DayCount::Exact365;  // remembered for semi-monthly to annual; kv.cfg
  MonthEnd LDM = MonthEnd::SameDay;                   // month-end rule of payment dates; setup dialog
  double DateValCorrFactor = 0;  // days the last semi-monthly step was pulled back to February's end
  double YE = 12;                // last month of the fiscal year, 1-12; report menu

  // Leaving the calculator for a schedule keeps its frequency and compounding;
  // a data file opened later may change them, returning puts them back.
  void SelectCalculatorChoices() {
    SelectedK = K;
    SelectedFreqOfPmt = FreqOfPmt;
    SelectedFreqStr = FreqStr;
  }
  void RestoreCalculatorChoices() {
    K = SelectedK;
    FreqOfPmt = SelectedFreqOfPmt;
    FreqStr = SelectedFreqStr;
  }

  bool operator==(const ModeSettings&) const = default;
};

// Amortization setup.
// The setup dialog sets these unless noted; dates are day numbers or display texts.
struct SetupState {
  std::string StartDate;         // start of the mortgage, interest runs from here
  double StartDateVal = 0;       // the same as a day number
  std::string FundsReqdDate;     // funds required before the start (360-day interest-only period)
  std::string FirstPmtDate;      // date of the first payment
  double FirstPmtDateVal = 0;    // the same as a day number
  std::string LastDate;          // end of the schedule when it ends on a date
  double LastDateVal = 0;        // the same as a day number
  double LastPmtDateVal = 0;     // date of the schedule's last payment
  std::string TermBoxStr = "1";  // the "For a term of" box, in years
  std::string TermStr;           // term offered per frequency, set by the calculator
  ScheduleEnd EndOfChartSeln = ScheduleEnd::EndOfMortgage;  // the schedule runs to the end, for a term or to a date
  double NMax = 0;                                          // payment rows in the chosen term; schedule generation

  bool operator==(const SetupState&) const = default;
};

// The schedule's rows: parallel arrays, one element per row from index 1.
// DateVal may hold more elements than the others (the dates beyond the last
// row). Every operation on whole rows goes through ForEachArray, so an array
// added here is copied, inserted, deleted and undone with the others.
struct ScheduleRows {
  Numbers Pmt_Num{0, 1};    // payment number shown; an inserted row has the next row's
  Numbers Days{0, 0};       // days since the previous payment (row 1: since the start)
  Numbers Pct_Int{0, 0};    // annual rate in percent in force for the row
  Numbers EqIntF{0, 0};     // interest factor applied in the row
  Numbers Payment{0, 0};    // payment of the row
  Numbers Interest{0, 0};   // EqIntF(N) x Balance(N-1)
  Numbers Principal{0, 0};  // Payment - Interest
  Numbers Balance{0, 0};    // balance after the row
  Numbers Cum_Int{0, 0};    // interest up to and including the row
  Numbers DateVal{0, 0};    // payment date as a day number
  Texts Date{"", ""};       // the same as displayed (IntDateFmt)

  // Calls f(name, array) for every array, the numbers in the order a data
  // file stores them, then the date texts (rebuilt from DateVal, never stored).
  template <typename F>
  void ForEachArray(F&& f) {
    f("Pmt_Num", Pmt_Num);
    f("Days", Days);
    f("Pct_Int", Pct_Int);
    f("EqIntF", EqIntF);
    f("Payment", Payment);
    f("Interest", Interest);
    f("Principal", Principal);
    f("Balance", Balance);
    f("Cum_Int", Cum_Int);
    f("DateVal", DateVal);
    f("Date", Date);
  }
  ScheduleRows& Rows() { return *this; }
  const ScheduleRows& Rows() const { return *this; }
  bool operator==(const ScheduleRows&) const = default;
};
// A new member must be added to ForEachArray too; this catches one that is not.
static_assert(sizeof(ScheduleRows) == 10 * sizeof(Numbers) + sizeof(Texts));

// What an accepted edit starts from: the inputs of the calculation (the row
// arrays the calculation reads) and the companion values an edit changes.
// Held from the edit until its calculation, which gives it back when the
// result lies beyond the program's limits.
struct EditStart {
  bool held = false;
  Numbers Payment, Pct_Int, DateVal, Days;
  double LastN = 0, LLR = 0;
  bool IntChanged = false, SaveWngMode = false;
  std::string InterestLineStr, AnnualRateStr;
  Texts Notes;
  bool operator==(const EditStart&) const = default;
};

// The schedule: its rows (the arrays above, reached as sc.Payment and so on)
// and their companion values.
struct ScheduleState : ScheduleRows {
  Texts Notes{"", ""};  // footnote lines, one per element

  double LastN = 1;                         // number of rows after the last calculation
  double PresentValue = 0;                  // starting balance of the current schedule
  double Fees = 0;                          // the loan's prepaid finance charges (data file key "Fees"); 0 none
  PendingCalc FillMode = PendingCalc::New;  // what the next calculation must do; set by the edits
  bool IntChanged = false;                  // a rate in the schedule was edited (header shows "Variable")
  bool ModifyLastPmt = false;               // the last payment is adjusted to clear the balance
  double LLR = 0;                           // last locked row: rows 1..LLR refuse edits; 0 none
  Texts SPwdStr{"", "", "", "", "K", ""};   // lock password record: name, question, answer, "K"/"V", password; kv.cfg
  std::string SealedPwdNumber;              // the password number sealed with a key from the answer; kv.cfg
  bool ShowFootnotes = false;               // the footnote list shows under the sheet
  double FootnoteSelected = 0;              // footnote line chosen by double-click, 0 none
  bool SaveWngMode = false;                 // the schedule changed since it was saved or opened
  UndoState UndoCapability = UndoState::NotSet;  // whether Undo Edits has anything to undo
  std::string FileName1;                         // data file of the current schedule, "" before the first save
  std::string FileName2;                         // file chosen in the last Open dialog

  // Header texts of the schedule window, stored in the data file (its key in brackets).
  std::string LoanLineStr;      // "Loan / Mortgage with Monthly Payments" (T40$)
  std::string CustomerLineStr;  // the customer caption CustText (T45$)
  std::string InterestLineStr;  // interest factor or compounding sentence (T60$)
  std::string StartBalanceStr;  // starting balance as money text (T80$)
  std::string AnnualRateStr;    // rate + " %", or "Variable" once a rate was edited (T100$)
  std::string StartDateStr;     // start date in the regional order (T200$)
  std::string TermYearsStr;     // term in years (T210$)

  // Pending change of the next calculation (see FillMode).
  double PmtNum = 0;       // row of a single-payment change
  double NewPmt = 0;       // its new payment, or that of a series or rate change
  double StartPmtNum = 0;  // first row of a series or rate change
  double NewPctInt = 0;    // new annual rate in percent of a rate change
  double LumpsumPmt = 0;   // amount of the last lumpsum

  // Payments and rates as the last calculation left them; a refused cell
  // edit is restored from these.
  Numbers PaymentNow{0, 0};
  Numbers Pct_IntNow{0, 0};

  // Undo snapshot: the rows, the Annual Interest text, whether the rate varies
  // and the interest line that depends on it.
  ScheduleRows UndoAll;
  std::string UndoAllAnnualRateStr;
  bool UndoAllIntChanged = false;
  std::string UndoAllInterestLineStr;  // the interest line follows IntChanged

  // Day number each Date text was last written from (not stored anywhere):
  // a recalculation rewrites only the texts whose date changed. Whoever
  // writes a Date text directly marks that row with -1.
  Numbers DateTextDay;
  std::string DateTextPicture;

  EditStart BeforeEdit;

  bool operator==(const ScheduleState&) const = default;
};

// Year End Report, Summary report and chart values.
struct ReportState {
  Texts SOY_Date{""};                   // start date of each fiscal year; Year End Report
  Texts EOY_Date{""};                   // end date of each fiscal year
  Numbers Yearly_Pmt{0};                // payments of each fiscal year
  Numbers Yearly_IntPmt{0};             // interest of each fiscal year
  Numbers Yearly_PrPmt{0};              // principal of each fiscal year
  Numbers EOY_Bal{0};                   // balance at each year end
  Numbers EOY_CumInt{0};                // cumulative interest at each year end
  Numbers EOY_DateVal{0};               // year-end dates, only with LastDayMode
  double YrNum = 0;                     // number of fiscal years
  bool LastDayMode = false;             // a fiscal year ends on the last day of month YE, else on its last payment
  double InterestForDaysToYearEnd = 0;  // interest from a year's last payment to its year end
  double NSt = 0;                       // first row of the Summary report
  double NEnd = 0;                      // last row of the Summary report
  double StBal = 0;                     // balance before the reported rows
  std::string StDateStr;                // date at the start of the reported rows
  bool ShowKey = false;                 // a chart shows its key
  bool PrintAllRows = true;             // print all rows, else the highlighted rows only
  Numbers sel{0, 0, 0, 0, 0};           // sheet selection: [2] first and [4] last selected row

  bool operator==(const ReportState&) const = default;
};

// Regional notation, set once at start-up.
struct RegionalState {
  std::string IntDecSep = ".";             // decimal separator (UTF-8, may be several bytes)
  std::string Int1000Sep = ",";            // thousands separator
  std::string IntCurSym = "$";             // currency symbol
  std::string IntCurFmt = "\u00A4#";       // money pattern: "\u00A4" the symbol, "#" the number
  std::string IntNegCurFmt = "-\u00A4#";   // the same for a negative amount
  std::string IntDateSep = "/";            // date separator
  std::string IntDateFmt = "D(m1/d1/y2)";  // date display picture in regional order
  std::string DateFmtStr = "mm/dd/yyyy";   // the same order as a hint for date boxes
  std::string FirstDateField = "m";        // first field of the date order: "m", "d" or "y"
  std::string FileDateFmtStr;              // date order of the data file being read

  bool operator==(const RegionalState&) const = default;
};

// Display and print preferences.
struct DisplayPrefs {
  double FSM = 1;                            // font size multiplier of the display, measured at start-up
  double AmortSheetFont = 9;                 // schedule sheet point size (12, 10.5, 9, 8.5, 8); kv.cfg
  double AmortSheetColWidth = 3;             // schedule column width step 1-4; kv.cfg
  double YearEndReportFont = 9;              // Year End Report point size; kv.cfg
  double YearEndRepColWidth = 3;             // Year End Report column width step 1-4; kv.cfg
  Numbers PrintOptions{0, 1, 1, 2, 1};       // [1] grid, [2] cumulative interest, [3] layout 1-4, [4] footnotes; kv.cfg
  Texts Hdr{"", "B", "B", "N", "", "", ""};  // print header: kind, frame, extra line Y/N, its text, two lines; kv.cfg
  Texts Customer = Texts(13);                // [1..12] mortgagee information for printouts
  std::string CustText;                      // one-line customer caption on the windows
  std::string kvlogo1 = "kv4big.bmp";        // splash picture, or the customer's CLogo1.bmp
  std::string kvlogo2 = "kv64x64.bmp";       // small window logo, or CLogo2.bmp
  std::string kvlogo3 = "kv64x64.bmp";       // printed header logo, or CLogo3.bmp
  std::string kvbanner = "kvbanner.bmp";     // printed header banner, or cbanner.bmp
  std::string CustLogo = "kv4big.bmp";       // kept in kv.cfg only
  Numbers LogoSize{0, 10, 10, 160, 160};     // kept in kv.cfg only
  Numbers FWTxt{0, 32, 20, 66, 44};          // a text box's place in percent, kept in kv.cfg only
  Texts LineStr = Texts(5);                  // splash text lines; [4] is shown; kv.cfg
  Numbers ScreenPos{0, 0, 0, 640, 452};  // main window: left, top in % of the screen, width, height in pixels; kv.cfg
  std::string kvTitleStr = "Korvell Plus";  // main window title

  bool operator==(const DisplayPrefs&) const = default;
};

// Which window is showing and how the program is being closed.
struct WindowHandles {
  std::string SelectedForm = "cmc1";  // window whose menu bar is active: "cmc1", "cmc2f", ... "cmc6"
  bool ExitReminder = false;          // closing began at the close box, not at an Exit item
  std::string ConfigFile = "kv.cfg";  // name of the settings file
  double ScreenWidth = 0;             // screen size in pixels, measured at start-up
  double ScreenHeight = 0;

  bool operator==(const WindowHandles&) const = default;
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

  bool operator==(const KvState&) const = default;
};

// Font scaling: a font of nominal size `points` in a window whose main window
// client area is W x H pixels. Charts use the width only.
double FontMultiplier(double clientWidth, double clientHeight, bool chartWindow);
double ScaledFontSize(double points, double fontMult, double fsm);

}  // namespace kv

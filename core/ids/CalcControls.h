#pragma once
// The controls of the calculator window, the schedule setup dialog and the
// month-end question by id. Each control's object name is c<id>; tests and
// automation find the controls by these names, so the numbers never change.

namespace kv {

// The calculator window. What a box holds depends on the mode; the names say
// what it holds in mode 1.
enum CalcControl : int {
  kCalcNoControl = 0,
  kCalculateButton = 1,
  kCalcTitleLabel = 10,
  kCalcCustomerLabel = 15,
  kCalcAmountLabel = 20,       // over kCalcAmountBox
  kCalcRateLabel = 30,         // over kCalcRateBox
  kCalcBalanceLabel = 40,      // over kCalcBalanceBox
  kCalcPeriodLabel = 50,       // over kCalcYearsBox
  kCalcYearsLabel = 60,        // "Years" beside kCalcYearsBox
  kCalcAndLabel = 70,          // "and" between the years and periods boxes
  kCalcPeriodsUnitLabel = 80,  // "Days", "Weeks" or "Months" beside kCalcPeriodsBox
  kCalcAmountBox = 130,        // mortgage amount; the payment in mode 4
  kCalcRateBox = 140,          // interest rate; the payment in mode 5
  kCalcBalanceBox = 150,       // remaining balance; the payment in modes 2 and 3
  kCalcYearsBox = 160,         // years; the remaining balance in mode 2
  kCalcPeriodsBox = 170,       // remaining days, weeks or months
  kCalcFactorLine = 220,       // the interest factor sentence
  kCalcResultLabel = 230,      // "The Monthly payment is: "
  kCalcNoteLine = 240,         // totals or the note under the result
  kCalcCostLine = 245,         // the loan's fees and, after a calculation, its APR and APRC
  kCalcChartButton = 255,      // "Pmt.&Distr.Ch."
  kCalcScheduleButton = 260,   // "&Amort.Sched."
  kCalcEmblemPicture = 270,    // compounding emblem
  kCalcLogoPicture = 280,
  kCalcResultLine = 290,  // the computed quantity
};

// "Loan Fees": the prepaid finance charges of the calculator's loan.
enum LoanFeesControl : int {
  kFeesOk = 1,
  kFeesCancel = 2,
  kFeesExplanation = 10,  // what counts as fees
  kFeesLabel = 20,        // "Fees"
  kFeesBox = 30,
};

// "Setup for Amortization Schedule".
enum SetupControl : int {
  kSetupNoControl = 0,
  kSetupOk = 1,
  kSetupCancel = 2,
  kSetupMethodFrame = 11,          // "Amortization Method"
  kSetupStartFrame = 12,           // "Start of Amort. Schedule"
  kSetupEndFrame = 13,             // "End of Amort. Schedule"
  kSetupStartDateCaption = 14,     // "Start date:"
  kSetupStartDateHint = 15,        // the date layout over kStartDateBox
  kSetupFirstPmtDateHint = 16,     // the date layout over kFirstPmtDateBox
  kSetupUntilDateHint = 17,        // the date layout over kUntilDateBox
  kSetupFirstPmtDateCaption = 18,  // "Date of first payment:"
  kSetupTermYearsCaption = 19,     // "year(s)" after kTermBox
  kMethod360Option = 20,
  kSetupMethod360Text = 21,
  kSetupFundsDateHint = 22,     // the date layout over kFundsDateBox
  kSetupFundsDateCaption = 23,  // "If checked enter date:"
  kSetupLeadInText = 24,        // what the lead-in does
  kSetupFirstPmtNote = 26,      // the first payment is one period after the start (360-day method)
  kSetupMethodExact2Text = 27,
  kSetupMethodExact1Text = 28,
  kMethodExact1Option = 30,
  kMethodExact2Option = 31,
  kLeadInCheck = 40,
  kFundsDateBox = 50,      // funds required before the start date
  kUntilEndOption = 80,    // until the end of the mortgage
  kTermOption = 90,        // for a term of years
  kUntilDateOption = 100,  // until a date
  kStartDateBox = 120,
  kFirstPmtDateBox = 130,
  kTermBox = 140,
  kUntilDateBox = 150,
};

// The month-end question "I need your help!".
enum MonthEndControl : int {
  kMonthEndOk = 1,
  kMonthEndQuestion = 10,
  kMonthEndLastDayOption = 20,  // "Last day payments."
  kMonthEndSameDayOption = 30,  // "Same day payments"
  kMonthEndArrow = 60,
};

}  // namespace kv

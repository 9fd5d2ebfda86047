#pragma once
// The domain codes by name. The shared state holds and compares the names;
// data files and kv.cfg keep the numbers given here.

#include <limits>

namespace kv {

// The stored number of a code.
template <typename Code>
constexpr int ToCode(Code c) {
  return static_cast<int>(c);
}

// A stored number as a code. One that is no whole number in the range of
// int gives a value no code table knows, so the checks after a load refuse
// it as they refuse any other unknown code.
template <typename Code>
constexpr Code CodeFromNumber(double v) {
  constexpr double kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
  const bool whole = v >= kLow && v <= kHigh && v == static_cast<double>(static_cast<long long>(v));
  return static_cast<Code>(whole ? static_cast<int>(v) : std::numeric_limits<int>::min());
}

// Payment frequency (FreqOfPmt).
enum class PayFreq : int {
  Daily = 1,
  Weekly = 2,
  BiWeekly = 3,
  SemiMonthly = 4,
  Monthly = 5,
  BiMonthly = 6,
  Quarterly = 7,  // from here on the calculator has no remaining-periods box
  SemiAnnual = 8,
  Annual = 9,
};
constexpr int kPayFreqCount = 9;

// Daily, weekly and bi-weekly payments share a remembered day-count method.
constexpr bool IsWeeklyGroup(PayFreq f) { return f >= PayFreq::Daily && f <= PayFreq::BiWeekly; }
// Frequencies whose amortization period has a remaining-periods box (days, weeks or months).
constexpr bool HasPeriodsBox(PayFreq f) { return f <= PayFreq::BiMonthly; }

// Calculation mode (Mode): the quantity the calculator computes from the other four.
enum class CalcMode : int {
  Payment = 1,
  Period = 2,   // amortization period
  Balance = 3,  // remaining balance at the end
  Amount = 4,   // mortgage amount at the start
  Rate = 5,     // interest rate
};
constexpr int kCalcModeCount = 5;

// Day-count method (ExactDayMode, WeeklyExactDayMode, MonthlyExactdayMode).
enum class DayCount : int {
  Days360 = 0,      // every month 1/12 of a year
  Exact365 = 1,     // 365-day years; 29 February bears no interest
  ExactActual = 2,  // a day's interest by the actual days of its year
};

// Month-end rule of payment dates (LDM).
enum class MonthEnd : int {
  SameDay = 0,  // the same day of each month
  LastDay = 4,  // the last day of each month
};

// End of the schedule (EndOfChartSeln).
enum class ScheduleEnd : int {
  EndOfMortgage = 1,
  Term = 2,       // for a term of TermBox$ years
  UntilDate = 3,  // until LastDate
};

// Compounding (K): compounding periods per year. Weekly is not whole, so
// these are numbers rather than an enumeration.
namespace compounding {
constexpr double kAtPayment = 0;   // once per payment period ("USA")
constexpr double kSemiAnnual = 2;  // "Canada"
constexpr double kDaily = 365;
constexpr double kWeekly = 365.0 / 7.0;
constexpr double kMonthly = 12;
constexpr double kQuarterly = 4;
constexpr double kAnnual = 1;
}  // namespace compounding

// Undo state of the schedule edits (UndoCapability).
enum class UndoState : int {
  NotSet,         // no schedule has been built or opened yet
  EditsToUndo,    // a calculation changed the rows since the undo snapshot
  NothingToUndo,  // the rows are those of the undo snapshot
};

// Pending calculation of the schedule (FillMode): what the next calculation
// must do. Held only while the program runs, never stored.
enum class PendingCalc : int {
  New,             // build a new schedule
  None,            // nothing pending; a calculation only recomputes
  OnePayment,      // row PmtNum gets NewPmt
  PaymentSeries,   // rows StartPmtNum.. get NewPmt
  RowsChanged,     // rows inserted, deleted or edited
  Rate,            // rows StartPmtNum.. get NewPctInt
  RateAndPayment,  // as Rate, and the payments NewPmt
  Loaded,          // a data file was just loaded
  Cancelled,       // an edit dialog was cancelled
};

// A calculation that recomputes the rows there are (rather than building new
// ones, or doing nothing after a load or a cancelled dialog).
constexpr bool RecalculatesRows(PendingCalc p) { return p >= PendingCalc::None && p <= PendingCalc::RateAndPayment; }
// An accepted edit that waits for its calculation.
constexpr bool EditPending(PendingCalc p) { return p >= PendingCalc::OnePayment && p <= PendingCalc::RateAndPayment; }

}  // namespace kv

#pragma once
// The domain codes by name. The shared state, data files and kv.cfg keep the
// numbers given here; code outside the code tables uses the names.

namespace kv {

// The stored number of a code.
template <typename Code>
constexpr int ToCode(Code c) {
  return static_cast<int>(c);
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

// Pending calculation of the schedule (FillMode). 5.1 is not whole, so these
// are numbers rather than an enumeration.
namespace fill {
constexpr double kNew = 0;               // build a new schedule
constexpr double kNone = 1;              // nothing pending; a calculation only recomputes
constexpr double kOnePayment = 2;        // row PmtNum gets NewPmt
constexpr double kPaymentSeries = 3;     // rows StartPmtNum.. get NewPmt
constexpr double kRowsChanged = 4;       // rows inserted, deleted or edited
constexpr double kRate = 5;              // rows StartPmtNum.. get NewPctInt
constexpr double kRateAndPayment = 5.1;  // as kRate, and the payments NewPmt
constexpr double kLoaded = 6;            // a data file was just loaded
constexpr double kCancelled = 8;         // an edit dialog was cancelled
}  // namespace fill

}  // namespace kv

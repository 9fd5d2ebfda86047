#include "schedule/ScheduleChecks.h"

#include <algorithm>
#include <cmath>

#include "core/Limits.h"
#include "platform/Dates.h"
#include "schedule/CalcBridge.h"
#include "schedule/Schedule.h"

namespace kv {
namespace {

std::string OfRow(const char* what, std::size_t row) { return std::string(what) + " of row " + std::to_string(row); }

// Rows 1 to LastN are there in every array.
bool RowsPresent(const ScheduleState& sc) {
  if (!(sc.LastN >= 1) || sc.LastN != std::floor(sc.LastN)) return false;
  const std::size_t need = static_cast<std::size_t>(sc.LastN) + 1;
  for (const Numbers* a : {&sc.Pmt_Num, &sc.Days, &sc.Pct_Int, &sc.EqIntF, &sc.Payment, &sc.Interest, &sc.Principal,
                           &sc.Balance, &sc.Cum_Int, &sc.DateVal})
    if (a->size() < need) return false;
  return true;
}

// Two results of the same arithmetic on operands of at most `scale`: equal
// but for the last bits, which another order of evaluation may change (a
// hundredth of a cent on the largest amounts).
bool SameResult(double a, double b, double scale) { return std::fabs(a - b) <= 1e-14 * scale + 1e-12; }

// What the engine leaves of a balance: the difference itself, or 0 when the
// difference is less than half a cent (a paid-off loan, or the last payment
// taken to the cent).
bool BalanceFollows(double balance, double previous, double principal) {
  const double expected = previous - principal;
  const double scale = std::max(std::fabs(previous), std::fabs(principal));
  if (SameResult(balance, expected, scale)) return true;
  return balance == 0 && std::fabs(expected) <= 0.005 + 1e-14 * scale + 1e-12;
}

// Days of the period from `previous` to `date` as the method counts them;
// -1 where the 360-day method leaves either count.
double ExpectedDays(DayCount method, long date, long previous) {
  switch (method) {
    case DayCount::Exact365: return static_cast<double>(DaysWithoutLeapDay(date, previous));
    case DayCount::ExactActual: return static_cast<double>(date - previous);
    default: return -1;
  }
}

}  // namespace

bool IsScheduleDay(double day) {
  return std::isfinite(day) && day == std::floor(day) && day >= 3 && day <= static_cast<double>(LatestDay());
}

std::string FigureFault(const KvState& S) {
  const auto& sc = S.sched;
  if (!RowsPresent(sc)) return "the rows differ in length";
  if (!AmountWithinLimits(sc.PresentValue)) return "the starting balance is beyond the limits";
  const std::size_t rows = static_cast<std::size_t>(sc.LastN);
  for (std::size_t i = 1; i <= rows; ++i) {
    if (!RateWithinLimits(sc.Pct_Int[i])) return OfRow("the rate", i) + " is beyond the limits";
    if (!std::isfinite(sc.EqIntF[i]) || sc.EqIntF[i] < 0) return OfRow("the factor", i) + " is beyond the limits";
    if (!AmountWithinLimits(sc.Payment[i])) return OfRow("the payment", i) + " is beyond the limits";
    if (!RowFigureWithinLimits(sc.Interest[i])) return OfRow("the interest", i) + " is beyond the limits";
    if (!RowFigureWithinLimits(sc.Principal[i])) return OfRow("the principal", i) + " is beyond the limits";
    if (!AmountWithinLimits(sc.Balance[i])) return OfRow("the balance", i) + " is beyond the limits";
    if (!(std::fabs(sc.Cum_Int[i]) <= static_cast<double>(i) * kMaxRowFigure))
      return OfRow("the cumulative interest", i) + " is beyond the limits";
  }
  return "";
}

std::string ScheduleFault(const KvState& S) {
  const auto& sc = S.sched;
  if (std::string fault = FigureFault(S); !fault.empty()) return fault;
  for (std::size_t i = 1; i < sc.DateVal.size(); ++i)
    if (!IsScheduleDay(sc.DateVal[i])) return "DateVal holds a day that is no date";
  if (!IsScheduleDay(S.setup.StartDateVal)) return "the start date is no date";

  const DayCount method = S.settings.ExactDayMode;
  // The factor of the highest rate for one payment period, and for a number
  // of days (kept while consecutive periods have the same length).
  const double mostPerPeriod = PeriodFactor(S, kMaxRatePct);
  double mostDays = -1, mostForDays = 0;

  const std::size_t rows = static_cast<std::size_t>(sc.LastN);
  double previousBalance = sc.PresentValue, previousCumInt = 0;
  long previousDate = static_cast<long>(S.setup.StartDateVal);
  for (std::size_t i = 1; i <= rows; ++i) {
    if (sc.Pmt_Num[i] != static_cast<double>(i)) return OfRow("the payment number", i) + " is out of order";
    const long date = static_cast<long>(sc.DateVal[i]);
    if (date < previousDate)
      return OfRow("the date", i) + (i == 1 ? " lies before the start" : " lies before the row above");

    const double days = sc.Days[i];
    const double expectedDays = ExpectedDays(method, date, previousDate);
    if (expectedDays < 0 ? !(days == 0 || days == 1) : days != expectedDays)
      return OfRow("the days", i) + " do not match the dates";
    double most = mostPerPeriod;
    if (method != DayCount::Days360) {
      if (days != mostDays) {
        mostDays = days;
        mostForDays = DayFactor(S, kMaxRatePct, days, 365);
      }
      most = mostForDays;
    }
    if (sc.EqIntF[i] > most * (1 + 1e-9) + 1e-15) return OfRow("the factor", i) + " exceeds that of the highest rate";

    const double interest = sc.Interest[i], principal = sc.Principal[i], payment = sc.Payment[i];
    const double charged = sc.EqIntF[i] * previousBalance;
    if (!SameResult(interest, charged, std::fabs(charged)))
      return OfRow("the interest", i) + " does not follow from the balance before it";
    if (!SameResult(principal, payment - interest, std::max(std::fabs(payment), std::fabs(interest))))
      return OfRow("the principal", i) + " does not follow from the payment";
    if (!BalanceFollows(sc.Balance[i], previousBalance, principal))
      return OfRow("the balance", i) + " does not follow from the principal";
    if (!SameResult(sc.Cum_Int[i], previousCumInt + interest, std::max(std::fabs(previousCumInt), std::fabs(interest))))
      return OfRow("the cumulative interest", i) + " does not follow from the interest";

    previousBalance = sc.Balance[i];
    previousCumInt = sc.Cum_Int[i];
    previousDate = date;
  }
  return "";
}

}  // namespace kv

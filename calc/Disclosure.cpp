#include "calc/Disclosure.h"

#include <algorithm>
#include <span>

#include "platform/Dates.h"

namespace kv {

CashFlows ScheduleLoanCashFlows(const KvState& S) {
  const auto& sc = S.sched;
  // The interest-only period of the set-up (funds paid out before the start
  // date) is added to the amount, and the schedule starts from that balance
  // on the start date. The advance is taken as the schedule holds it: the
  // raised balance on the start date. The data file keeps neither the funds
  // date nor the amount before the raise, and a schedule must give the same
  // figures when it is opened again. That interest then counts in the
  // amount financed, not in the finance charge; it is charged at the loan's
  // own rate, so the APR hardly moves.
  auto held = [](const Numbers& a) { return a.empty() ? std::size_t{0} : a.size() - 1; };
  std::size_t rows = sc.LastN >= 1 ? static_cast<std::size_t>(sc.LastN) : 0;
  rows = std::min({rows, held(sc.DateVal), held(sc.Payment), held(sc.Balance)});
  const bool empty = rows == 0 || sc.DateVal[1] <= 0;
  ScheduleRowsInput in;
  in.startDay = static_cast<long>(S.setup.StartDateVal);
  in.amount = sc.PresentValue;
  in.fees = sc.Fees;
  if (!empty) {
    in.dates = std::span<const double>(sc.DateVal).subspan(1, rows);
    in.payments = std::span<const double>(sc.Payment).subspan(1, rows);
    in.balanceOwing = sc.Balance[rows];
  }
  return ScheduleCashFlows(in);
}

CostOutcome ScheduleDisclosure(const KvState& S) { return CostOfCredit(ScheduleLoanCashFlows(S)); }

CashFlows CalculatorLoanCashFlows(const KvState& S) {
  const auto& c = S.calc;
  RegularLoanInput loan;
  loan.amount = c.PVal;
  loan.fees = c.Fees;
  loan.payment = c.Pmt;
  loan.periodicFactor = c.EIF;
  loan.numPayments = c.NP;
  loan.freq = S.settings.FreqOfPmt;
  loan.startDay = static_cast<long>(S.setup.StartDateVal);
  // A start on a month's last day pays on the last day of each month, as the
  // set-up's usual answer to its month-end question has it.
  const long start = loan.startDay;
  loan.monthEnd =
      start > 0 && DayOf(start) == DaysInMonth(YearOf(start), MonthOf(start)) ? MonthEnd::LastDay : MonthEnd::SameDay;
  return RegularLoanCashFlows(loan);
}

CostOutcome CalculatorDisclosure(const KvState& S) { return CostOfCredit(CalculatorLoanCashFlows(S)); }

}  // namespace kv

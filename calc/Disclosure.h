#pragma once
// The cost of credit of the loan the program holds: the schedule's, from the
// rows the user sees, or the calculator's regular loan when there is no
// schedule. The figures come from calc/CostOfCredit.h.

#include "calc/CostOfCredit.h"
#include "core/State.h"

namespace kv {

// The schedule's money: its starting balance (less its fees) advanced on its
// start date, and the payment of every row on its date, a balance still
// owing after the last row paid with the last payment. No rows, no payments.
CashFlows ScheduleLoanCashFlows(const KvState& S);

// APR, APRC and the disclosure figures of the schedule, or why there is no rate.
CostOutcome ScheduleDisclosure(const KvState& S);

// The calculator's loan as the last calculation left it (amount, fees,
// payment, interest factor, number of payments), paid from the set-up's
// start date at the payment frequency; the last payment pays off what is
// owed, the remaining balance included.
CashFlows CalculatorLoanCashFlows(const KvState& S);

// The same figures for the calculator's loan.
CostOutcome CalculatorDisclosure(const KvState& S);

}  // namespace kv

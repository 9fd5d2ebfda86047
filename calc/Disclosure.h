#pragma once
// The cost of credit of the loan the program holds: the schedule's, from the
// rows the user sees, or the calculator's regular loan when there is no
// schedule. The figures come from calc/CostOfCredit.h.

#include <string>
#include <vector>

#include "calc/CostOfCredit.h"
#include "core/Outcome.h"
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

// A rate in percent with three decimals and " %", an amount in the money
// picture, both in the regional notation without blanks around them.
std::string DisclosurePercentText(const KvState& S, double percent);
std::string DisclosureMoneyText(const KvState& S, double amount);

struct DisclosureFigure {
  std::string caption;  // "Annual Percentage Rate (APR):"
  std::string value;    // in the regional notation
};
// APR and APRC, then Amount Financed, Finance Charge and Total of Payments.
// Without a rate the two rates are left out: `c.message` says why, and no
// figure stands in for them.
std::vector<DisclosureFigure> DisclosureFigures(const KvState& S, const CostOutcome& c);

// The figures as lines, captions padded so that the values line up; without
// a rate the reason comes first.
std::vector<std::string> DisclosureLines(const KvState& S, const CostOutcome& c);

// The figures in one line: "APR: 6.136 %     APRC: 6.152 %     Amount
// Financed: ..." (without a rate, the reason in place of the rates).
std::string DisclosureOneLine(const KvState& S, const CostOutcome& c);

// The fees typed into the calculator's Fees box, in the regional notation,
// for a loan of `amount`. Accepted: `fees` holds them. Otherwise BadInput
// with the calculator's bad-entry message (a text that is no amount, fees
// below 0, fees at or above the amount) and `fees` untouched.
Outcome<> ReadFeesEntry(const KvState& S, const std::string& text, double amount, double& fees);

// The calculator's line about the loan's cost: empty without fees; the fees
// alone until a calculation; after one (`calculated`) the fees, APR and APRC
// of CalculatorDisclosure, or why there is no rate.
std::string CalculatorCostLine(const KvState& S, bool calculated);

}  // namespace kv

#pragma once
// What a loan really costs when points, fees and charges are paid with it:
// the annual percentage rate (APR) by the actuarial method of Regulation Z,
// Appendix J, the annual percentage rate of charge (APRC) of Directive
// 2014/17/EU, Annex I, and the disclosure figures. A loan is described by
// plain figures, so that the calculator, the schedule, the reports, the
// command line and the comparison of offers can all ask.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calc/UnitPeriods.h"
#include "core/Codes.h"

namespace kv {

struct CreditPayment {
  long day = 0;       // day number
  double amount = 0;  // a negative amount is money paid to the borrower
};

// The money of a loan: the amount financed (amount less the prepaid finance
// charges) is advanced on `advanceDay`, and the borrower pays `payments`.
struct CashFlows {
  double amount = 0;  // the loan amount
  double fees = 0;    // prepaid finance charges: points, fees, charges deducted or paid with the loan
  long advanceDay = 0;
  std::vector<CreditPayment> payments;  // in date order, none before advanceDay

  double AmountFinanced() const { return amount - fees; }
};

// One payment in the terms of Appendix J's general equation.
struct UnitTerm {
  double amount = 0;
  long whole = 0;       // whole unit-periods from the start of the term
  double fraction = 0;  // and the fraction of one before them
};

enum class CostResult {
  Computed,  // every figure is there
  BadFees,   // the fees are refused (below 0, at or above the amount, not a number)
  NoRate,    // the payments give no rate: see the message
};

struct CostOutcome {
  CostResult result = CostResult::NoRate;
  std::string message;  // why there is no rate; empty when Computed
  std::string caption;

  // Disclosure figures, at full precision (empty with BadFees).
  double AmountFinanced = 0;
  double FinanceCharge = 0;    // TotalOfPayments - AmountFinanced
  double TotalOfPayments = 0;  // every payment, the balance still owing included
  std::optional<double> APR;   // percent a year, full precision; only when there is one
  std::optional<double> APRC;  // percent a year, full precision; only when there is one
  UnitPeriod unitPeriod;       // of the APR
};

// The message for fees the loan cannot have, or "" when they are fine.
std::string FeesRefusal(double amount, double fees);

// APR, APRC and the disclosure figures of a loan.
CostOutcome CostOfCredit(const CashFlows& flows);

// The unit-period rate (a fraction) that solves Appendix J's general
// equation: the amount financed equals the sum of amount / ((1 + fraction * i)
// (1 + i)^whole). Empty when no rate of 0 or more does.
std::optional<double> ActuarialUnitRate(double amountFinanced, std::span<const UnitTerm> terms);

// The APR in percent a year (unit-period rate times unit-periods a year) and
// the APRC in percent a year (amount financed = sum of payment * (1 + X)^-t,
// t the actual days since the advance / 365). Empty when there is none.
std::optional<double> AnnualPercentageRate(const CashFlows& flows);
std::optional<double> AnnualPercentageRateOfCharge(const CashFlows& flows);

// A schedule's rows as the cost of credit sees them. The row arrays are
// given without a leading unused element: dates[0] and payments[0] are row 1.
struct ScheduleRowsInput {
  long startDay = 0;  // the schedule's start date: the amount is advanced then
  double amount = 0;  // the schedule's starting balance
  double fees = 0;
  std::span<const double> dates;     // day number of each row
  std::span<const double> payments;  // payment of each row
  double balanceOwing = 0;           // balance after the last row, paid with the last payment
};
// Rows that pay nothing are left out; the balance still owing, taken to the
// cent, is added to the last row's payment.
CashFlows ScheduleCashFlows(const ScheduleRowsInput& rows);

// The calculator's loan when there is no schedule: `numPayments` payments at
// the frequency from the first payment date, each reducing the balance by
// what is left after one period's interest at `periodicFactor`; the last one
// (or an earlier one that would overpay) pays off the balance, the remaining
// balance included, to the cent.
struct RegularLoanInput {
  double amount = 0;  // mortgage amount
  double fees = 0;
  double payment = 0;         // regular payment
  double periodicFactor = 0;  // interest factor of one payment period
  double numPayments = 0;     // a fraction counts as one more payment
  PayFreq freq = PayFreq::Monthly;
  MonthEnd monthEnd = MonthEnd::SameDay;
  long startDay = 0;
  long firstPaymentDay = 0;  // 0: one payment period after startDay
};
CashFlows RegularLoanCashFlows(const RegularLoanInput& loan);

}  // namespace kv

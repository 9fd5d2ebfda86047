#pragma once
// The Summary report of a stretch of the schedule, and the facts of the
// Chart and Facts window.

#include <string>

#include "calc/CostOfCredit.h"
#include "core/Outcome.h"
#include "core/State.h"

namespace kv {

// These set the stretch of the Summary report: NSt, NEnd, and where it starts,
// StBal and StDateStr. From row 1 that is the schedule header's starting
// balance read as money (a text the reader refuses is said in the outcome and
// leaves the invalid-entry value); from a later row, the row before it.

// Report item "Summary Report Sel'd Term": the whole schedule from its start.
Outcome<> SummaryOfTerm(KvState& S);
// Report item "Summary Report Sel'd Rows": the highlighted rows `first` to
// `last` (in either order), each cut to NMax and to the last row.
Outcome<> SummaryOfRows(KvState& S, long first, long last);
// Rows `first` to `last` given by number (the command line): a range that runs
// past the last row is cut to it, NMax aside. BadInput, with nothing set and
// nothing to say, when `first` is not a row or comes after `last`.
Outcome<> SummaryOfNumberedRows(KvState& S, long first, long last);

struct SummaryFigures {
  std::string beginDate, endDate;  // in the date picture
  std::string period;              // begin + "  to " + end
  double startBalance = 0;
  double remainingBalance = 0;
  double principalReduction = 0;  // shown again as the principal paid
  double interest = 0;
  double totalPayment = 0;
};

// The figures of rows NSt .. NEnd from StBal and StDateStr. Rewrites
// StDateStr in the date picture. An end date with a two-digit year that reads
// as no later than the start (the wrong century) is moved 100 years on.
SummaryFigures CalculateSummaryData(KvState& S);

struct ChartAndFactsFigures {
  double remainingBalance = 0;
  double totalPayment = 0;
  double totalInterest = 0;
  double totalPrincipal = 0;
  bool pie = false;                       // both totals above 0
  std::string interestPct, principalPct;  // one decimal and " %"
  // The texts of the facts as the window shows them.
  std::string mortgageAmount;
  std::string interestRate;
  std::string payment;
  std::string period;
  std::string remaining;
  std::string totalPaymentText, totalInterestText, totalPrincipalText;
  std::string paymentLabel;  // the caption of the payment
  std::string basis;         // "Mortgage based on ..."
};

// The Chart and Facts figures of the calculator's mortgage. Rounds NP to
// whole periods in the shared state, as the window keeps it.
ChartAndFactsFigures MakeChartAndFactsFigures(KvState& S);

// The loan's cost of credit as the Chart and Facts window shows it: both
// rates in one figure or, without a rate, why in place of their caption.
struct CostFactsTexts {
  std::string ratesCaption = "APR / APRC:";
  std::string rates;  // "6.136 % / 6.152 %"; empty without a rate
  std::string amountFinanced, financeCharge, totalOfPayments;
};
CostFactsTexts MakeCostFactsTexts(const KvState& S, const CostOutcome& c);

// Share of a pie slice in percent as text with `decimals` decimals (1 or 2)
// in the regional notation, followed by " %".
std::string PieShareText(const KvState& S, double part, double whole, int decimals);

}  // namespace kv

#pragma once
// Offers side by side: the figures of two to four loans (schedules opened
// from data files, or the calculator's loan), each measured against the
// first, their balances over time for a chart, and the comparison as an
// export table.

#include <string>
#include <vector>

#include "calc/CostOfCredit.h"
#include "core/State.h"
#include "reports/ExportTables.h"

namespace kv {

struct BalancePoint {
  long day = 0;  // day number
  double balance = 0;
};

struct Offer {
  std::string name;  // what the offer is called, such as its file
  PayFreq freq = PayFreq::Monthly;
  double payment = 0;   // the regular payment: the one most payments are
  double payments = 0;  // how many payments there are (rows that pay nothing left out)
  long startDay = 0;
  long payoffDay = 0;     // the last payment; the start when there is none
  double termMonths = 0;  // start to payoff, see MonthsBetween
  double fees = 0;        // prepaid finance charges
  double totalInterest = 0;
  CostOutcome cost;  // APR, APRC, Amount Financed, Finance Charge, Total of Payments; or why no rate
  // Against the first offer: what this one costs less in interest and how
  // much sooner it is paid off (negative when it costs more or takes longer).
  double interestSaved = 0;
  double monthsSaved = 0;
  std::vector<BalancePoint> balances;  // from the start, after every row
};

// The balance over time of the schedule in S: the starting balance on the
// start date, then the balance after each row on its date.
std::vector<BalancePoint> ScheduleBalances(const KvState& S);

// An offer from the schedule in S (one opened from a data file, or built).
Offer ScheduleOffer(const KvState& S, const std::string& name);

// An offer from the calculator's loan, as CalculatorDisclosure pays it.
Offer CalculatorOffer(const KvState& S, const std::string& name);

// Fills in every offer's differences against the first.
void CompareWithFirst(std::vector<Offer>& offers);

// Whole calendar months from `from` to `to` (a month's end standing for a
// later day that a shorter month lacks), and the days left over as a
// fraction of the month they fall in; negative when `to` comes first.
double MonthsBetween(long from, long to);

// A term in words: "25 years", "1 year and 3 months", "24 years, 11 months and 20 days".
std::string TermText(long from, long to);

// The comparison as a table: a heading row, then one row per offer with its
// file, payment, number of payments, term in months, APR, APRC, total of
// payments, total interest, fees, payoff date, interest and months saved
// and, where there is no rate, why. A figure an offer lacks is empty.
ExportTable ComparisonExportTable(const std::vector<Offer>& offers, const RegionalState& intl);

}  // namespace kv

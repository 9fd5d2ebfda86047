/*
 * Measures loan offers so they can be compared. Each offer takes its cash flows, from a loaded
 * schedule or from the calculator, through FillFromFlows for cost, fees, regular payment and term,
 * then gets its total interest and a balance line. interestSaved and monthsSaved are differences
 * against whichever offer stands first, so CompareWithFirst has to run again whenever the list
 * changes. MonthsBetween and TermText share one calendar rule through WholeMonths and
 * AddMonthsCut. ComparisonExportTable lays the offers out as columns with one cell per offer.
 */
#include "reports/Compare.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "calc/Disclosure.h"
#include "core/DatePicture.h"
#include "platform/Dates.h"

namespace kv {
namespace {

// `from` plus `months` calendar months, the day cut to the end of a shorter month.
long AddMonthsCut(long from, long months) {
  int y, m, d;
  SplitDate(from, y, m, d);
  // Counting months from year zero lets a sum past December carry into the year through / and %:
  // November 2023 plus 3 gives 2023*12+10+3 = 24289, which is year 2024, month 24289%12+1 = 2.
  const long index = static_cast<long>(y) * 12 + (m - 1) + months;
  const int year = static_cast<int>(index / 12), month = static_cast<int>(index % 12) + 1;
  // A day the target month lacks becomes its last day, so 31 January plus one month is 29 February
  // in 2024.
  return DayNumber(year, month, std::min(d, DaysInMonth(year, month)));
}

// Whole months from `from` to `to` (not before it) and the day they end on.
long WholeMonths(long from, long to, long& reached) {
  int y1, m1, d1, y2, m2, d2;
  SplitDate(from, y1, m1, d1);
  SplitDate(to, y2, m2, d2);
  // The guess from calendar fields alone can overshoot when `to` falls on an earlier day of its
  // month: from 31 Jan to 27 Feb 2023 it guesses 1, but 28 Feb is past 27 Feb, so the loop steps
  // back to 0. A negative guess is left as it is.
  long whole = static_cast<long>(y2 - y1) * 12 + (m2 - m1);
  while (whole > 0 && AddMonthsCut(from, whole) > to) --whole;
  reached = AddMonthsCut(from, whole);
  return whole;
}

// The payment most rows pay, the earliest of a tie; 0 without payments.
double RegularPayment(const std::vector<CreditPayment>& payments) {
  // Amounts are matched exactly, so payments that differ by a cent are counted apart.
  std::map<double, std::pair<int, std::size_t>> seen;  // count, first place
  for (std::size_t k = 0; k < payments.size(); ++k) ++seen.try_emplace(payments[k].amount, 0, k).first->second.first;
  double best = 0;
  int count = 0;
  std::size_t first = 0;
  // Ties go to the amount seen first: 480, 500, 500 gives 500, while 500, 480 gives 500 because it
  // comes at place 0.
  for (const auto& [amount, c] : seen)
    if (c.first > count || (c.first == count && c.second < first)) best = amount, count = c.first, first = c.second;
  return best;
}

void FillFromFlows(Offer& o, const CashFlows& flows) {
  o.cost = CostOfCredit(flows);
  o.fees = flows.fees;
  o.payment = RegularPayment(flows.payments);
  o.payments = static_cast<double>(flows.payments.size());
  o.startDay = flows.advanceDay;
  o.payoffDay = flows.payments.empty() ? flows.advanceDay : flows.payments.back().day;
  // The term runs from the advance to the last payment, so an offer with no payments has a term of
  // 0.
  o.termMonths = MonthsBetween(o.startDay, o.payoffDay);
}

std::string Plural(long n, const char* unit) { return std::to_string(n) + " " + unit + (n == 1 ? "" : "s"); }

}  // namespace

double MonthsBetween(long from, long to) {
  if (to < from) return -MonthsBetween(to, from);
  long reached = from;
  const long whole = WholeMonths(from, to, reached);
  const long next = AddMonthsCut(from, whole + 1);
  // The part-month is measured against the month it falls in: 15 Jan to 1 Mar 2023 is 1 whole
  // month reaching 15 Feb, then 14 of the 28 days to 15 Mar, giving 1.5.
  return static_cast<double>(whole) + static_cast<double>(to - reached) / static_cast<double>(next - reached);
}

std::string TermText(long from, long to) {
  if (to < from) std::swap(from, to);
  long reached = from;
  const long months = WholeMonths(from, to, reached);
  std::vector<std::string> parts;
  if (months >= 12) parts.push_back(Plural(months / 12, "year"));
  if (months % 12) parts.push_back(Plural(months % 12, "month"));
  if (to > reached) parts.push_back(Plural(to - reached, "day"));
  if (parts.empty()) return "0 days";
  std::string text = parts[0];
  // Items are joined with ", " and the last with " and ": 10 Jan 2020 to 25 Apr 2021 reads "1
  // year, 3 months and 15 days".
  for (std::size_t k = 1; k < parts.size(); ++k) text += (k + 1 == parts.size() ? " and " : ", ") + parts[k];
  return text;
}

std::vector<BalancePoint> ScheduleBalances(const KvState& S) {
  const auto& sc = S.sched;
  std::vector<BalancePoint> points;
  // Rows are numbered from 1, so each array's usable length is its size minus one, and LastN caps
  // the count.
  const std::size_t rows =
      std::min({sc.LastN >= 1 ? static_cast<std::size_t>(sc.LastN) : std::size_t{0},
                sc.DateVal.empty() ? 0 : sc.DateVal.size() - 1, sc.Balance.empty() ? 0 : sc.Balance.size() - 1});
  // A first row without a positive date yields no points at all.
  if (rows == 0 || sc.DateVal[1] <= 0) return points;
  points.reserve(rows + 1);
  points.push_back({static_cast<long>(S.setup.StartDateVal), sc.PresentValue});
  for (std::size_t r = 1; r <= rows; ++r) points.push_back({static_cast<long>(sc.DateVal[r]), sc.Balance[r]});
  return points;
}

Offer ScheduleOffer(const KvState& S, const std::string& name) {
  Offer o;
  o.name = name;
  o.freq = S.settings.FreqOfPmt;
  FillFromFlows(o, ScheduleLoanCashFlows(S));
  const auto& sc = S.sched;
  const std::size_t last = sc.LastN >= 1 ? static_cast<std::size_t>(sc.LastN) : 0;
  // Total interest is the cumulative interest at the last row, or 0 when that row is out of range.
  o.totalInterest = last >= 1 && last < sc.Cum_Int.size() ? sc.Cum_Int[last] : 0;
  o.balances = ScheduleBalances(S);
  return o;
}

Offer CalculatorOffer(const KvState& S, const std::string& name) {
  Offer o;
  o.name = name;
  o.freq = S.settings.FreqOfPmt;
  const CashFlows flows = CalculatorLoanCashFlows(S);
  FillFromFlows(o, flows);
  // Each payment pays the period's interest first; the last one pays off
  // what is owed, the remaining balance included.
  double balance = S.calc.PVal;
  o.balances.push_back({flows.advanceDay, balance});
  for (const CreditPayment& p : flows.payments) {
    // EIF is taken as the rate per period: a balance of 1000 at 0.01 with a payment of 100 earns
    // 10 and leaves 910.
    const double interest = balance * S.calc.EIF;
    o.totalInterest += interest;
    balance += interest - p.amount;
    // The last payment is found by address and is plotted at 0, whatever the running balance holds
    // then.
    o.balances.push_back({p.day, &p == &flows.payments.back() ? 0.0 : balance});
  }
  return o;
}

void CompareWithFirst(std::vector<Offer>& offers) {
  if (offers.empty()) return;
  const Offer& first = offers.front();
  for (Offer& o : offers) {
    // The first offer compares with itself and gets 0 for both: a first offer with 5000 in
    // interest and another with 4200 gives the second 800.
    o.interestSaved = first.totalInterest - o.totalInterest;
    o.monthsSaved = first.termMonths - o.termMonths;
  }
}

ExportTable ComparisonExportTable(const std::vector<Offer>& offers, const RegionalState& intl) {
  ExportTable t;
  t.dateFormat = SpreadsheetDateFormat(intl.IntDateFmt);
  auto column = [](const char* name, bool text, CellLook look) {
    ExportColumn c;
    c.name = name;
    c.text = text;
    c.look = look;
    return c;
  };
  auto text = [&](const char* name, auto value) {
    ExportColumn c = column(name, true, CellLook::Plain);
    for (const Offer& o : offers) c.texts.push_back(value(o));
    t.columns.push_back(std::move(c));
  };
  // Each helper adds one column, so the order of the calls below is the column order of the table.
  auto number = [&](const char* name, CellLook look, auto value) {
    ExportColumn c = column(name, false, look);
    for (const Offer& o : offers) c.numbers.push_back(value(o));
    t.columns.push_back(std::move(c));
  };
  // A missing rate is written as NaN.
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  text("File", [](const Offer& o) { return o.name; });
  number("Payment", CellLook::Money, [](const Offer& o) { return o.payment; });
  number("Payments", CellLook::Whole, [](const Offer& o) { return o.payments; });
  number("TermMonths", CellLook::Plain, [](const Offer& o) { return o.termMonths; });
  number("APR", CellLook::Rate, [&](const Offer& o) { return o.cost.APR.value_or(kNone); });
  number("APRC", CellLook::Rate, [&](const Offer& o) { return o.cost.APRC.value_or(kNone); });
  number("TotalOfPayments", CellLook::Money, [](const Offer& o) { return o.cost.TotalOfPayments; });
  number("TotalInterest", CellLook::Money, [](const Offer& o) { return o.totalInterest; });
  number("Fees", CellLook::Money, [](const Offer& o) { return o.fees; });
  // Payoff dates keep both the formatted text and the day number.
  ExportColumn payoff = column("PayoffDate", true, CellLook::Date);
  for (const Offer& o : offers) {
    payoff.texts.push_back(FormatDatePicture(o.payoffDay, intl.IntDateFmt));
    payoff.days.push_back(o.payoffDay);
  }
  t.columns.push_back(std::move(payoff));
  number("InterestSaved", CellLook::Money, [](const Offer& o) { return o.interestSaved; });
  number("MonthsSaved", CellLook::Plain, [](const Offer& o) { return o.monthsSaved; });
  // The reason is written only when there is no APR.
  text("Message", [](const Offer& o) { return o.cost.APR ? std::string() : o.cost.message; });
  for (const ExportColumn& c : t.columns) t.headings.push_back(c.name);
  return t;
}

}  // namespace kv

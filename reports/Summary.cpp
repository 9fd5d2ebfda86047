/*
 * Sets the stretch of schedule rows that the Summary report covers, then computes its figures from
 * the schedule arrays. One of the Set functions must run before CalculateSummaryData, which reads
 * NSt, NEnd, StBal and StDateStr and rewrites StDateStr. The Chart and Facts figures come from the
 * calculator state instead, and the cost texts come from a cost-of-credit outcome.
 */
#include "reports/Summary.h"

#include <algorithm>

#include "calc/DateText.h"
#include "calc/Disclosure.h"
#include "calc/EntryBoxes.h"
#include "calc/LoanFormulas.h"
#include "core/DatePicture.h"
#include "core/Pictures.h"
#include "core/Rounding.h"
#include "platform/Dates.h"
#include "schedule/Schedule.h"

namespace kv {

namespace {

// The schedule header's starting balance read as money; an unreadable text
// is said and leaves the invalid-entry value, as the reader gives it.
double StartingBalance(const KvState& S, Outcome<>& outcome) {
  const EntryValue start = MoneyEntry(S.sched.StartBalanceStr, S.intl.IntDecSep, S.intl.Int1000Sep, S.intl.IntCurSym);
  if (!start.valid()) outcome.Notice(start.invalid);
  return start.value;
}

long DateValueOf(const KvState& S, const std::string& text) {
  // The text is put into month/day/year order, following the regional first date field, before it
  // is parsed.
  return ParseDateMDY(DateStringInUSFmt(text, S.intl.FirstDateField));
}

// A date text whose year has one or two digits ("06/01/45"), which the date
// reader puts into 1930 to 2029.
bool HasTwoDigitYear(const KvState& S, const std::string& text) {
  const std::string mdy = DateStringInUSFmt(text, S.intl.FirstDateField);
  const std::size_t cut = mdy.rfind('/');
  // Example: "06/01/45" leaves two characters after the last slash, so this is true; "06/01/2045"
  // leaves four, so it is false.
  return cut != std::string::npos && mdy.size() - cut - 1 <= 2;
}

std::string Money(const KvState& S, double v) { return FormatPicture(S, v, "$Intl(20)"); }

// The stretch of rows first..last (both rows of the schedule) and where it starts.
Outcome<> SetStretch(KvState& S, long first, long last) {
  Outcome<> out;
  auto& R = S.reports;
  R.NSt = static_cast<double>(first);
  R.NEnd = static_cast<double>(last);
  // Row 1 starts from the schedule header; any later row starts where the row before it ended, so
  // a first row of 13 takes row 12's balance and date.
  if (first == 1) {
    R.StBal = StartingBalance(S, out);
    R.StDateStr = S.sched.StartDateStr;
  } else {
    const std::size_t prev = static_cast<std::size_t>(first - 1);
    R.StBal = S.sched.Balance[prev];
    R.StDateStr = S.sched.Date[prev];
  }
  return out;
}

}  // namespace

Outcome<> SummaryOfTerm(KvState& S) {
  Outcome<> out;
  auto& R = S.reports;
  R.NSt = 1;
  R.NEnd = static_cast<double>(RowCount(S));
  R.StBal = StartingBalance(S, out);
  R.StDateStr = S.sched.StartDateStr;
  return out;
}

Outcome<> SummaryOfRows(KvState& S, long first, long last) {
  // Example: first 40 and last 5, with 30 rows and NMax 0, give rows 5 to 30.
  if (first > last) std::swap(first, last);
  long top = RowCount(S);
  // An NMax below 1 sets no limit.
  if (S.setup.NMax >= 1) top = std::min(top, static_cast<long>(S.setup.NMax));
  // At least 1, so an empty schedule still gives a valid clamp range.
  top = std::max(top, 1L);
  return SetStretch(S, std::clamp(first, 1L, top), std::clamp(last, 1L, top));
}

Outcome<> SummaryOfNumberedRows(KvState& S, long first, long last) {
  const long rows = RowCount(S);
  // On refusal nothing in the reports state is touched.
  if (first < 1 || first > last || first > rows) return {OutcomeKind::BadInput, {}, {}};
  return SetStretch(S, first, std::min(last, rows));
}

SummaryFigures CalculateSummaryData(KvState& S) {
  auto& R = S.reports;
  const auto& sc = S.sched;
  SummaryFigures f;
  const long rows = RowCount(S);
  // NEnd is held to 1..rows and NSt to 1..NEnd, so the loop below never runs backwards.
  const long nEnd = std::clamp(static_cast<long>(R.NEnd), 1L, std::max(rows, 1L));
  const long nSt = std::clamp(static_cast<long>(R.NSt), 1L, nEnd);

  const long begin = DateValueOf(S, R.StDateStr);
  // Below 3 the text is left as it stands.
  if (begin >= 3) R.StDateStr = FormatDatePicture(begin, S.intl.IntDateFmt);
  f.beginDate = R.StDateStr;
  const std::string endText =
      static_cast<std::size_t>(nEnd) < sc.Date.size() ? sc.Date[static_cast<std::size_t>(nEnd)] : "";
  long end = DateValueOf(S, endText);
  if (end >= 3) {
    // Only a two-digit year can have been read in the wrong century; a full
    // year is taken as it stands, even on the start date itself.
    if (begin >= 3 && end <= begin && HasTwoDigitYear(S, endText)) end = AddYears(end, 100);
    f.endDate = FormatDatePicture(end, S.intl.IntDateFmt);
  } else {
    f.endDate = endText;
  }
  f.period = f.beginDate + "  to " + f.endDate;

  f.startBalance = R.StBal;
  f.remainingBalance = sc.Balance[static_cast<std::size_t>(nEnd)];
  // The principal paid over the stretch is how far the balance fell.
  f.principalReduction = R.StBal - f.remainingBalance;
  // Both end rows are included.
  for (long n = nSt; n <= nEnd; ++n) {
    f.interest += sc.Interest[static_cast<std::size_t>(n)];
    f.totalPayment += sc.Payment[static_cast<std::size_t>(n)];
  }
  return f;
}

std::string PieShareText(const KvState& S, double part, double whole, int decimals) {
  // A zero whole gives 0 rather than a division by zero; 25 of 200 gives 12.5 with one decimal.
  const double pct = whole != 0 ? 100 * part / whole : 0;
  return TrimBlanks(FormatPicture(S, pct, decimals == 1 ? "#Intl(###.#)" : "#Intl(###.##)")) + " %";
}

ChartAndFactsFigures MakeChartAndFactsFigures(KvState& S) {
  auto& c = S.calc;
  ChartAndFactsFigures f;
  // NP is rounded in the shared state, so later readers of NP also see whole periods.
  c.NP = Nearest(c.NP);
  f.remainingBalance = FValCalc(c.PVal, c.EIF, c.Pmt, c.NP);
  f.totalPayment = c.NP * c.Pmt;
  // Interest is the payments less the principal actually repaid: PVal 1000, Pmt 100 and NP 12 with
  // nothing remaining give 1200 paid, 200 interest and 1000 principal.
  f.totalInterest = c.NP * c.Pmt - c.PVal + f.remainingBalance;
  f.totalPrincipal = f.totalPayment - f.totalInterest;
  // A pie needs both slices to be positive.
  f.pie = f.totalInterest > 0 && f.totalPrincipal > 0;
  if (f.pie) {
    f.interestPct = PieShareText(S, f.totalInterest, f.totalPayment, 1);
    f.principalPct = PieShareText(S, f.totalPrincipal, f.totalPayment, 1);
  }
  const PayFreq freq = S.settings.FreqOfPmt;
  f.mortgageAmount = c.PValStr;
  f.interestRate = c.IntRateStr + " %";
  f.payment = c.PmtStr;
  f.period = DurFmtStr(S, freq, c.NP) + " Year(s)";
  f.remaining = Money(S, f.remainingBalance);
  f.totalPaymentText = Money(S, f.totalPayment);
  f.totalInterestText = Money(S, f.totalInterest);
  f.totalPrincipalText = Money(S, f.totalPrincipal);
  f.paymentLabel = S.settings.FreqStr + "  Payment:";
  f.basis = "Mortgage based on " + c.TOMStr;
  return f;
}

CostFactsTexts MakeCostFactsTexts(const KvState& S, const CostOutcome& c) {
  CostFactsTexts t;
  if (c.APR && c.APRC)
    t.rates = DisclosurePercentText(S, *c.APR) + " / " + DisclosurePercentText(S, *c.APRC);
  else
    t.ratesCaption = c.message;
  t.amountFinanced = DisclosureMoneyText(S, c.AmountFinanced);
  t.financeCharge = DisclosureMoneyText(S, c.FinanceCharge);
  t.totalOfPayments = DisclosureMoneyText(S, c.TotalOfPayments);
  return t;
}

}  // namespace kv

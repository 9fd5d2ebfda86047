#include "calc/Disclosure.h"

#include <algorithm>
#include <span>

#include "calc/EntryBoxes.h"
#include "core/Pictures.h"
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

namespace {

// The calculator's own way of telling the user an entry cannot be used.
Message BadEntry(const std::string& text) { return {text, "Error", kIconNone, kButtonsOk, false}; }

}  // namespace

std::string DisclosurePercentText(const KvState& S, double percent) {
  return TrimBlanks(FormatPicture(S, percent, "#Intl(##########.###)")) + " %";
}

std::string DisclosureMoneyText(const KvState& S, double amount) {
  return TrimBlanks(FormatPicture(S, amount, "$Intl(20)"));
}

std::vector<DisclosureFigure> DisclosureFigures(const KvState& S, const CostOutcome& c) {
  std::vector<DisclosureFigure> figures;
  if (c.APR && c.APRC) {
    figures.push_back({"Annual Percentage Rate (APR):", DisclosurePercentText(S, *c.APR)});
    figures.push_back({"Annual Percentage Rate of Charge (APRC):", DisclosurePercentText(S, *c.APRC)});
  }
  figures.push_back({"Amount Financed:", DisclosureMoneyText(S, c.AmountFinanced)});
  figures.push_back({"Finance Charge:", DisclosureMoneyText(S, c.FinanceCharge)});
  figures.push_back({"Total of Payments:", DisclosureMoneyText(S, c.TotalOfPayments)});
  return figures;
}

std::vector<std::string> DisclosureLines(const KvState& S, const CostOutcome& c) {
  if (c.result == CostResult::BadFees) return {c.message};  // no figures to show
  const std::vector<DisclosureFigure> figures = DisclosureFigures(S, c);
  std::size_t width = 0;
  for (const auto& f : figures) width = std::max(width, f.caption.size());
  std::vector<std::string> lines;
  if (!c.APR || !c.APRC) lines.push_back(c.message);
  for (const auto& f : figures) lines.push_back(f.caption + std::string(width + 2 - f.caption.size(), ' ') + f.value);
  return lines;
}

std::string DisclosureOneLine(const KvState& S, const CostOutcome& c) {
  if (c.result == CostResult::BadFees) return c.message;  // no figures to show
  const std::string gap = "     ";
  std::string line;
  if (c.APR && c.APRC)
    line = "APR: " + DisclosurePercentText(S, *c.APR) + gap + "APRC: " + DisclosurePercentText(S, *c.APRC);
  else
    line = c.message;
  line += gap + "Amount Financed: " + DisclosureMoneyText(S, c.AmountFinanced);
  line += gap + "Finance Charge: " + DisclosureMoneyText(S, c.FinanceCharge);
  line += gap + "Total of Payments: " + DisclosureMoneyText(S, c.TotalOfPayments);
  return line;
}

Outcome<> ReadFeesEntry(const KvState& S, const std::string& text, double amount, double& fees) {
  Outcome<> out;
  std::string t = TrimBlanks(text);
  // The money reader takes no sign; a minus in front is fees below 0, which
  // get their own message rather than "not a valid entry".
  const bool negative = !t.empty() && t[0] == '-';
  if (negative) t.erase(0, 1);
  const EntryValue read = MoneyEntry(t, S.intl.IntDecSep, S.intl.Int1000Sep, S.intl.IntCurSym);
  if (!read.valid()) {
    Message m = read.invalid;
    m.text = TrimBlanks(text) + "\r\n" + "is not a valid entry";
    out.Refuse(OutcomeKind::BadInput, m);
    return out;
  }
  const double value = negative ? -read.value : read.value;
  if (const std::string why = FeesRefusal(amount, value); !why.empty() && value != 0) {
    out.Refuse(OutcomeKind::BadInput, BadEntry(why));
    return out;
  }
  fees = value;
  return out;
}

std::string CalculatorCostLine(const KvState& S, bool calculated) {
  if (S.calc.Fees == 0) return "";
  std::string line = "Fees: " + DisclosureMoneyText(S, S.calc.Fees);
  if (!calculated) return line;
  const CostOutcome c = CalculatorDisclosure(S);
  const std::string gap = "     ";
  if (c.result == CostResult::Computed && c.APR && c.APRC)
    return line + gap + "APR: " + DisclosurePercentText(S, *c.APR) + gap + "APRC: " + DisclosurePercentText(S, *c.APRC);
  return line + gap + c.message;
}

}  // namespace kv

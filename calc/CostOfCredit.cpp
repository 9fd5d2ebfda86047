#include "calc/CostOfCredit.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>

#include "calc/PaymentDates.h"
#include "core/Rounding.h"
#include "core/State.h"

namespace kv {
namespace {

constexpr const char* kCaption = "Annual Percentage Rate";
// A finance charge within half a cent of nothing is none.
constexpr double kHalfCent = 0.005;

double Cents(double x) { return 0.01 * Nearest(100 * x); }

// exp(-e * L) for exponents that mostly grow by a few steps, as the whole
// unit-periods or days of a payment stream do: each power is the one before
// times a remembered step, and taken afresh every 32 terms so that rounding
// does not pile up.
class PowerChain {
 public:
  explicit PowerChain(double L) : L_(L) {}

  double At(long e) {
    const long step = e - last_;
    if (step == 0) return value_;
    if (last_ == LONG_MIN || step < 0 || ++chained_ > 32) {
      value_ = std::exp(-static_cast<double>(e) * L_);
      chained_ = 0;
    } else {
      value_ *= StepFactor(step);
    }
    last_ = e;
    return value_;
  }

 private:
  double StepFactor(long step) {
    for (const auto& s : steps_)
      if (s.step == step) return s.factor;
    auto& slot = steps_[next_++ % steps_.size()];
    slot = {step, std::exp(-static_cast<double>(step) * L_)};
    return slot.factor;
  }

  struct Step {
    long step = 0;
    double factor = 1;
  };
  double L_;
  long last_ = LONG_MIN;
  double value_ = 1;
  int chained_ = 0;
  std::array<Step, 4> steps_{};
  std::size_t next_ = 0;
};

struct Eval {
  double value;  // present value of the payments less the amount financed
  double slope;  // its derivative by the rate
};

// The rate r >= 0 at which `f` is 0, given f(0) > 0: Newton steps from
// `guess`, kept inside the bracket of rates known to lie below and above
// the root (by bisection, or by growing the rate while there is no upper
// end), down to the last bit. Empty when no rate up to an absurd one brings
// f down to 0.
std::optional<double> FindRate(const std::function<Eval(double)>& f, double guess) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kAbsurd = 1e12;  // a unit-period rate of a trillion times the amount
  double lo = 0, hi = kInf;
  double x = guess > 0 && guess < kAbsurd ? guess : 0.01;
  for (int iter = 0; iter < 300; ++iter) {
    const Eval e = f(x);
    if (!std::isfinite(e.value)) return std::nullopt;
    if (e.value == 0) return x;
    (e.value > 0 ? lo : hi) = x;
    if (lo > kAbsurd) return std::nullopt;
    double next = x - e.value / e.slope;
    if (!(e.slope < 0) || !(next > lo && next < hi)) next = hi == kInf ? std::max(4 * lo, 0.01) : lo + 0.5 * (hi - lo);
    if (next == x || std::fabs(next - x) <= 2 * std::numeric_limits<double>::epsilon() * x) return next;
    x = next;
  }
  if (hi == kInf) return std::nullopt;
  return x;  // 300 steps, most of them halving the bracket, leave no bit to gain
}

// A start for the search: the rate per period at which `count` level
// payments of total / count, spread evenly over `span` periods, repay
// `financed`.
double AnnuityGuess(double financed, double total, double count, double span) {
  if (!(total > financed) || !(count >= 1) || !(span > 0)) return 0.01;
  const double pmt = total / count;
  // Level payments: the annuity falls as the rate per payment j rises, and
  // Newton's steps from this lower estimate climb to its root.
  double j = 2 * (total - financed) / (financed * (count + 1));
  for (int k = 0; k < 40; ++k) {
    const double v = std::pow(1 + j, -count);
    const double g = pmt * (1 - v) / j - financed;
    const double slope = pmt * (count * v / ((1 + j) * j) - (1 - v) / (j * j));
    const double next = j - g / slope;
    if (!std::isfinite(next) || !(next > 0)) break;
    const bool done = std::fabs(next - j) <= 1e-12 * j;
    j = next;
    if (done) break;
  }
  const double perPeriod = std::pow(1 + j, count / span) - 1;
  return std::isfinite(perPeriod) && perPeriod > 0 ? perPeriod : 0.01;
}

// Why a stream has no rate, or "" when it may have one.
std::string NoRateReason(const CashFlows& flows) {
  if (!(flows.AmountFinanced() > 0)) return "No annual percentage rate can be calculated: nothing is financed.";
  double total = 0, paidAtStart = 0;
  bool anyPayment = false;
  for (const auto& p : flows.payments) {
    if (!std::isfinite(p.amount)) return "No annual percentage rate can be calculated: a payment is not a number.";
    if (p.day < flows.advanceDay)
      return "No annual percentage rate can be calculated: a payment is dated before the loan starts.";
    total += p.amount;
    if (p.day == flows.advanceDay) paidAtStart += p.amount;
    anyPayment = anyPayment || p.amount != 0;
  }
  if (!anyPayment) return "No annual percentage rate can be calculated: the loan has no payments.";
  if (total < flows.AmountFinanced() - kHalfCent)
    return "No annual percentage rate can be calculated: the payments never repay the amount financed.";
  // Repaid at once, and more paid later: no rate is high enough.
  if (paidAtStart > flows.AmountFinanced() - kHalfCent && total > flows.AmountFinanced() + kHalfCent)
    return "No annual percentage rate can be calculated: the amount financed is repaid on the day it is advanced.";
  return "";
}

// The payments in date order (a copy only when they are not).
const std::vector<CreditPayment>& InDateOrder(const CashFlows& flows, std::vector<CreditPayment>& sorted) {
  auto byDay = [](const CreditPayment& a, const CreditPayment& b) { return a.day < b.day; };
  if (std::is_sorted(flows.payments.begin(), flows.payments.end(), byDay)) return flows.payments;
  sorted = flows.payments;
  std::stable_sort(sorted.begin(), sorted.end(), byDay);
  return sorted;
}

double Count(const std::vector<CreditPayment>& payments) {
  return static_cast<double>(
      std::count_if(payments.begin(), payments.end(), [](const auto& p) { return p.amount != 0; }));
}

double Total(const std::vector<CreditPayment>& payments) {
  double total = 0;
  for (const auto& p : payments) total += p.amount;
  return total;
}

// A rate of 0 for a finance charge of nothing, else the search.
std::optional<double> RateFromZero(double financeCharge, const std::function<Eval(double)>& f, double guess) {
  if (financeCharge < -kHalfCent) return std::nullopt;
  if (financeCharge <= kHalfCent) return 0.0;
  return FindRate(f, guess);
}

struct AprParts {
  UnitPeriod unit;
  std::vector<UnitTerm> terms;
};

AprParts AppendixJTerms(const CashFlows& flows, const std::vector<CreditPayment>& payments) {
  AprParts parts;
  std::vector<long> days;
  days.reserve(payments.size());
  for (const auto& p : payments)
    if (p.amount != 0) days.push_back(p.day);
  parts.unit = ChooseUnitPeriod(flows.advanceDay, days);
  parts.terms.reserve(payments.size());
  for (const auto& p : payments) {
    if (p.amount == 0) continue;
    const UnitSpan span = UnitsBetween(parts.unit, flows.advanceDay, p.day);
    parts.terms.push_back({p.amount, span.whole, span.fraction});
  }
  return parts;
}

std::optional<double> AprOf(const CashFlows& flows, const std::vector<CreditPayment>& payments, UnitPeriod* unit) {
  AprParts parts = AppendixJTerms(flows, payments);
  if (unit) *unit = parts.unit;
  const auto rate = ActuarialUnitRate(flows.AmountFinanced(), parts.terms);
  if (!rate) return std::nullopt;
  return 100 * parts.unit.perYear * *rate;
}

std::optional<double> AprcOf(const CashFlows& flows, const std::vector<CreditPayment>& payments) {
  const double financed = flows.AmountFinanced();
  if (!(financed > 0) || payments.empty()) return std::nullopt;
  auto f = [&](double X) {
    const double perDay = std::log1p(X) / 365;
    PowerChain chain(perDay);
    double pv = 0, dpv = 0;
    for (const auto& p : payments) {
      const long days = p.day - flows.advanceDay;
      const double v = p.amount * chain.At(days);
      pv += v;
      dpv += v * (static_cast<double>(days) / 365);
    }
    return Eval{pv - financed, -dpv / (1 + X)};
  };
  const double total = Total(payments);
  const double years = static_cast<double>(payments.back().day - flows.advanceDay) / 365;
  const auto X = RateFromZero(total - financed, f, AnnuityGuess(financed, total, Count(payments), years));
  if (!X) return std::nullopt;
  return 100 * *X;
}

}  // namespace

std::string FeesRefusal(double amount, double fees) {
  if (!std::isfinite(fees)) return "The fees entered are not a valid entry.";
  if (fees < 0)
    return "Fees cannot be less than 0. Please enter the points, fees and charges paid with the loan, or 0.";
  if (!(amount > 0)) return "There is no mortgage amount to pay fees on. Please enter the mortgage amount first.";
  if (fees >= amount) return "The fees must be less than the mortgage amount. Please enter smaller fees.";
  return "";
}

std::optional<double> ActuarialUnitRate(double amountFinanced, std::span<const UnitTerm> terms) {
  if (!(amountFinanced > 0)) return std::nullopt;
  double total = 0;
  for (const auto& t : terms) total += t.amount;
  auto f = [&](double i) {
    PowerChain chain(std::log1p(i));
    double pv = 0, dpv = 0;
    for (const auto& t : terms) {
      const double simple = 1 + t.fraction * i;
      const double v = t.amount * chain.At(t.whole) / simple;
      pv += v;
      dpv += v * (static_cast<double>(t.whole) / (1 + i) + t.fraction / simple);
    }
    return Eval{pv - amountFinanced, -dpv};
  };
  const double span = terms.empty() ? 0 : static_cast<double>(terms.back().whole) + terms.back().fraction;
  return RateFromZero(total - amountFinanced, f,
                      AnnuityGuess(amountFinanced, total, static_cast<double>(terms.size()), span));
}

std::optional<double> AnnualPercentageRate(const CashFlows& flows) {
  if (!FeesRefusal(flows.amount, flows.fees).empty() || !NoRateReason(flows).empty()) return std::nullopt;
  std::vector<CreditPayment> sorted;
  return AprOf(flows, InDateOrder(flows, sorted), nullptr);
}

std::optional<double> AnnualPercentageRateOfCharge(const CashFlows& flows) {
  if (!FeesRefusal(flows.amount, flows.fees).empty() || !NoRateReason(flows).empty()) return std::nullopt;
  std::vector<CreditPayment> sorted;
  return AprcOf(flows, InDateOrder(flows, sorted));
}

CostOutcome CostOfCredit(const CashFlows& flows) {
  CostOutcome out;
  out.caption = kCaption;
  out.message = FeesRefusal(flows.amount, flows.fees);
  if (!out.message.empty()) {
    out.result = CostResult::BadFees;
    return out;
  }
  std::vector<CreditPayment> sorted;
  const auto& payments = InDateOrder(flows, sorted);
  out.AmountFinanced = flows.AmountFinanced();
  out.TotalOfPayments = Total(payments);
  out.FinanceCharge = out.TotalOfPayments - out.AmountFinanced;

  out.message = NoRateReason(flows);
  if (out.message.empty()) {
    out.APR = AprOf(flows, payments, &out.unitPeriod);
    out.APRC = AprcOf(flows, payments);
    if (!out.APR || !out.APRC) out.message = "No annual percentage rate can be calculated for these payments.";
  }
  if (!out.message.empty()) {
    out.APR.reset();
    out.APRC.reset();
    out.result = CostResult::NoRate;
    return out;
  }
  out.result = CostResult::Computed;
  out.caption.clear();
  return out;
}

CashFlows ScheduleCashFlows(const ScheduleRowsInput& rows) {
  CashFlows flows;
  flows.amount = rows.amount;
  flows.fees = rows.fees;
  flows.advanceDay = rows.startDay;
  const std::size_t n = std::min(rows.dates.size(), rows.payments.size());
  flows.payments.reserve(n);
  for (std::size_t r = 0; r < n; ++r) {
    double amount = rows.payments[r];
    if (r + 1 == n && std::isfinite(rows.balanceOwing)) amount += Cents(rows.balanceOwing);
    if (amount == 0) continue;
    const double date = rows.dates[r];
    // A date that is no day number places the payment before the start, which is refused.
    const long day = std::isfinite(date) && std::fabs(date) < 1e8 ? static_cast<long>(date) : LONG_MIN;
    flows.payments.push_back({day, amount});
  }
  return flows;
}

CashFlows RegularLoanCashFlows(const RegularLoanInput& loan) {
  CashFlows flows;
  flows.amount = loan.amount;
  flows.fees = loan.fees;
  flows.advanceDay = loan.startDay;
  // More payments than a century of daily ones is no loan the calculator makes.
  if (!(loan.numPayments > 0 && loan.numPayments <= 1e6) || !std::isfinite(loan.periodicFactor)) return flows;
  const long count = static_cast<long>(std::ceil(loan.numPayments - 1e-9));

  KvState dates;  // the month-end correction of the date stepping starts afresh
  MonthEnd ldm = loan.monthEnd;
  long day = loan.firstPaymentDay;
  if (day == 0) {
    MonthEnd sameDay = MonthEnd::SameDay;
    day = NextDateCalc(dates, loan.freq, loan.startDay, sameDay);
  }
  double balance = loan.amount;
  flows.payments.reserve(static_cast<std::size_t>(count));
  for (long k = 1; k <= count; ++k) {
    const double owed = balance * (1 + loan.periodicFactor);
    // The last payment, or one that leaves at most a cent, pays off what is owed.
    if (k == count || loan.payment >= owed - 0.01) {
      flows.payments.push_back({day, Cents(owed)});
      break;
    }
    flows.payments.push_back({day, loan.payment});
    balance = owed - loan.payment;
    day = NextDateCalc(dates, loan.freq, day, ldm);
  }
  return flows;
}

}  // namespace kv

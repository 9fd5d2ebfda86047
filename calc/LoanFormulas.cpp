#include "calc/LoanFormulas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/CodeTables.h"
#include "core/Limits.h"
#include "core/Pictures.h"
#include "core/Rounding.h"
#include "platform/Dates.h"

namespace kv {
namespace {

// Percentage divisors 100 * P for compounding at the payment frequency,
// written as the exact fractions for weekly and bi-weekly payments.
double RateDivisor(PayFreq FreqOfPmt) {
  switch (FreqOfPmt) {
    case PayFreq::Daily: return 36500;
    case PayFreq::Weekly: return 36500.0 / 7;
    case PayFreq::BiWeekly: return 36500.0 / 14;
    case PayFreq::SemiMonthly: return 2400;
    case PayFreq::Monthly: return 1200;
    case PayFreq::BiMonthly: return 600;
    case PayFreq::Quarterly: return 400;
    case PayFreq::SemiAnnual: return 200;
    default: return 100;
  }
}

std::string Count(double n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", n);
  return buf;
}

// "Y years and N units", the "0 years and " left out when Y < 1.
std::string YearsAnd(double years, double count, const std::string& unit) {
  std::string text = Count(count) + unit;
  if (years < 1) return text;
  return Count(years) + (years == 1 ? " year" : " years") + " and " + text;
}

std::string FractionSign(double fraction) {
  if (fraction == 0.25) return "\u00BC";
  if (fraction == 0.5) return "\u00BD";
  if (fraction == 0.75) return "\u00BE";
  return "";
}

}  // namespace

double PeriodsPerYear(PayFreq FreqOfPmt) {
  const FrequencyInfo* f = FindFrequency(ToCode(FreqOfPmt));
  return f ? f->periodsPerYear : 1;
}

double EquivInt(double IntRate, PayFreq FreqOfPmt, double K) {
  if (K == compounding::kAtPayment) return IntRate / RateDivisor(FreqOfPmt);
  const double exponent = FreqOfPmt == PayFreq::Annual ? K : K * (1 / PeriodsPerYear(FreqOfPmt));
  return std::pow(1 + IntRate / (100 * K), exponent) - 1;
}

double ExactDayEquivInt(const KvState& S, double IntRate, double NumOfDays, double K, double DaysInYear) {
  const double X = K != compounding::kAtPayment ? K : PeriodsPerYear(S.settings.FreqOfPmt);
  return std::pow(1 + IntRate / (100 * X), X * NumOfDays / DaysInYear) - 1;
}

double IntRateCalc(double EIF, PayFreq FreqOfPmt, double K) {
  if (K == compounding::kAtPayment) return EIF * RateDivisor(FreqOfPmt);
  const double iv = FreqOfPmt == PayFreq::Annual ? K : K * (1 / PeriodsPerYear(FreqOfPmt));
  return 100 * K * (std::pow(EIF + 1, 1 / iv) - 1);
}

double PmtCalc(double PVal, double EIF, double NP, double FVal) {
  if (EIF != 0 && NP > 0) {
    const double v = std::pow(1 + EIF, -NP);
    return (EIF * FVal * v - EIF * PVal) / (v - 1);
  }
  if (NP == 0) return PVal - FVal;
  if (EIF == 0) return (PVal - FVal) / NP;
  const double v = std::pow(1 + EIF, -NP);  // a negative count: the same equation
  return (EIF * FVal * v - EIF * PVal) / (v - 1);
}

double NPerCalc(double PVal, double EIF, double Pmt, double FVal) {
  if (Pmt <= 0) return 0;
  if (EIF == 0) return (PVal - FVal) / Pmt;
  const double ratio = (PVal * EIF - Pmt) / (FVal * EIF - Pmt);
  if (!(ratio > 0) || !std::isfinite(ratio)) return 0;  // no number of periods reaches FVal
  return -std::log(ratio) / std::log(1 + EIF);
}

double FValCalc(double PVal, double EIF, double Pmt, double NP) {
  if (EIF != 0) {
    const double v = std::pow(1 + EIF, -NP);
    return (1 / v) * (Pmt * (v - 1) / EIF + PVal);
  }
  return PVal - Pmt * NP;
}

double PValCalc(double FVal, double EIF, double Pmt, double NP) {
  if (EIF != 0) {
    // (FVal + Pmt ((1+EIF)^NP - 1) / EIF) / (1+EIF)^NP, written with the
    // discount factor so that a growth too large for a double still gives the
    // amount (Pmt / EIF at the limit) instead of infinity over infinity.
    const double v = std::pow(1 + EIF, -NP);
    return FVal * v + Pmt * (1 - v) / EIF;
  }
  return FVal + Pmt * NP;
}

namespace {

// The slope of PmtCalc(PVal, i, N, FVal) in i. With v = (1+i)^-N the payment
// is (PVal - FVal v) i / (1 - v).
double PaymentSlope(double PVal, double i, double N, double FVal) {
  const double v = std::pow(1 + i, -N);
  const double dv = -N * v / (1 + i);
  const double q = 1 - v;
  const double A = PVal - FVal * v, dA = -FVal * dv;
  const double g = i / q, dg = (q + i * dv) / (q * q);
  return dA * g + A * dg;
}

}  // namespace

RateOutcome EIFCalc(const KvState& S, double FVal, double PVal, double Pmt, double NP) {
  return EIFCalc(FVal, PVal, Pmt, NP, S.settings.FreqOfPmt, S.settings.K);
}

RateOutcome EIFCalc(double FVal, double PVal, double Pmt, double NP, PayFreq FreqOfPmt, double K) {
  RateOutcome out;
  if (Pmt * NP < PVal - FVal) {
    out.result = RateResult::PaymentsTooLow;
    out.MinPmt = PmtCalc(PVal, 0.0001, NP, FVal);
    return out;
  }
  const double maxEIF = EquivInt(kMaxRatePct, FreqOfPmt, K);
  if (!(NP > 0) || !(PVal > 0)) return out;  // nothing borrowed: no rate makes a payment
  if (Pmt == 0) {
    // No payment: the balance grows by interest alone, FVal = PVal (1+EIF)^NP.
    const double eif = std::pow(FVal / PVal, 1 / NP) - 1;
    if (!std::isfinite(eif)) return out;
    out.result = eif > maxEIF ? RateResult::AboveLimit : RateResult::Found;
    out.EIF = eif > maxEIF ? 0 : eif;
    return out;
  }
  // The payment grows with the factor (PVal > 0, FVal >= 0), from
  // (PVal - FVal) / NP at no interest, which the first test keeps at or below
  // Pmt, to the payment at 1000 % a year.
  auto excess = [&](double i) { return PmtCalc(PVal, i, NP, FVal) - Pmt; };
  double lo = 0, hi = maxEIF;
  if (excess(lo) >= 0) {
    out.result = RateResult::Found;
    return out;
  }
  const double atMax = excess(hi);
  if (!(atMax >= 0)) {
    out.result = std::isnan(atMax) ? RateResult::NoRate : RateResult::AboveLimit;
    return out;
  }
  double x = std::clamp(Pmt / PVal - 1 / NP, lo, hi);  // near the answer for most mortgages
  if (!(x > lo && x < hi)) x = lo + (hi - lo) / 2;
  for (int step = 0; step < 400; ++step) {
    const double fx = excess(x);
    if (fx == 0) {
      lo = hi = x;
      break;
    }
    (fx < 0 ? lo : hi) = x;
    double next = x - fx / PaymentSlope(PVal, x, NP, FVal);
    if (!(next > lo && next < hi)) next = lo + (hi - lo) / 2;  // Newton left the bracket
    if (next == x || !(next > lo && next < hi)) break;         // the bracket is down to adjacent doubles
    x = next;
  }
  double best = x;
  for (double candidate : {lo, hi})
    if (std::fabs(excess(candidate)) < std::fabs(excess(best))) best = candidate;
  out.result = RateResult::Found;
  out.EIF = best;
  return out;
}

Message RateOutcomeMessage(const KvState& S, const RateOutcome& outcome) {
  if (outcome.result == RateResult::PaymentsTooLow)
    return {FormatPicture(S, Whole(outcome.MinPmt), "$Intl(16)") +
                " is the minimum payment needed to pay off this mortgage within the selected period",
            "Payments too low and/or duration to short"};
  if (outcome.result == RateResult::NoRate)
    return {"Cannot calculate Interest Rate with values entered", "Divide by O error"};
  return {};
}

int IntRateMoreThen1000Pct(const KvState& S) {
  const auto& C = S.calc;
  const double MaxEIF = EquivInt(1000, S.settings.FreqOfPmt, S.settings.K);
  const double MaxPmt = PmtCalc(C.PVal, MaxEIF, C.NP, C.FVal);
  return C.Pmt > MaxPmt ? 1 : 0;
}

double NumPmtsCalc(double NumYears, PayFreq FreqOfPmt) {
  switch (FreqOfPmt) {
    case PayFreq::Daily: return Whole(NumYears * 365);
    case PayFreq::Weekly: return Whole(NumYears * 365 / 7);
    case PayFreq::BiWeekly: return Whole(NumYears * 365 / 14);
    case PayFreq::SemiMonthly: return Whole(NumYears * 24);
    case PayFreq::Monthly: return Whole(NumYears * 12);
    case PayFreq::BiMonthly: return Whole(NumYears * 6);
    case PayFreq::Quarterly: return Whole(NumYears * 4);
    case PayFreq::SemiAnnual: return Whole(NumYears * 2);
    default: return Whole(NumYears);
  }
}

void NumYearsAndRemainingPeriodsCalc(KvState& S) {
  auto& C = S.calc;
  const PayFreq f = S.settings.FreqOfPmt;
  static const double kPeriods[] = {365, 52, 26, 24, 12, 6};  // 52 and 26 here, by design
  if (f >= PayFreq::Daily && HasPeriodsBox(f)) {
    const double D = kPeriods[ToCode(f) - ToCode(PayFreq::Daily)];
    C.Years = Whole(C.NP / D);
    C.RemainingPeriods = C.NP - D * C.Years;
  } else if (f == PayFreq::Quarterly) {
    C.Years = 0.25 * Nearest(C.NP);
  } else if (f == PayFreq::SemiAnnual) {
    C.Years = 0.5 * Nearest(C.NP);
  } else {
    C.Years = C.NP;
  }
}

std::string DurFmtStr(const KvState& S, PayFreq FreqOfPmt, double NP) {
  return FormatPicture(S, Whole(NP) / PeriodsPerYear(FreqOfPmt), "#Intl(###.##)");
}

std::string DurFmt2Str(PayFreq FreqOfPmt, double NP) {
  const double CNP = Whole(NP);
  switch (FreqOfPmt) {
    case PayFreq::Daily: {
      const double Y = Whole(CNP / 365);
      const double D = Nearest((CNP / 365 - Y) * 365);
      return YearsAnd(Y, D, D == 1 ? " day" : " days");
    }
    case PayFreq::Weekly: {
      // (CNP / (365/7) - Y) * 365/7 taken as (7 * CNP - 365 * Y) / 7: the same
      // value without the cancellation that turns an exact half into 10.4999...
      double Y = Whole(CNP * 7 / 365);
      double W = Nearest((CNP * 7 - 365 * Y) / 7);
      if (W == 52) Y += 1, W = 0;
      return YearsAnd(Y, W, W == 1 ? " week" : " weeks");
    }
    case PayFreq::BiWeekly: {
      double Y = Whole(CNP * 14 / 365);
      double W = 2 * Nearest((CNP * 14 - 365 * Y) / 14);
      if (W == 52) Y += 1, W = 0;
      return YearsAnd(Y, W, " weeks");
    }
    case PayFreq::SemiMonthly: {
      const double Y = Whole(CNP / 24);
      const double M = 0.5 * Nearest((CNP / 24 - Y) * 24);
      const std::string unit = (M > 0 && M < 2) ? " month" : " months";
      const double whole = Whole(M);
      std::string count = whole == 0 && M != 0 ? "" : Count(whole);
      if (M != whole) count += "\u00BD";
      const std::string text = count + unit;
      return Y < 1 ? text : Count(Y) + (Y == 1 ? " year" : " years") + " and " + text;
    }
    case PayFreq::Monthly: {
      double Y = Whole(CNP / 12);
      double M = Nearest((CNP / 12 - Y) * 12);
      if (M == 12) Y += 1, M = 0;
      return YearsAnd(Y, M, M == 1 ? " month" : " months");
    }
    case PayFreq::BiMonthly: {
      double Y = Whole(CNP / 6);
      double M = 2 * Nearest((CNP / 6 - Y) * 6);
      if (M == 12) Y += 1, M = 0;
      return YearsAnd(Y, M, " months");
    }
    case PayFreq::Quarterly:
    case PayFreq::SemiAnnual: {
      const double V = CNP / (FreqOfPmt == PayFreq::Quarterly ? 4 : 2);
      const double whole = Whole(V);
      std::string text = whole == 0 && V != 0 ? "" : Count(whole);
      text += FractionSign(V - whole);
      return text + ((V > 0 && V < 2) ? " year" : " years");
    }
    default: return Count(CNP) + (CNP == 1 ? " year" : " years");
  }
}

std::string DateInLeapYear(long date) { return IsLeapYear(YearOf(date)) ? "Y" : "N"; }

}  // namespace kv

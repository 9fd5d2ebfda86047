#include "calc/LoanFormulas.h"

#include <cmath>
#include <cstdio>

#include "core/CodeTables.h"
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
  const double X = K != compounding::kAtPayment ? K : PeriodsPerYear(S.settings.freq());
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
    const double g = std::pow(1 + EIF, NP);
    return (FVal + Pmt * (g - 1) / EIF) / g;
  }
  return FVal + Pmt * NP;
}

double EIFCalc(const KvState& S, Platform& P, double FVal, double PVal, double Pmt, double NP, int* updates) {
  if (updates) *updates = 0;
  if (Pmt * NP < PVal - FVal) {
    const double MinPmt = PmtCalc(PVal, 0.0001, NP, FVal);
    P.MessageBox(FormatPicture(S, Whole(MinPmt), "$Intl(16)") +
                     " is the minimum payment needed to pay off this mortgage within the selected period",
                 "Payments too low and/or duration to short", kButtonsOk, kIconNone);
    return 0;
  }
  if (Pmt != 0) {
    double EIF = 0.05, EIF_Old = 0;
    int Ctr = 0;
    while (std::fabs((EIF - EIF_Old) / EIF) > 0.0001) {
      if (++Ctr > 2000) break;
      EIF_Old = EIF;
      const double grown = std::pow(1 + EIF_Old, NP);
      const double Denom = PVal * grown - FVal;
      if (Denom == 0) {
        P.MessageBox("Cannot calculate Interest Rate with values entered", "Divide by O error", kButtonsOk,
                     kIconNone);
        EIF = 0;
        break;
      }
      EIF = -Pmt * (1 - grown) / Denom;
      if (updates) *updates = Ctr;
    }
    return std::isfinite(EIF) ? EIF : 0;
  }
  // No payment: the balance grows by interest alone.
  if (PVal == 0 || NP == 0) return 0;
  const double EIF = std::pow(FVal / PVal, 1 / NP) - 1;
  return std::isfinite(EIF) ? EIF : 0;
}

int IntRateMoreThen1000Pct(const KvState& S) {
  const auto& C = S.calc;
  const double MaxEIF = EquivInt(1000, S.settings.freq(), S.settings.K);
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
  const PayFreq f = S.settings.freq();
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
    default:
      return Count(CNP) + (CNP == 1 ? " year" : " years");
  }
}

std::string DateInLeapYear(long date) { return IsLeapYear(YearOf(date)) ? "Y" : "N"; }

}  // namespace kv

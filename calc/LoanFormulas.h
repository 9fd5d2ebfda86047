#pragma once
// Rate conversion, the five loan solvers and the duration texts.
// Rates are annual percentages, factors are fractions of one payment period,
// money comes back at full precision (callers take it to cents). K is
// compounding periods per year, 0 meaning compounding at the payment frequency.

#include <string>

#include "core/Outcome.h"
#include "core/State.h"

namespace kv {

// Payment periods in a year for a frequency code: 365, 365/7, 365/14, 24, 12, 6, 4, 2, 1.
double PeriodsPerYear(PayFreq FreqOfPmt);

// Nominal annual rate to the interest factor of one payment period.
double EquivInt(double IntRate, PayFreq FreqOfPmt, double K);

// Interest factor for NumOfDays days of a year of DaysInYear (365 or 366).
// With K = 0 it compounds at the shared payment frequency S.settings.FreqOfPmt.
double ExactDayEquivInt(const KvState& S, double IntRate, double NumOfDays, double K, double DaysInYear);

// Periodic factor back to the nominal annual rate (inverse of EquivInt).
double IntRateCalc(double EIF, PayFreq FreqOfPmt, double K);

double PmtCalc(double PVal, double EIF, double NP, double FVal);
double NPerCalc(double PVal, double EIF, double Pmt, double FVal);
double FValCalc(double PVal, double EIF, double Pmt, double NP);
double PValCalc(double FVal, double EIF, double Pmt, double NP);

// What the rate search found.
enum class RateResult {
  Found,           // EIF is the periodic factor
  PaymentsTooLow,  // the payments do not repay the principal; see MinPmt
  AboveLimit,      // the payment implies more than 1000 % a year
  NoRate,          // no rate gives this payment (nothing borrowed, for one)
};
struct RateOutcome {
  RateResult result = RateResult::NoRate;
  double EIF = 0;     // the factor when Found, else 0
  double MinPmt = 0;  // PaymentsTooLow: the payment at a factor of 0.0001 a period
};

// Solves the periodic factor at which PmtCalc(PVal, EIF, NP, FVal) is Pmt, to
// full double precision: Newton steps on the payment as a function of the
// factor, kept inside a shrinking bracket by bisection. The bracket runs from
// no interest to the factor of 1000 % a year at the frequency and
// compounding given. Shows nothing; RateOutcomeMessage says what to tell the user.
RateOutcome EIFCalc(double FVal, double PVal, double Pmt, double NP, PayFreq FreqOfPmt, double K);
// The same at the shared frequency and compounding.
RateOutcome EIFCalc(const KvState& S, double FVal, double PVal, double Pmt, double NP);

// The message for a search that found no rate: the minimum payment, or that
// no rate can be calculated. Empty for a rate found or one above 1000 %.
Message RateOutcomeMessage(const KvState& S, const RateOutcome& outcome);

// 1 when the shared Pmt implies more than 1000 % a year for the shared
// PVal, NP, FVal, FreqOfPmt and K, else 0.
int IntRateMoreThen1000Pct(const KvState& S);

// Whole number of payments in NumYears years.
double NumPmtsCalc(double NumYears, PayFreq FreqOfPmt);

// Splits the shared NP into S.calc.Years and S.calc.RemainingPeriods by the
// shared FreqOfPmt (quarterly and longer set only Years).
void NumYearsAndRemainingPeriodsCalc(KvState& S);

// Duration in years as a number text with two decimals ("25.00", "25,01").
std::string DurFmtStr(const KvState& S, PayFreq FreqOfPmt, double NP);

// Duration in words ("1 year and 1 month", "10½ months", "1¾ year"); UTF-8.
std::string DurFmt2Str(PayFreq FreqOfPmt, double NP);

// "Y" when the date's year is a leap year, else "N".
std::string DateInLeapYear(long date);

}  // namespace kv

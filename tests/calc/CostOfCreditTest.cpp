#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "calc/CostOfCredit.h"
#include "calc/LoanFormulas.h"
#include "calc/UnitPeriods.h"
#include "platform/Dates.h"

namespace kv {
namespace {

using Dates = std::vector<long>;

// Payment dates of the examples.
Dates MonthsFrom(long first, int count, int months = 1) {
  Dates d;
  for (int k = 0; k < count; ++k) d.push_back(AddMonths(first, k * months));
  return d;
}
Dates DaysFrom(long first, int count, int days) {
  Dates d;
  for (int k = 0; k < count; ++k) d.push_back(first + static_cast<long>(k) * days);
  return d;
}
// The 1st and the 16th of each month, from a 1st.
Dates FirstAndSixteenth(long first, int count) {
  Dates d;
  for (int k = 0; k < count; ++k) d.push_back(AddMonths(first, k / 2) + (k % 2 ? 15 : 0));
  return d;
}

struct Series {
  double amount;
  Dates dates;
};

CashFlows Flows(double financed, long advance, const std::vector<Series>& series, double fees = 0) {
  CashFlows f;
  f.amount = financed + fees;
  f.fees = fees;
  f.advanceDay = advance;
  for (const auto& s : series)
    for (long d : s.dates) f.payments.push_back({d, s.amount});
  return f;
}

long D(int y, int m, int d) { return DayNumber(y, m, d); }

// Regulation Z, Appendix J (c): the worked examples with dates, and the APR
// each prints. Examples (c)(5)(ii)-(iv) state only the term; any dates that
// far apart do.
struct AppendixJExample {
  const char* name;
  double financed;
  long advance;
  std::vector<Series> payments;
  double printedApr;
  UnitPeriod unit;
};

const UnitPeriod kMonth{UnitKind::Month, 1, 12};

std::vector<AppendixJExample> AppendixJExamples() {
  const long jan10 = D(1978, 1, 10);
  return {
      {"(c)(1)(i) monthly, regular first period", 5000, jan10, {{230, MonthsFrom(D(1978, 2, 10), 24)}}, 9.69, kMonth},
      {"(c)(1)(ii) monthly, long first period",
       6000,
       D(1978, 2, 10),
       {{200, MonthsFrom(D(1978, 4, 1), 36)}},
       11.82,
       kMonth},
      {"(c)(1)(iii) semimonthly, short first period",
       5000,
       D(1978, 2, 23),
       {{219.17, FirstAndSixteenth(D(1978, 3, 1), 24)}},
       10.34,
       {UnitKind::SemiMonth, 1, 24}},
      {"(c)(1)(iv) quarterly, long first period",
       10000,
       D(1978, 5, 23),
       {{385, MonthsFrom(D(1978, 10, 1), 40, 3)}},
       8.97,
       {UnitKind::Month, 3, 4}},
      {"(c)(1)(v) weekly, long first period",
       500,
       D(1978, 3, 20),
       {{17.60, DaysFrom(D(1978, 4, 21), 30, 7)}},
       14.96,
       {UnitKind::Week, 1, 52}},
      {"(c)(2)(i) monthly, odd first payment",
       5000,
       jan10,
       {{250, {D(1978, 2, 10)}}, {230, MonthsFrom(D(1978, 3, 10), 23)}},
       10.08,
       kMonth},
      {"(c)(2)(ii) every 4 weeks, long first period, odd first payment",
       400,
       D(1978, 3, 18),
       {{39.50, {D(1978, 4, 20)}}, {38.31, DaysFrom(D(1978, 5, 18), 11, 28)}},
       28.50,
       {UnitKind::Week, 4, 13}},
      {"(c)(3)(i) monthly, odd final payment",
       5000,
       jan10,
       {{230, MonthsFrom(D(1978, 2, 10), 23)}, {280, {D(1980, 1, 10)}}},
       10.50,
       kMonth},
      {"(c)(3)(ii) every 2 weeks, short first period, odd final payment",
       200,
       D(1978, 4, 3),
       {{9.50, DaysFrom(D(1978, 4, 11), 19, 14)}, {30, {D(1978, 4, 11) + 14 * 19}}},
       12.22,
       {UnitKind::Week, 2, 26}},
      {"(c)(4)(i) monthly, odd first and final payments",
       5000,
       jan10,
       {{250, {D(1978, 2, 10)}}, {230, MonthsFrom(D(1978, 3, 10), 22)}, {280, {D(1980, 1, 10)}}},
       10.90,
       kMonth},
      {"(c)(4)(ii) every 2 months, short first period, odd first and final payments",
       8000,
       jan10,
       {{449.36, {D(1978, 3, 1)}}, {465, MonthsFrom(D(1978, 5, 1), 18, 2)}, {200, {D(1981, 5, 1)}}},
       7.30,
       {UnitKind::Month, 2, 6}},
      {"(c)(5)(i) single payment after 255 days",
       1000,
       D(1978, 1, 3),
       {{1080, {D(1978, 9, 15)}}},
       11.45,
       {UnitKind::Term, 0, 365.0 / 255}},
      {"(c)(5)(ii) single payment after 6 months",
       1000,
       D(1978, 1, 3),
       {{1044, {D(1978, 7, 3)}}},
       8.80,
       {UnitKind::Term, 6, 2}},
      {"(c)(5)(iii) single payment after 18 months",
       1000,
       D(1978, 1, 3),
       {{1135.19, {D(1979, 7, 3)}}},
       8.76,
       {UnitKind::Year, 1, 1}},
      {"(c)(5)(iv) single payment after 2 years",
       1000,
       D(1978, 1, 3),
       {{1240, {D(1980, 1, 3)}}},
       11.36,
       {UnitKind::Year, 1, 1}},
  };
}

long Hundredths(double percent) { return std::lround(percent * 100); }

TEST(AppendixJTest, WorkedExamplesGiveThePrintedRates) {
  for (const auto& ex : AppendixJExamples()) {
    const CostOutcome out = CostOfCredit(Flows(ex.financed, ex.advance, ex.payments));
    ASSERT_EQ(out.result, CostResult::Computed) << ex.name << ": " << out.message;
    ASSERT_TRUE(out.APR.has_value()) << ex.name;
    EXPECT_EQ(Hundredths(*out.APR), Hundredths(ex.printedApr)) << ex.name << ": " << *out.APR;
    EXPECT_EQ(out.unitPeriod.kind, ex.unit.kind) << ex.name;
    EXPECT_EQ(out.unitPeriod.count, ex.unit.count) << ex.name;
    EXPECT_DOUBLE_EQ(out.unitPeriod.perYear, ex.unit.perYear) << ex.name;
  }
}

// Examples (c)(6), irregular series, as the unit-periods and fractions of
// the general equation.
TEST(AppendixJTest, IrregularSeriesOfTheGeneralEquation) {
  auto series = [](std::vector<UnitTerm>& terms, double amount, int count, long first, double fraction) {
    for (int k = 0; k < count; ++k) terms.push_back({amount, first + k, fraction});
  };
  std::vector<UnitTerm> skipped;  // (c)(6)(i), unit-period 4 weeks
  series(skipped, 100, 9, 0, 26.0 / 28);
  series(skipped, 100, 6, 10, 12.0 / 28);
  series(skipped, 100, 6, 16, 26.0 / 28);
  series(skipped, 100, 3, 23, 12.0 / 28);
  const auto i1 = ActuarialUnitRate(2135, skipped);
  ASSERT_TRUE(i1.has_value());
  EXPECT_EQ(Hundredths(100 * 13 * *i1), 1200);

  std::vector<UnitTerm> mixed;  // (c)(6)(ii), unit-period a month
  series(mixed, 1000, 3, 6, 12.0 / 30);
  mixed.push_back({2000, 12, 12.0 / 30});
  series(mixed, 750, 3, 18, 12.0 / 30);
  mixed.push_back({1000, 22, 29.0 / 30});
  const auto i2 = ActuarialUnitRate(7350, mixed);
  ASSERT_TRUE(i2.has_value());
  EXPECT_EQ(Hundredths(100 * 12 * *i2), 1022);
}

// The rate is solved to the last bits, not to the two decimals printed.
TEST(AppendixJTest, SolvesTheEquationToFullPrecision) {
  std::vector<UnitTerm> terms;
  for (long t = 1; t <= 36; ++t) terms.push_back({200, t, 19.0 / 30});
  const auto i = ActuarialUnitRate(6000, terms);
  ASSERT_TRUE(i.has_value());
  double pv = 0;
  for (const auto& t : terms) pv += t.amount / ((1 + t.fraction * *i) * std::pow(1 + *i, t.whole));
  EXPECT_NEAR(pv, 6000, 1e-9);
}

// Bisection on a function that falls as the rate rises, written apart from the program's solver.
double Bisect(const std::function<double(double)>& f, double lo, double hi) {
  for (int k = 0; k < 200; ++k) {
    const double mid = 0.5 * (lo + hi);
    (f(mid) > 0 ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

TEST(AprTest, RegularMonthlyLoanWithFeesMatchesTheAnnuity) {
  struct Case {
    double amount, fees, payment;
    int n;
  };
  const Case cases[] = {{200000, 3000, 1199.10, 360}, {100000, 1500, 1110.21, 120}, {5000, 250, 450, 12}};
  for (const auto& c : cases) {
    const long start = D(2006, 3, 15);
    const CashFlows flows = Flows(c.amount - c.fees, start, {{c.payment, MonthsFrom(D(2006, 4, 15), c.n)}}, c.fees);
    const auto apr = AnnualPercentageRate(flows);
    ASSERT_TRUE(apr.has_value());
    const double financed = c.amount - c.fees;
    const double i = Bisect([&](double r) { return c.payment * (1 - std::pow(1 + r, -c.n)) / r - financed; }, 1e-9, 1);
    EXPECT_NEAR(*apr, 1200 * i, 1e-9) << c.amount;
  }
}

// The calculator's loan with its last payment cut to what is owed: n - 1
// payments and the last one discounted by the same annuity.
TEST(AprTest, CalculatorLoanWithFeesMatchesTheAnnuityAndItsLastPayment) {
  const double amount = 250000, fees = 4200, rate = 6.25;
  const double eif = EquivInt(rate, PayFreq::Monthly, 0);
  const double pmt = 0.01 * std::round(100 * PmtCalc(amount, eif, 300, 0));
  RegularLoanInput loan;
  loan.amount = amount;
  loan.fees = fees;
  loan.payment = pmt;
  loan.periodicFactor = eif;
  loan.numPayments = 300;
  loan.startDay = D(2010, 1, 5);
  const CashFlows flows = RegularLoanCashFlows(loan);
  ASSERT_EQ(flows.payments.size(), 300u);
  EXPECT_EQ(flows.payments.front().day, D(2010, 2, 5));
  EXPECT_EQ(flows.payments.back().day, D(2035, 1, 5));
  const double last = flows.payments.back().amount;
  EXPECT_NEAR(last, pmt, 5.0);  // the payment was rounded down: the last one pays what that left

  const CostOutcome out = CostOfCredit(flows);
  ASSERT_EQ(out.result, CostResult::Computed) << out.message;
  const double i = Bisect(
      [&](double r) { return pmt * (1 - std::pow(1 + r, -299)) / r + last * std::pow(1 + r, -300) - (amount - fees); },
      1e-9, 1);
  EXPECT_NEAR(*out.APR, 1200 * i, 1e-9);
  EXPECT_GT(*out.APR, rate);
  EXPECT_DOUBLE_EQ(out.AmountFinanced, amount - fees);
  EXPECT_NEAR(out.TotalOfPayments, 299 * pmt + last, 1e-6);
  EXPECT_NEAR(out.FinanceCharge, out.TotalOfPayments - (amount - fees), 1e-9);
}

// Without fees and with interest compounded at each payment, the APR is the
// loan's own rate, in every unit-period whose year Appendix J counts as the
// program does; a year of 52 weeks makes the weekly APR 364/365 of it.
TEST(AprTest, IsTheNominalRateOfARegularLoanWithoutFees) {
  struct Case {
    PayFreq freq;
    double years;
    double aprPerRate;
  };
  const Case cases[] = {
      {PayFreq::Daily, 3, 1},        {PayFreq::Weekly, 25, 364.0 / 365}, {PayFreq::BiWeekly, 25, 364.0 / 365},
      {PayFreq::SemiMonthly, 25, 1}, {PayFreq::Monthly, 30, 1},          {PayFreq::BiMonthly, 25, 1},
      {PayFreq::Quarterly, 25, 1},   {PayFreq::SemiAnnual, 25, 1},       {PayFreq::Annual, 25, 1},
  };
  for (const auto& c : cases) {
    for (double rate : {4.5, 11.75}) {
      RegularLoanInput loan;
      loan.amount = 180000;
      loan.freq = c.freq;
      loan.periodicFactor = EquivInt(rate, c.freq, 0);
      loan.numPayments = NumPmtsCalc(c.years, c.freq);
      loan.payment = 0.01 * std::round(100 * PmtCalc(loan.amount, loan.periodicFactor, loan.numPayments, 0));
      loan.startDay = D(2003, 7, 1);
      const CostOutcome out = CostOfCredit(RegularLoanCashFlows(loan));
      ASSERT_EQ(out.result, CostResult::Computed) << ToCode(c.freq) << ": " << out.message;
      // Up to half a cent left by the last payment's rounding moves it by up to 1e-5 points.
      EXPECT_NEAR(*out.APR, rate * c.aprPerRate, 1e-5) << "frequency " << ToCode(c.freq) << " rate " << rate;
      EXPECT_EQ(out.unitPeriod, UnitPeriodOf(c.freq)) << ToCode(c.freq);
    }
  }
}

TEST(AprcTest, AgreesWithTheAnnexFormulaOnHandCheckedStreams) {
  // Two payments a year apart each (2001 and 2002 have 365 days):
  // A = P1 v + P2 v^2, so v = (sqrt(P1^2 + 4 P2 A) - P1) / (2 P2) and X = 1/v - 1.
  const double A = 9500, P1 = 5200, P2 = 5400;
  const CashFlows two = Flows(A, D(2001, 1, 1), {{P1, {D(2002, 1, 1)}}, {P2, {D(2003, 1, 1)}}}, 500);
  const double v = (std::sqrt(P1 * P1 + 4 * P2 * A) - P1) / (2 * P2);
  const auto x2 = AnnualPercentageRateOfCharge(two);
  ASSERT_TRUE(x2.has_value());
  EXPECT_NEAR(*x2, 100 * (1 / v - 1), 1e-10);

  // One payment after 182 days, and one after the 366 days of 2004: every
  // year is 365 days long, so the leap year counts as 366/365 of a year.
  const auto half = AnnualPercentageRateOfCharge(Flows(1000, D(2005, 3, 1), {{1040, {D(2005, 3, 1) + 182}}}));
  ASSERT_TRUE(half.has_value());
  EXPECT_NEAR(*half, 100 * (std::pow(1.04, 365.0 / 182) - 1), 1e-10);
  const auto leap = AnnualPercentageRateOfCharge(Flows(1000, D(2004, 1, 1), {{1080, {D(2005, 1, 1)}}}));
  ASSERT_TRUE(leap.has_value());
  EXPECT_NEAR(*leap, 100 * (std::pow(1.08, 365.0 / 366) - 1), 1e-10);
}

TEST(AprcTest, PaymentsEvery73DaysFollowTheAnnuityAtFivePeriodsAYear) {
  const double financed = 20000, payment = 1150;
  const int n = 20;
  const CashFlows flows = Flows(financed, D(2011, 2, 1), {{payment, DaysFrom(D(2011, 2, 1) + 73, n, 73)}}, 800);
  const double i = Bisect([&](double r) { return payment * (1 - std::pow(1 + r, -n)) / r - financed; }, 1e-9, 1);
  const auto x = AnnualPercentageRateOfCharge(flows);
  ASSERT_TRUE(x.has_value());
  EXPECT_NEAR(*x, 100 * (std::pow(1 + i, 5) - 1), 1e-9);
}

TEST(CostOfCreditTest, StreamsWithoutARateGetAMessageAndNoFigure) {
  const long start = D(2008, 6, 1);
  struct Case {
    const char* name;
    CashFlows flows;
    const char* message;
  };
  const CashFlows repaidAtOnce = Flows(1000, start, {{1001, {start}}});
  const Case cases[] = {
      {"payments short of the amount financed", Flows(9000, start, {{100, MonthsFrom(start + 31, 60)}}, 1000),
       "No annual percentage rate can be calculated: the payments never repay the amount financed."},
      {"no payments", Flows(9000, start, {}), "No annual percentage rate can be calculated: the loan has no payments."},
      {"only payments of nothing", Flows(9000, start, {{0, MonthsFrom(start + 31, 3)}}),
       "No annual percentage rate can be calculated: the loan has no payments."},
      {"a payment before the start", Flows(900, start, {{1000, {start - 1}}}),
       "No annual percentage rate can be calculated: a payment is dated before the loan starts."},
      {"a payment that is no number", Flows(900, start, {{std::nan(""), {start + 30}}}),
       "No annual percentage rate can be calculated: a payment is not a number."},
      {"repaid on the day it is advanced", repaidAtOnce,
       "No annual percentage rate can be calculated: the amount financed is repaid on the day it is advanced."},
  };
  for (const auto& c : cases) {
    const CostOutcome out = CostOfCredit(c.flows);
    EXPECT_EQ(out.result, CostResult::NoRate) << c.name;
    EXPECT_EQ(out.message, c.message) << c.name;
    EXPECT_EQ(out.caption, "Annual Percentage Rate") << c.name;
    EXPECT_FALSE(out.APR.has_value()) << c.name;
    EXPECT_FALSE(out.APRC.has_value()) << c.name;
    EXPECT_FALSE(AnnualPercentageRate(c.flows).has_value()) << c.name;
    EXPECT_FALSE(AnnualPercentageRateOfCharge(c.flows).has_value()) << c.name;
  }
  // The disclosure figures stay: what the payments fall short by shows as a negative finance charge.
  const CostOutcome shortfall = CostOfCredit(cases[0].flows);
  EXPECT_DOUBLE_EQ(shortfall.TotalOfPayments, 6000);
  EXPECT_DOUBLE_EQ(shortfall.FinanceCharge, -3000);
}

TEST(CostOfCreditTest, PaymentsThatJustRepayTheAmountFinancedCostNothing) {
  // 1000 in three payments of 333.33, 333.33 and 333.34: no finance charge, an APR of 0.
  const long start = D(2009, 1, 15);
  const CostOutcome out =
      CostOfCredit(Flows(1000, start, {{333.33, MonthsFrom(D(2009, 2, 15), 2)}, {333.34, {D(2009, 4, 15)}}}));
  ASSERT_EQ(out.result, CostResult::Computed) << out.message;
  EXPECT_EQ(*out.APR, 0);
  EXPECT_EQ(*out.APRC, 0);
  EXPECT_NEAR(out.FinanceCharge, 0, 1e-9);
}

TEST(CostOfCreditTest, RefusesFeesTheLoanCannotHave) {
  struct Case {
    double amount, fees;
    const char* message;
  };
  const Case cases[] = {
      {100000, -0.01,
       "Fees cannot be less than 0. Please enter the points, fees and charges paid with the loan, or 0."},
      {100000, 100000, "The fees must be less than the mortgage amount. Please enter smaller fees."},
      {100000, 250000, "The fees must be less than the mortgage amount. Please enter smaller fees."},
      {100000, std::nan(""), "The fees entered are not a valid entry."},
      {100000, std::numeric_limits<double>::infinity(), "The fees entered are not a valid entry."},
      {0, 10, "There is no mortgage amount to pay fees on. Please enter the mortgage amount first."},
  };
  const long start = D(2012, 5, 1);
  for (const auto& c : cases) {
    EXPECT_EQ(FeesRefusal(c.amount, c.fees), c.message) << c.fees;
    CashFlows flows;
    flows.amount = c.amount;
    flows.fees = c.fees;
    flows.advanceDay = start;
    flows.payments = {{start + 31, c.amount + 1000}};
    const CostOutcome out = CostOfCredit(flows);
    EXPECT_EQ(out.result, CostResult::BadFees) << c.fees;
    EXPECT_EQ(out.message, c.message);
    EXPECT_FALSE(out.APR.has_value());
  }
  EXPECT_EQ(FeesRefusal(100000, 0), "");
  EXPECT_EQ(FeesRefusal(100000, 99999.99), "");
}

// How the unit-period is chosen when the periods are irregular, and how the
// days between a month's ends count.
TEST(UnitPeriodTest, MostCommonPeriodElseTheAverage) {
  const long start = D(2010, 1, 1);
  struct Case {
    const char* name;
    Dates payments;
    UnitPeriod unit;
  };
  const Case cases[] = {
      {"monthly with two rows of their own",
       {D(2010, 2, 1), D(2010, 2, 17), D(2010, 3, 1), D(2010, 4, 1), D(2010, 4, 9), D(2010, 5, 1), D(2010, 6, 1)},
       {UnitKind::Month, 1, 12}},
      {"last day of each month",
       {D(2010, 1, 31), D(2010, 2, 28), D(2010, 3, 31), D(2010, 4, 30)},
       {UnitKind::Month, 1, 12}},
      {"the 15th and the last day",
       {D(2010, 1, 15), D(2010, 1, 31), D(2010, 2, 15), D(2010, 2, 28), D(2010, 3, 15)},
       {UnitKind::SemiMonth, 1, 24}},
      {"weeks and fortnights as often: the shorter",
       {start + 7, start + 14, start + 28, start + 42},
       {UnitKind::Week, 1, 52}},
      {"no common period: 10 and 30 days average three weeks", {start + 10, start + 40}, {UnitKind::Week, 3, 52.0 / 3}},
      {"no common period: 7 and 14 days, halfway: the shorter", {start + 7, start + 21}, {UnitKind::Week, 1, 52}},
      {"a second payment on the same day is no period", {start + 9, start + 9}, {UnitKind::Term, 0, 365.0 / 9}},
  };
  for (const auto& c : cases) EXPECT_EQ(ChooseUnitPeriod(start, c.payments), c.unit) << c.name;
}

TEST(UnitPeriodTest, CountsBackFromThePaymentInWholeMonths) {
  struct Case {
    UnitPeriod unit;
    long start, day;
    long whole;
    double fraction;
  };
  const UnitPeriod month{UnitKind::Month, 1, 12}, quarter{UnitKind::Month, 3, 4}, year{UnitKind::Year, 1, 1};
  const Case cases[] = {
      {month, D(2010, 1, 30), D(2010, 2, 28), 1, 0},   // 28 February stands for the 30th
      {month, D(2009, 12, 31), D(2010, 4, 30), 4, 0},  // month's end to month's end
      {month, D(1978, 2, 10), D(1978, 4, 1), 1, 19.0 / 30},
      {month, D(2010, 1, 1), D(2010, 1, 31), 1, 0},  // 30 days make a month
      {quarter, D(1978, 5, 23), D(1978, 10, 1), 1, 39.0 / 90},
      {year, D(2001, 3, 1), D(2003, 6, 11), 2, 102.0 / 365},  // not whole months: days of a 365-day year
      {year, D(2001, 3, 1), D(2003, 6, 1), 2, 3.0 / 12},
  };
  for (const auto& c : cases) {
    const UnitSpan s = UnitsBetween(c.unit, c.start, c.day);
    EXPECT_EQ(s.whole, c.whole) << c.day;
    EXPECT_NEAR(s.fraction, c.fraction, 1e-15) << c.day;
  }
}

}  // namespace
}  // namespace kv

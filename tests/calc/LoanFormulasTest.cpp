#include <gtest/gtest.h>

#include <cmath>

#include "calc/LoanFormulas.h"
#include "core/CodeTables.h"
#include "core/Rounding.h"
#include "platform/ScriptedPlatform.h"
#include "tests/calc/CalcTestSupport.h"

namespace kv {
namespace {

double Cents(double x) { return 0.01 * Nearest(100 * x); }

const double kKs[] = {0, 1, 2, 4, 12, 365.0 / 7, 365};

TEST(EquivIntTest, ConvertsTheAnnualRateToOnePeriod) {
  EXPECT_DOUBLE_EQ(EquivInt(12, PayFreq::Monthly, 0), 0.01);
  EXPECT_NEAR(EquivInt(12, PayFreq::Monthly, 12), 0.01, 1e-15);
  EXPECT_NEAR(EquivInt(6, PayFreq::Monthly, 2), std::pow(1.03, 1.0 / 6) - 1, 1e-15);
  EXPECT_NEAR(EquivInt(6, PayFreq::Monthly, 2), 0.004938622, 1e-9);
  EXPECT_NEAR(EquivInt(5, PayFreq::BiWeekly, 0), 0.0019178082, 1e-10);
  EXPECT_DOUBLE_EQ(EquivInt(7.3, PayFreq::Daily, 0), 0.0002);
  EXPECT_NEAR(EquivInt(10, PayFreq::Annual, 2), 0.1025, 1e-15);  // annual payments: the exponent is K itself
  EXPECT_NEAR(EquivInt(8, PayFreq::Quarterly, 4), 0.02, 1e-15);
}

TEST(EquivIntTest, IntRateCalcUndoesItForEveryFrequencyAndCompounding) {
  for (int i = 0; i < kPayFreqCount; ++i)
    for (double k : kKs)
      for (double rate : {0.5, 7.25, 19.99}) {
        const PayFreq f = FrequencyTable()[i].code;
        const double eif = EquivInt(rate, f, k);
        EXPECT_NEAR(IntRateCalc(eif, f, k), rate, 1e-9) << "f=" << ToCode(f) << " K=" << k << " rate=" << rate;
      }
}

TEST(ExactDayEquivIntTest, CompoundsAtTheSharedFrequencyWhenKIsZero) {
  KvState S;
  S.settings.FreqOfPmt = PayFreq::Monthly;
  EXPECT_NEAR(ExactDayEquivInt(S, 6, 31, 0, 365), std::pow(1.005, 12 * 31.0 / 365) - 1, 1e-15);
  EXPECT_NEAR(ExactDayEquivInt(S, 6, 31, 0, 365), 0.0050961, 1e-7);
  EXPECT_NEAR(ExactDayEquivInt(S, 6, 31, 2, 366), std::pow(1.03, 2 * 31.0 / 366) - 1, 1e-15);
  S.settings.FreqOfPmt = PayFreq::Weekly;
  EXPECT_NEAR(ExactDayEquivInt(S, 6, 7, 0, 365), EquivInt(6, PayFreq::Weekly, 0),
              1e-15);  // a week at the weekly factor
}

TEST(LoanSolversTest, PaymentsOfKnownMortgages) {
  EXPECT_NEAR(PmtCalc(100000, 0.005, 360, 0), 599.5505251527, 1e-9);
  EXPECT_DOUBLE_EQ(Cents(PmtCalc(100000, EquivInt(6, PayFreq::Monthly, 0), NumPmtsCalc(25, PayFreq::Monthly), 0)),
                   644.30);
  EXPECT_DOUBLE_EQ(Cents(PmtCalc(100000, EquivInt(6, PayFreq::Monthly, 2), NumPmtsCalc(25, PayFreq::Monthly), 0)),
                   639.81);
  EXPECT_DOUBLE_EQ(PmtCalc(1000, 0.01, 0, 200), 800);  // no periods: the difference
  EXPECT_DOUBLE_EQ(PmtCalc(1000, 0, 4, 200), 200);     // no interest: equal shares
}

TEST(LoanSolversTest, SolversAgreeWithEachOther) {
  struct Case {
    double PVal, EIF, NP, FVal;
  };
  const Case cases[] = {{100000, 0.005, 360, 0},
                        {250000, EquivInt(4.5, PayFreq::BiWeekly, 2), 650, 50000},
                        {5000, 0.0002, 30, 0},
                        {80000, 0.02, 8, 10000}};
  for (const auto& c : cases) {
    const double pmt = PmtCalc(c.PVal, c.EIF, c.NP, c.FVal);
    EXPECT_NEAR(FValCalc(c.PVal, c.EIF, pmt, c.NP), c.FVal, 1e-6);
    EXPECT_NEAR(PValCalc(c.FVal, c.EIF, pmt, c.NP), c.PVal, 1e-6);
    EXPECT_NEAR(NPerCalc(c.PVal, c.EIF, pmt, c.FVal), c.NP, 1e-8);
    // a payment taken up to the next cent overpays a little
    const double up = 0.01 * std::ceil(100 * pmt);
    if (up > pmt) {
      EXPECT_LT(FValCalc(c.PVal, c.EIF, up, c.NP), c.FVal);
    }
  }
}

TEST(LoanSolversTest, WithoutInterestOrPayment) {
  EXPECT_DOUBLE_EQ(FValCalc(1000, 0, 100, 4), 600);
  EXPECT_DOUBLE_EQ(FValCalc(1000, 0, 0, 4), 1000);
  EXPECT_DOUBLE_EQ(PValCalc(600, 0, 100, 4), 1000);
  EXPECT_DOUBLE_EQ(PValCalc(600, 0, 0, 4), 600);
  EXPECT_DOUBLE_EQ(NPerCalc(1000, 0, 100, 0), 10);
  EXPECT_EQ(NPerCalc(1000, 0.01, 0, 0), 0);      // no payment, no count
  EXPECT_EQ(NPerCalc(1000, 0.01, 5, 0), 0);      // the payment never covers the interest
  EXPECT_EQ(NPerCalc(1000, 0.01, 20, 5000), 0);  // a target above the amount is never reached
}

// The factor found gives the payment back to the last bits, where the old
// relative stopping test left short terms far off (6.018 % for 6 % over a year).
TEST(EIFCalcTest, SolvesTheFactorToFullPrecision) {
  KvState S;  // monthly, compounding at the payment frequency
  struct Case {
    double fval, pval, pmt, np;
    double rate;  // the nominal annual rate expected, percent
    double tolerance;
  } cases[] = {
      {0, 100000, 599.55, 360, 6.0000, 1e-3},
      {0, 100000, 8606.64, 12, 6.0000, 1e-3},                // one year: the old search said 6.018 %
      {0, 100000, 8333.56, 12, 0.005, 1e-3},                 // barely above no interest (0.095 % before)
      {50000, 100000, 500, 120, 1.3200, 1e-3},               // a balloon: the payments total less than the amount
      {0, 100000, 100000.0 / 120, 120, 0, 0},                // exactly the amount back: no interest
      {0, 100000, 100000 * (1 + 10.0 / 12), 1, 1000, 1e-9},  // one payment at the largest rate
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pmt << " over " << c.np);
    const RateOutcome o = EIFCalc(S, c.fval, c.pval, c.pmt, c.np);
    ASSERT_EQ(o.result, RateResult::Found);
    EXPECT_NEAR(IntRateCalc(o.EIF, PayFreq::Monthly, 0), c.rate, c.tolerance);
    EXPECT_NEAR(PmtCalc(c.pval, o.EIF, c.np, c.fval), c.pmt, 1e-9 * c.pmt);
  }
  // Daily payments over 50 years: the old first step overflowed to 0 %.
  S.settings.FreqOfPmt = PayFreq::Daily;
  const RateOutcome daily = EIFCalc(S, 0, 100000, 20, 18250);
  ASSERT_EQ(daily.result, RateResult::Found);
  EXPECT_NEAR(IntRateCalc(daily.EIF, PayFreq::Daily, 0), 7.089, 5e-4);
  EXPECT_NEAR(PmtCalc(100000, daily.EIF, 18250, 0), 20, 1e-11);

  // No payment: the balance grows by interest alone.
  const RateOutcome growth = EIFCalc(KvState{}, 110.25, 100, 0, 2);
  EXPECT_EQ(growth.result, RateResult::Found);
  EXPECT_NEAR(growth.EIF, 0.05, 1e-12);
}

TEST(EIFCalcTest, OutcomesWithoutARate) {
  KvState S;
  struct Case {
    double fval, pval, pmt, np;
    RateResult result;
  } cases[] = {
      {0, 100000, 100, 360, RateResult::PaymentsTooLow},
      {0, 100000, 83334, 360, RateResult::AboveLimit},  // the payment at 1000 % is 83,333.33
      {0, 100, 0, 12, RateResult::PaymentsTooLow},
      {1e9, 100, 0, 2, RateResult::AboveLimit},  // growth alone beyond 1000 %
      {0, 0, 100, 12, RateResult::NoRate},       // payments on nothing borrowed
      {110.25, 0, 0, 2, RateResult::NoRate},     // nothing to grow
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pval << " " << c.pmt);
    const RateOutcome o = EIFCalc(S, c.fval, c.pval, c.pmt, c.np);
    EXPECT_EQ(o.result, c.result);
    EXPECT_EQ(o.EIF, 0);
  }
}

TEST(EIFCalcTest, ReportsTheMinimumPaymentInTheUsersCurrencyAndTheCaseWithoutARate) {
  const std::string tail = " is the minimum payment needed to pay off this mortgage within the selected period";
  struct Case {
    const char* locale;
    std::string amount;
  };
  const Case cases[] = {
      {"en_US", "        $282.00"}, {"de_DE", "       282,00\u00A0\u20AC"}, {"sv_SE", "      282,00\u00A0kr"}};
  for (const auto& c : cases) {
    const KvState S = test::StateFor(c.locale);
    const Message m = RateOutcomeMessage(S, EIFCalc(S, 0, 100000, 100, 360));
    EXPECT_EQ(m.text, " " + c.amount + tail) << c.locale;  // whole(282.82...) in "$Intl(16)"
    EXPECT_EQ(m.caption, "Payments too low and/or duration to short");
    EXPECT_EQ(m.buttons, kButtonsOk);
    EXPECT_EQ(m.icon, kIconNone);
  }
  KvState S;
  const Message none = RateOutcomeMessage(S, EIFCalc(S, 0, 0, 100, 12));
  EXPECT_EQ(none.text, "Cannot calculate Interest Rate with values entered");
  EXPECT_EQ(none.caption, "Divide by O error");
  // A rate found, or one above 1000 %, has nothing to say.
  for (const RateOutcome& quiet : {EIFCalc(S, 0, 100000, 599.55, 360), EIFCalc(S, 0, 100000, 83334, 360)})
    EXPECT_TRUE(RateOutcomeMessage(S, quiet).empty());
}

TEST(IntRateMoreThen1000PctTest, FlagsRunawayPayments) {
  KvState S;
  S.calc.PVal = 100000, S.calc.NP = 360, S.calc.FVal = 0;
  S.settings.FreqOfPmt = PayFreq::Monthly, S.settings.K = 0;
  S.calc.Pmt = 599.55;
  EXPECT_EQ(IntRateMoreThen1000Pct(S), 0);
  S.calc.Pmt = 83000;  // the payment at 1000 % a year is 83,333.33
  EXPECT_EQ(IntRateMoreThen1000Pct(S), 0);
  S.calc.Pmt = 84000;
  EXPECT_EQ(IntRateMoreThen1000Pct(S), 1);
}

TEST(PeriodCountsTest, NumPmtsCalc) {
  struct Case {
    double years;
    PayFreq f;
    double expected;
  };
  const Case cases[] = {{25, PayFreq::Monthly, 300}, {25, PayFreq::Weekly, 1303},   {25, PayFreq::BiWeekly, 651},
                        {7, PayFreq::Weekly, 365},   {1, PayFreq::Daily, 365},      {10, PayFreq::SemiMonthly, 240},
                        {2.5, PayFreq::Annual, 2},   {2.5, PayFreq::SemiAnnual, 5}, {1.5, PayFreq::Quarterly, 6},
                        {0.29, PayFreq::Daily, 105}};
  for (const auto& c : cases) EXPECT_EQ(NumPmtsCalc(c.years, c.f), c.expected) << c.years << " " << ToCode(c.f);
}

TEST(PeriodCountsTest, NumYearsAndRemainingPeriodsCalc) {
  struct Case {
    PayFreq f;
    double NP, years, remaining;
  };
  const double untouched = -99;
  const Case cases[] = {{PayFreq::Monthly, 305, 25, 5},
                        {PayFreq::Monthly, 299.7, 24, 11.7},
                        {PayFreq::Weekly, 1310, 25, 10},
                        {PayFreq::BiWeekly, 655, 25, 5},
                        {PayFreq::Daily, 800, 2, 70},
                        {PayFreq::SemiMonthly, 30, 1, 6},
                        {PayFreq::BiMonthly, 13, 2, 1},
                        {PayFreq::Quarterly, 41, 10.25, untouched},
                        {PayFreq::SemiAnnual, 43, 21.5, untouched},
                        {PayFreq::Annual, 25.5, 25.5, untouched}};
  for (const auto& c : cases) {
    KvState S;
    S.settings.FreqOfPmt = c.f;
    S.calc.NP = c.NP;
    S.calc.RemainingPeriods = untouched;
    NumYearsAndRemainingPeriodsCalc(S);
    EXPECT_DOUBLE_EQ(S.calc.Years, c.years) << ToCode(c.f) << " " << c.NP;
    EXPECT_NEAR(S.calc.RemainingPeriods, c.remaining, 1e-9) << ToCode(c.f) << " " << c.NP;
  }
}

TEST(DurationTextTest, DurFmtStrInRegionalNotation) {
  EXPECT_EQ(DurFmtStr(test::StateFor("en_US"), PayFreq::Monthly, 300), " 25.00");
  EXPECT_EQ(DurFmtStr(test::StateFor("en_US"), PayFreq::Weekly, 1304), " 25.01");
  EXPECT_EQ(DurFmtStr(test::StateFor("de_DE"), PayFreq::Monthly, 300.9), " 25,00");
  EXPECT_EQ(DurFmtStr(test::StateFor("fr_FR"), PayFreq::Annual, 3), "  3,00");
}

TEST(DurationTextTest, DurFmt2StrInWords) {
  struct Case {
    PayFreq f;
    double NP;
    const char* expected;
  };
  const Case cases[] = {
      {PayFreq::Monthly, 300, "25 years and 0 months"},
      {PayFreq::Monthly, 13, "1 year and 1 month"},
      {PayFreq::Monthly, 11, "11 months"},
      {PayFreq::Daily, 730, "2 years and 0 days"},
      {PayFreq::Daily, 300, "300 days"},
      {PayFreq::Weekly, 53, "1 year and 1 week"},
      {PayFreq::SemiMonthly, 21, "10\u00BD months"},
      {PayFreq::SemiMonthly, 3, "1\u00BD month"},
      {PayFreq::Quarterly, 1, "\u00BC year"},
      {PayFreq::Quarterly, 7, "1\u00BE year"},
      {PayFreq::Quarterly, 41, "10\u00BC years"},
      {PayFreq::Quarterly, 44, "11 years"},
      {PayFreq::SemiAnnual, 3, "1\u00BD year"},
      {PayFreq::SemiAnnual, 43, "21\u00BD years"},
      {PayFreq::Annual, 1, "1 year"},
      {PayFreq::Annual, 25, "25 years"},
      {PayFreq::Monthly, 299.7, "24 years and 11 months"},
      // further branches
      {PayFreq::Daily, 366, "1 year and 1 day"},
      {PayFreq::Weekly, 103, "1 year and 51 weeks"},
      {PayFreq::Weekly, 104, "2 years and 0 weeks"},
      {PayFreq::Weekly, 1304, "25 years and 0 weeks"},
      {PayFreq::BiWeekly, 27, "1 year and 2 weeks"},
      {PayFreq::BiWeekly, 26, "1 year and 0 weeks"},
      {PayFreq::SemiMonthly, 1, "\u00BD month"},
      {PayFreq::SemiMonthly, 48, "2 years and 0 months"},
      {PayFreq::BiMonthly, 7, "1 year and 2 months"},
      {PayFreq::BiMonthly, 5, "10 months"},
      {PayFreq::Quarterly, 0, "0 years"},
      {PayFreq::SemiAnnual, 2, "1 year"},
      {PayFreq::Annual, 0, "0 years"},
      // exact halves of a period and whole years of weeks, which subtraction in
      // floating point misses
      {PayFreq::BiWeekly, 183, "7 years and 2 weeks"},
      {PayFreq::BiWeekly, 184, "7 years and 4 weeks"},
      {PayFreq::BiWeekly, 193, "7 years and 22 weeks"},
      {PayFreq::BiWeekly, 548, "21 years and 2 weeks"},
      {PayFreq::Weekly, 3285, "63 years and 0 weeks"},
  };
  for (const auto& c : cases) EXPECT_EQ(DurFmt2Str(c.f, c.NP), c.expected) << ToCode(c.f) << ", " << c.NP;
}

}  // namespace
}  // namespace kv

// Round trips through the calculator for every frequency and compounding rule,
// terms from one period to 50 years: the payment at a rate, then from that
// payment the rate back, the period back and the amount back.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calc/Calculator.h"
#include "calc/LoanFormulas.h"
#include "core/CodeTables.h"
#include "platform/ScriptedPlatform.h"
#include "shell/Startup.h"
#include "tests/support/ShownOutcome.h"

using namespace kv;

namespace {

// Whole cents, for comparing amounts that are taken to the cent.
long long InCents(double x) { return std::llround(100 * x); }

// Days, weeks or months of box 170 in one payment period.
double BoxUnitsPerPeriod(PayFreq f) {
  switch (f) {
    case PayFreq::BiWeekly:
    case PayFreq::BiMonthly: return 2;
    case PayFreq::SemiMonthly: return 0.5;
    default: return 1;
  }
}

std::string Text(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.10g", v);
  return b;
}

class RoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitializeVariables(S);
    InternationalVariables(S, P);
    InitCalcForm(S, F);
  }

  // One calculation in `mode` with the boxes as given.
  void Calculate(CalcMode mode, const std::string& b130, const std::string& b140, const std::string& b150,
                 const std::string& b160) {
    S.settings.Mode = mode;
    F.text[kCalcAmountBox] = b130;
    F.text[kCalcRateBox] = b140;
    F.text[kCalcBalanceBox] = b150;
    F.text[kCalcYearsBox] = b160;
    F.text[kCalcPeriodsBox] = periods;
    test::Show(P, CalculateMissingVariable(S, F));
  }

  // The term of n payment periods in the years and periods boxes.
  void Term(PayFreq f, double n) {
    if (HasPeriodsBox(f)) {
      years = n == 1 ? "0" : Text(n / PeriodsPerYear(f));
      periods = n == 1 ? Text(BoxUnitsPerPeriod(f)) : "0";
    } else {
      years = Text(n / PeriodsPerYear(f));
      periods = "0";
    }
  }

  ScriptedPlatform P;
  KvState S;
  CalcForm F;
  std::string years, periods;
};

TEST_F(RoundTripTest, PaymentGivesTheRateThePeriodAndTheAmountBack) {
  const double amount = 100000;
  int checkedPeriods = 0, checkedRates = 0;
  for (int code = 1; code <= kPayFreqCount; ++code) {
    const PayFreq f = static_cast<PayFreq>(code);
    const double P1 = PeriodsPerYear(f);
    S.settings.FreqOfPmt = f;
    S.settings.FreqStr = FindFrequency(f).name;
    for (int c = 0; c < kCompoundingCount; ++c) {
      const double K = CompoundingTable()[c].k;
      S.settings.K = K;
      // One period, one year, 50 years (whole periods, as the boxes give them).
      for (double n : {1.0, std::round(P1) < 1 ? 1.0 : std::floor(P1), std::floor(50 * P1)}) {
        Term(f, n);
        for (double rate : {0.5, 6.0, 25.0}) {
          SCOPED_TRACE(testing::Message() << "freq " << code << " K " << K << " periods " << n << " rate " << rate);
          P.messages.clear();
          Calculate(CalcMode::Payment, "100000", Text(rate), "0", years);
          ASSERT_TRUE(P.messages.empty()) << P.messages[0].text;
          const double NP = S.calc.NP;
          ASSERT_EQ(NP, n);
          const double pmt = S.calc.Pmt;
          const double i = EquivInt(rate, f, K);

          // The rate back: the payment at the rate shown is the payment
          // entered, and where a thousandth of a percent more or less changes
          // the payment, the rate shown is the rate entered.
          Calculate(CalcMode::Rate, "100000", Text(pmt), "0", years);
          ASSERT_TRUE(P.messages.empty()) << P.messages[0].text;
          ASSERT_TRUE(F.buttonsEnabled) << F.Text(kCalcResultLine);
          const double rateBack = S.calc.IntRate;
          const long long at = InCents(PmtCalc(amount, EquivInt(rate, f, K), NP, 0));
          const bool identifies = InCents(PmtCalc(amount, EquivInt(rate - 0.001, f, K), NP, 0)) != at &&
                                  InCents(PmtCalc(amount, EquivInt(rate + 0.001, f, K), NP, 0)) != at;
          if (identifies) {
            EXPECT_NEAR(rateBack, rate, 1e-9);
            EXPECT_EQ(InCents(PmtCalc(amount, EquivInt(rateBack, f, K), NP, 0)), InCents(pmt));
            ++checkedRates;
          }

          // The period back, wherever a period more or less changes the payment
          // (a payment taken to the cent may no longer cover the interest).
          Calculate(CalcMode::Period, "100000", Text(rate), Text(pmt), "0");
          if (pmt <= i * amount) {
            EXPECT_EQ(P.messages.size(), 1u);
            P.messages.clear();
          }
          ASSERT_TRUE(P.messages.empty()) << P.messages[0].text;
          // The whole periods back pay the same cents; where one period more or
          // less changes the payment by more than two cents, they are the
          // periods entered.
          const double back = std::round(S.calc.NP);
          EXPECT_EQ(InCents(PmtCalc(amount, i, back, 0)), InCents(pmt));
          const double exact = PmtCalc(amount, i, NP, 0);
          if (NP > 1 && PmtCalc(amount, i, NP - 1, 0) - exact > 0.02 && exact - PmtCalc(amount, i, NP + 1, 0) > 0.02) {
            EXPECT_EQ(back, NP);
            ++checkedPeriods;
          }

          // The amount back, within what half a cent of each payment is worth.
          Term(f, n);
          Calculate(CalcMode::Amount, Text(pmt), Text(rate), "0", years);
          ASSERT_TRUE(P.messages.empty()) << P.messages[0].text;
          const double annuity = (1 - std::pow(1 + i, -NP)) / i;
          EXPECT_NEAR(S.calc.PVal, amount, 0.005 * annuity + 1e-6);
        }
      }
    }
  }
  EXPECT_GT(checkedPeriods, 200);  // the strict checks are not rare cases
  EXPECT_GT(checkedRates, 200);
}

}  // namespace

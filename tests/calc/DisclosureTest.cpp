// The cost of credit of the loan the program holds: the schedule's rows, or
// the calculator's loan.

#include <cmath>
#include <functional>

#include "calc/Disclosure.h"
#include "calc/LoanFormulas.h"
#include "tests/schedule/ScheduleFixture.h"

namespace kv::test {
namespace {

// Bisection on a function that falls as the rate rises, apart from the program's solver.
double Bisect(const std::function<double(double)>& f) {
  double lo = 1e-9, hi = 1;
  for (int k = 0; k < 200; ++k) {
    const double mid = 0.5 * (lo + hi);
    (f(mid) > 0 ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

using DisclosureTest = ScheduleTest;

// 200,000 at 6 % over 30 years with 3,000 of fees: 359 level payments and a
// last one that also pays what the rounded payment left owing.
TEST_F(DisclosureTest, ScheduleWithFeesIsItsAnnuityAndAgreesWithTheCalculator) {
  Loan l;
  l.amount = 200000;
  l.years = 30;
  S.calc.Fees = 3000;
  Build(l);
  ASSERT_EQ(Rows(), 360);
  ASSERT_EQ(S.sched.Fees, 3000);
  const double pmt = Pay(1), owing = Bal(360), last = Pay(360) + std::round(owing * 100) / 100;
  ASSERT_NE(owing, 0);  // the case the last payment must carry

  const CostOutcome out = ScheduleDisclosure(S);
  ASSERT_EQ(out.result, CostResult::Computed) << out.message;
  const double i = Bisect(
      [&](double r) { return pmt * (1 - std::pow(1 + r, -359)) / r + last * std::pow(1 + r, -360) - (200000 - 3000); });
  EXPECT_NEAR(*out.APR, 1200 * i, 1e-9);
  EXPECT_EQ(out.AmountFinanced, 197000);
  EXPECT_NEAR(out.TotalOfPayments, 359 * pmt + last, 1e-6);
  EXPECT_NEAR(out.FinanceCharge, out.TotalOfPayments - 197000, 1e-9);

  // The calculator's figures of the same loan pay the same stream.
  const CostOutcome calc = CalculatorDisclosure(S);
  ASSERT_EQ(calc.result, CostResult::Computed) << calc.message;
  EXPECT_NEAR(*calc.APR, *out.APR, 1e-12);
  EXPECT_NEAR(calc.TotalOfPayments, out.TotalOfPayments, 1e-6);
}

// No schedule, or one emptied on the return to the calculator: no figure.
TEST_F(DisclosureTest, NoScheduleGivesNoRate) {
  EXPECT_FALSE(ScheduleDisclosure(S).APR.has_value());
  Loan l;
  S.calc.Fees = 500;
  Build(l);
  ASSERT_TRUE(ScheduleDisclosure(S).APR.has_value());
  ResetSchedule(S);
  EXPECT_TRUE(ScheduleLoanCashFlows(S).payments.empty());
  const CostOutcome out = ScheduleDisclosure(S);
  EXPECT_NE(out.result, CostResult::Computed);
  EXPECT_FALSE(out.APR.has_value());
  EXPECT_FALSE(out.message.empty());
}

// A calculator loan starting on a month's last day pays on the last day of
// every month: whole months apart, so without fees the APR is the loan's rate.
TEST_F(DisclosureTest, CalculatorLoanFromAMonthsEndPaysOnMonthEnds) {
  auto& c = S.calc;
  c.PVal = 150000;
  c.EIF = EquivInt(7.25, PayFreq::Monthly, 0);
  c.NP = 240;
  c.Pmt = std::round(100 * PmtCalc(c.PVal, c.EIF, c.NP, 0)) / 100;
  S.settings.FreqOfPmt = PayFreq::Monthly;
  S.setup.StartDateVal = DayNumber(2003, 1, 31);
  const CashFlows flows = CalculatorLoanCashFlows(S);
  ASSERT_EQ(flows.payments.size(), 240u);
  EXPECT_EQ(flows.payments[0].day, DayNumber(2003, 2, 28));
  EXPECT_EQ(flows.payments[1].day, DayNumber(2003, 3, 31));
  const CostOutcome out = CalculatorDisclosure(S);
  ASSERT_EQ(out.result, CostResult::Computed) << out.message;
  EXPECT_NEAR(*out.APR, 7.25, 1e-5);
}

}  // namespace
}  // namespace kv::test

// The cost of credit of schedules built and edited by the program's own
// schedule engine.

#include <cmath>
#include <span>

#include "calc/CostOfCredit.h"
#include "tests/schedule/ScheduleFixture.h"

namespace kv::test {
namespace {

class CostOfScheduleTest : public ScheduleTest {
 protected:
  // Monthly, 10 years from 1 January 2004, payments on the 1st from 1 February.
  void BuildMonthly(double method) {
    Loan l;
    l.years = 10;
    l.method = method;
    l.first = DayNumber(2004, 2, 1);
    Build(l);
  }

  CashFlows Flows(double fees) const {
    const auto rows = static_cast<std::size_t>(Rows());
    ScheduleRowsInput in;
    in.startDay = static_cast<long>(S.setup.StartDateVal);
    in.amount = S.sched.PresentValue;
    in.fees = fees;
    in.dates = std::span<const double>(S.sched.DateVal).subspan(1, rows);
    in.payments = std::span<const double>(S.sched.Payment).subspan(1, rows);
    in.balanceOwing = Bal(Rows());
    return ScheduleCashFlows(in);
  }

  double CumInt() const { return S.sched.Cum_Int[static_cast<std::size_t>(Rows())]; }
};

// Months from January 2004 to a payment on the 1st.
long MonthsAfterJanuary2004(long day) {
  int y, m, d;
  SplitDate(day, y, m, d);
  return (y - 2004) * 12 + (m - 1);
}

TEST_F(CostOfScheduleTest, LumpsumAndRateChangeOnPaymentDates) {
  BuildMonthly(0);
  LumpsumPaymentProc(session, 0, {"5000", S.sched.Date[4], true, ""});
  UpdateIfAccepted();
  LumpsumPaymentProc(session, 0, {"-1500", S.sched.Date[12], true, ""});  // a charge larger than the payment
  UpdateIfAccepted();
  ASSERT_LT(Pay(12), 0);
  NewPctIntProc(session, {"7.5", S.sched.Date[30], false, ""});
  UpdateIfAccepted();
  ASSERT_EQ(S.sched.Pct_Int[31], 7.5);

  const double fees = 1500;
  const CostOutcome out = CostOfCredit(Flows(fees));
  ASSERT_EQ(out.result, CostResult::Computed) << out.message;
  EXPECT_EQ(out.unitPeriod, UnitPeriodOf(PayFreq::Monthly));
  // Every payment is principal or interest: the finance charge is the
  // schedule's interest plus the fees.
  EXPECT_NEAR(out.TotalOfPayments, 100000 + CumInt(), 0.006);
  EXPECT_NEAR(out.FinanceCharge, CumInt() + fees, 0.006);
  EXPECT_DOUBLE_EQ(out.AmountFinanced, 100000 - fees);

  // The payments discounted month by month at the APR give the amount financed.
  const double i = *out.APR / 1200;
  double pv = 0;
  for (const auto& p : Flows(fees).payments) pv += p.amount * std::pow(1 + i, -MonthsAfterJanuary2004(p.day));
  EXPECT_NEAR(pv, 100000 - fees, 1e-6);

  // Without fees the APR lies between the two rates the schedule charged.
  const CostOutcome noFees = CostOfCredit(Flows(0));
  ASSERT_EQ(noFees.result, CostResult::Computed);
  EXPECT_GT(*noFees.APR, 6.0001);
  EXPECT_LT(*noFees.APR, 7.4999);
  EXPECT_GT(*out.APR, *noFees.APR);
  EXPECT_GT(*out.APRC, *out.APR);  // compounded once a year, not twelve times
}

TEST_F(CostOfScheduleTest, RowsOfTheirOwnBetweenPaymentDates) {
  BuildMonthly(2);
  LumpsumPaymentProc(session, 0, {"1000", DateText(2004, 4, 16), false, ""});
  UpdateIfAccepted();
  NewPctIntProc(session, {"8", DateText(2004, 7, 15), true, ""});  // adds a row that pays nothing
  UpdateIfAccepted();
  ASSERT_EQ(DateAt(4), DayNumber(2004, 4, 16));
  ASSERT_EQ(Pay(8), 0);

  const CashFlows flows = Flows(2000);
  // The rate change's row and the row after the lumpsum paid the loan off early pay nothing.
  ASSERT_EQ(Pay(Rows()), 0);
  EXPECT_EQ(flows.payments.size(), static_cast<std::size_t>(Rows() - 2));
  const CostOutcome out = CostOfCredit(flows);
  ASSERT_EQ(out.result, CostResult::Computed) << out.message;
  EXPECT_EQ(out.unitPeriod, UnitPeriodOf(PayFreq::Monthly));

  // Measured back from 16 April, three full months reach 16 January and the
  // 15 days before them are half a month: that payment bears 1/(1 + i/2)(1+i)^3.
  const double i = *out.APR / 1200;
  double pv = 0;
  for (const auto& p : flows.payments) {
    const bool lumpsum = p.day == DayNumber(2004, 4, 16);
    const double t = lumpsum ? 3 : MonthsAfterJanuary2004(p.day);
    pv += p.amount / ((lumpsum ? 1 + 0.5 * i : 1) * std::pow(1 + i, t));
  }
  EXPECT_NEAR(pv, 100000 - 2000, 1e-6);
  EXPECT_NEAR(out.FinanceCharge, CumInt() + 2000, 0.006);
}

// A schedule until a date: its last row pays nothing and shows what is still
// owed, which the borrower pays on that date.
TEST_F(CostOfScheduleTest, BalanceStillOwingIsPaidWithTheLastRow) {
  Loan l;
  l.method = 2;
  l.first = DayNumber(2004, 2, 1);
  l.endRule = 3;
  l.until = DayNumber(2009, 6, 20);
  Build(l);
  ASSERT_EQ(DateAt(Rows()), l.until);
  ASSERT_EQ(Pay(Rows()), 0);
  const double owed = Bal(Rows());
  ASSERT_GT(owed, 50000);

  const CashFlows flows = Flows(900);
  ASSERT_EQ(flows.payments.back().day, l.until);
  EXPECT_NEAR(flows.payments.back().amount, owed, 0.005);
  EXPECT_EQ(flows.payments.back().amount, std::round(owed * 100) / 100);
  const CostOutcome out = CostOfCredit(flows);
  ASSERT_EQ(out.result, CostResult::Computed) << out.message;
  EXPECT_NEAR(out.TotalOfPayments, 100000 + CumInt(), 0.006);
}

// Without a schedule the calculator's loan gives the payments a new 360-day
// schedule of the same loan would have.
TEST_F(CostOfScheduleTest, CalculatorLoanPaysWhatItsScheduleWould) {
  for (double freq : {2.0, 4.0, 5.0, 7.0}) {
    Loan l;
    l.freq = freq;
    l.years = 20;
    l.first = freq == 5 ? 0 : DayNumber(2004, 1, 1) + (freq == 2 ? 7 : freq == 4 ? 15 : 91);
    if (freq == 7) l.first = DayNumber(2004, 4, 1);
    Build(l);
    RegularLoanInput loan;
    loan.amount = S.calc.PVal;
    loan.fees = 1000;
    loan.payment = S.calc.Pmt;
    loan.periodicFactor = S.calc.EIF;
    loan.numPayments = S.setup.NMax;
    loan.freq = static_cast<PayFreq>(static_cast<int>(freq));
    loan.startDay = static_cast<long>(S.setup.StartDateVal);
    loan.firstPaymentDay = static_cast<long>(S.setup.FirstPmtDateVal);
    const CashFlows regular = RegularLoanCashFlows(loan);
    const CashFlows schedule = Flows(1000);
    ASSERT_EQ(regular.payments.size(), schedule.payments.size()) << freq;
    for (std::size_t k = 0; k < regular.payments.size(); ++k) {
      EXPECT_EQ(regular.payments[k].day, schedule.payments[k].day) << freq << " row " << k + 1;
      EXPECT_NEAR(regular.payments[k].amount, schedule.payments[k].amount, 1e-9) << freq << " row " << k + 1;
    }
    EXPECT_NEAR(*CostOfCredit(regular).APR, *CostOfCredit(schedule).APR, 1e-12) << freq;
  }
}

}  // namespace
}  // namespace kv::test

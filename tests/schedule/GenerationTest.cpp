#include "tests/schedule/ScheduleFixture.h"

namespace kv::test {
namespace {

using GenerationTest = ScheduleTest;

// 25 years of monthly payments on 100,000 at 6 % under the 360-day method:
// the Canadian payment rounds up and the last row is capped; the US payment
// rounds down and the last row leaves a little owing.
TEST_F(GenerationTest, MonthlyThreeSixtyDayEndsAsTheRoundingOfThePaymentDecides) {
  struct Case {
    double k, payment, lastPayment, lastBalance;
  };
  for (const Case& c : {Case{2, 639.81, 637.50, 0.0}, Case{0, 644.30, 644.30, 0.97}}) {
    SCOPED_TRACE(c.k);
    Loan l;
    l.k = c.k;
    Build(l);
    EXPECT_DOUBLE_EQ(S.calc.Pmt, c.payment);
    ASSERT_EQ(Rows(), 300);
    EXPECT_NEAR(Pay(300), c.lastPayment, 1e-9);
    EXPECT_NEAR(Bal(300), c.lastBalance, 0.005);
    EXPECT_EQ(S.sched.Pmt_Num[300], 300);
    // Every row: interest is the period factor on the previous balance.
    for (long n = 2; n <= 300; ++n) ASSERT_NEAR(Int(n), S.calc.EIF * Bal(n - 1), 1e-9);
    EXPECT_NEAR(S.sched.Cum_Int[300], 300 * c.payment - (c.payment - c.lastPayment) - 100000 + c.lastBalance, 0.01);
    EXPECT_EQ(S.sched.FillMode, PendingCalc::None);
    EXPECT_TRUE(S.sched.SaveWngMode);
    EXPECT_EQ(S.sched.UndoCapability, UndoState::NothingToUndo);
  }
}

TEST_F(GenerationTest, PaidOffEarlyStopsAtTheCappedRow) {
  Loan l;
  l.payment = 1000;  // pays off well before 25 years
  Build(l);
  const long last = Rows();
  ASSERT_LT(last, 300);
  EXPECT_NEAR(Pay(last), ToCents(Bal(last - 1) * (1 + S.calc.EIF)), 1e-9);
  EXPECT_LT(std::fabs(Bal(last)), 0.005);
  EXPECT_LE(Pay(last), 1000);
  EXPECT_GT(Bal(last - 2) * (1 + S.calc.EIF), 1000);
  EXPECT_GE(S.sched.DateVal.size(), static_cast<std::size_t>(last) + 1);
  EXPECT_EQ(S.sched.Payment.size(), static_cast<std::size_t>(last) + 1);
}

TEST_F(GenerationTest, OnePaymentTermGivesOneRow) {
  Loan l;
  l.freq = 9;
  l.years = 1;
  Build(l);
  EXPECT_EQ(Rows(), 1);
  EXPECT_NEAR(Bal(1), 0, 0.005);
}

TEST_F(GenerationTest, PaymentBelowTheInterestLetsTheBalanceGrow) {
  Loan l;
  l.years = 2;
  l.payment = 100;  // interest is 500 a month
  Build(l);
  ASSERT_EQ(Rows(), 24);
  for (long n = 2; n <= 24; ++n) EXPECT_GT(Bal(n), Bal(n - 1));
  EXPECT_TRUE(told.empty());
}

TEST_F(GenerationTest, ExactDayFactorsFollowTheCalendar) {
  struct Case {
    double method;
    int fromY, fromM, fromD, toY, toM, toD;
    double days, factor;
  };
  const double r = 6;
  // 15 Dec 2003 to 15 Jan 2004: 17 days of 2003 at 365 and 14 days of 2004 at 366.
  const double a = DaysRate(r, 17, 5, 0, 365), b = DaysRate(r, 14, 5, 0, 366);
  const Case cases[] = {
      {2, 2003, 12, 15, 2004, 1, 15, 31, a + b + a * b},
      // Exact Day #1 leaves out 29 February: 15 Feb to 15 Mar 2004 is 28 days.
      {1, 2004, 2, 15, 2004, 3, 15, 28, DaysRate(r, 28, 5, 0, 365)},
      {2, 2004, 2, 15, 2004, 3, 15, 29, DaysRate(r, 29, 5, 0, 366)},
      {2, 2005, 2, 15, 2005, 3, 15, 28, DaysRate(r, 28, 5, 0, 365)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    Loan l;
    l.method = c.method;
    l.rate = r;
    l.start = DayNumber(c.fromY, c.fromM, c.fromD);
    l.first = DayNumber(c.toY, c.toM, c.toD);
    l.years = 1;
    Build(l);
    EXPECT_EQ(S.sched.Days[1], c.days);
    EXPECT_NEAR(Factor(1), c.factor, 1e-15);
    EXPECT_NEAR(Int(1), c.factor * 100000, 1e-9);
  }
}

TEST_F(GenerationTest, UntilADateBetweenPaymentsEndsWithAnInterestOnlyRow) {
  Loan l;
  l.method = 2;
  l.years = 10;
  l.start = DayNumber(2005, 1, 1);
  l.first = DayNumber(2005, 2, 1);
  l.endRule = 3;
  l.until = DayNumber(2006, 6, 20);
  Build(l);
  const long last = Rows();
  EXPECT_EQ(DateAt(last), l.until);
  EXPECT_EQ(DateAt(last - 1), DayNumber(2006, 6, 1));
  EXPECT_EQ(S.sched.Days[static_cast<std::size_t>(last)], 19);
  EXPECT_EQ(Pay(last), 0);
  EXPECT_NEAR(Bal(last), Bal(last - 1) * (1 + DaysRate(6, 19, 5, 0, 365)), 1e-7);
  EXPECT_TRUE(S.sched.ModifyLastPmt);

  // The end-date rule does not carry over to the next schedule.
  l.endRule = 1;
  Build(l);
  EXPECT_FALSE(S.sched.ModifyLastPmt);
  EXPECT_NEAR(Bal(Rows()), 0, 0.005);
  EXPECT_GT(Pay(Rows()), 0);
}

TEST_F(GenerationTest, UntilARegularDateUnderThe360DayMethodKeepsTheDate) {
  Loan l;
  l.endRule = 3;
  l.until = DayNumber(2005, 1, 1);
  Build(l);
  EXPECT_EQ(Rows(), 12);
  EXPECT_EQ(DateAt(12), l.until);
  EXPECT_NEAR(Pay(12), S.calc.Pmt, 1e-9);
}

// Recalculation after payment changes: the cap at payoff, zero rows after it,
// and a row-1 overpayment returned by a negative row 2.
TEST_F(GenerationTest, RecalculationCapsThePayoffRowAndZeroesTheRest) {
  Loan l;
  l.years = 5;
  Build(l);
  S.sched.PmtNum = 10;
  S.sched.NewPmt = 90000;
  S.sched.FillMode = PendingCalc::OnePayment;
  Update(session);
  const double owed = Bal(9) * (1 + S.calc.EIF);
  EXPECT_NEAR(Pay(10), ToCents(owed), 1e-9);
  EXPECT_EQ(Bal(10), 0.0);
  for (long n = 11; n <= Rows(); ++n) {
    EXPECT_EQ(Pay(n), 0.0);
    EXPECT_EQ(Int(n), 0.0);
    EXPECT_EQ(Bal(n), 0.0);
  }
  EXPECT_EQ(Rows(), 60);

  S.sched.PmtNum = 1;
  S.sched.NewPmt = 150000;
  S.sched.FillMode = PendingCalc::OnePayment;
  Update(session);
  EXPECT_LT(Bal(1), 0);
  EXPECT_NEAR(Pay(2), ToCents(Bal(1) * (1 + S.calc.EIF)), 1e-9);
  EXPECT_LT(Pay(2), 0);
  EXPECT_EQ(Bal(2), 0.0);
  EXPECT_EQ(S.sched.UndoCapability, UndoState::EditsToUndo);
}

// A lumpsum that pays the loan off, then later payment cells edited to 0: the
// payoff row's payment is taken to the cent, which here is a tenth of a cent
// short of what is owed; that remainder is not owed and earns no interest.
TEST_F(GenerationTest, PaidOffLoanStaysPaidOffThroughLaterEdits) {
  Loan l;
  l.freq = ToCode(PayFreq::Annual);
  l.k = compounding::kAnnual;
  l.amount = 100000.02;
  l.rate = 25;
  l.years = 50;
  l.method = ToCode(DayCount::Exact365);
  l.start = DayNumber(2030, 1, 1);
  l.first = DayNumber(2031, 1, 1);
  Build(l);
  Keep(LumpsumPaymentProc(session, 0, {"200000", DateText(2032, 1, 1), true, ""}));
  UpdateIfAccepted();
  ASSERT_EQ(Rows(), 50);
  EXPECT_NEAR(Pay(2), 124999.58, 1e-9);
  for (long edited : {50L, 3L}) {
    S.sched.Payment[static_cast<std::size_t>(edited)] = 0;
    Keep(SheetCellChanged(session, edited, SheetColumn::Payment));
    EXPECT_EQ(Bal(2), 0.0);
    for (long n = 3; n <= Rows(); ++n) {
      ASSERT_EQ(Int(n), 0.0) << "row " << n << " after editing row " << edited;
      ASSERT_EQ(Bal(n), 0.0) << "row " << n << " after editing row " << edited;
    }
    EXPECT_NEAR(S.sched.Cum_Int[50], S.sched.Cum_Int[2], 1e-9);
  }
}

// Under the 360-day method a lumpsum on its own row on a regular payment date
// and the same lumpsum added to that payment must cost the same interest.
TEST_F(GenerationTest, SameDayRowIsNotChargedASecondPeriod) {
  Loan l;
  l.years = 10;
  Build(l);
  const std::string date4 = S.sched.Date[4];
  Keep(LumpsumPaymentProc(session, 0, {"5000", date4, true, ""}));
  UpdateIfAccepted();
  const double balanceExisting = Bal(Rows());
  const double interestExisting = S.sched.Cum_Int[static_cast<std::size_t>(Rows())];
  const long rowsExisting = Rows();

  Build(l);
  Keep(LumpsumPaymentProc(session, 0, {"5000", date4, false, ""}));
  UpdateIfAccepted();
  ASSERT_EQ(Rows(), rowsExisting + 1);
  EXPECT_EQ(DateAt(4), DateAt(5));
  EXPECT_EQ(Factor(5), 0.0);
  EXPECT_EQ(Int(5), 0.0);
  EXPECT_NEAR(Int(4), S.calc.EIF * Bal(3), 1e-9);
  EXPECT_NEAR(S.sched.Cum_Int[static_cast<std::size_t>(Rows())], interestExisting, 1e-6);
  EXPECT_NEAR(Bal(Rows()), balanceExisting, 1e-6);
}

TEST_F(GenerationTest, InterestTextsFollowMethodAndRateChanges) {
  Loan l;
  Build(l);
  EXPECT_EQ(S.sched.InterestLineStr, "The equivalent Monthly interest factor based on Monthly compounding is: x");
  EXPECT_EQ(S.sched.LoanLineStr, "Loan / Mortgage with Monthly Payments");
  S.sched.IntChanged = true;
  S.sched.FillMode = PendingCalc::RowsChanged;
  Update(session);
  EXPECT_EQ(S.sched.InterestLineStr, "Mortgage based on Monthly compounding");
  EXPECT_EQ(S.sched.AnnualRateStr, "Variable");
  l.method = 1;
  l.first = DayNumber(2004, 2, 1);
  Build(l);
  EXPECT_EQ(S.sched.InterestLineStr, "Mortgage based on exact day factors and Monthly compounding");
}

}  // namespace
}  // namespace kv::test

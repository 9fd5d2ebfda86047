// Offers side by side: each offer's figures, its balances over time, the
// differences against the first, and the comparison as a table.

#include <gtest/gtest.h>

#include <cmath>

#include "reports/Compare.h"
#include "reports/ExportWriters.h"
#include "tests/schedule/ScheduleFixture.h"

namespace kv::test {
namespace {

long D(int y, int m, int d) { return DayNumber(y, m, d); }

TEST(CompareTermTest, CalendarMonthsAndTheDaysLeftOver) {
  struct Case {
    long from, to;
    double months;
    const char* text;
  };
  const Case cases[] = {
      {D(2004, 1, 1), D(2029, 1, 1), 300, "25 years"},
      {D(2004, 1, 31), D(2004, 2, 29), 1, "1 month"},  // February's end stands for the 31st
      {D(2004, 1, 31), D(2004, 2, 28), 28.0 / 29, "28 days"},
      {D(2004, 1, 15), D(2005, 4, 30), 15.5, "1 year, 3 months and 15 days"},
      {D(2004, 1, 1), D(2005, 1, 8), 12 + 7.0 / 31, "1 year and 7 days"},
      {D(2010, 6, 1), D(2010, 6, 1), 0, "0 days"},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(MonthsBetween(c.from, c.to), c.months, 1e-12) << c.text;
    EXPECT_NEAR(MonthsBetween(c.to, c.from), -c.months, 1e-12) << c.text;
    EXPECT_EQ(TermText(c.from, c.to), c.text);
  }
}

class CompareTest : public ScheduleTest {
 protected:
  Offer Built(double rate, double years, double fees, const char* name) {
    Loan l;
    l.amount = 200000;
    l.rate = rate;
    l.years = years;
    S.calc.Fees = fees;
    Build(l);
    return ScheduleOffer(S, name);
  }
};

// A lumpsum paying the loan off early: the payment is still the regular one,
// the rows after the payoff pay nothing and do not count.
TEST_F(CompareTest, OfferOfAScheduleWithALumpsum) {
  Loan l;
  l.years = 10;
  S.calc.Fees = 1500;
  Build(l);
  LumpsumPaymentProc(session, 0, {"30000", S.sched.Date[60], true, ""});
  UpdateIfAccepted();
  long payoff = 0;
  for (long r = 1; r <= Rows() && !payoff; ++r)
    if (Bal(r) == 0) payoff = r;
  ASSERT_GT(payoff, 60);
  ASSERT_LT(payoff, Rows());

  const Offer o = ScheduleOffer(S, "early.kvp");
  EXPECT_EQ(o.name, "early.kvp");
  EXPECT_EQ(o.payment, Pay(1));
  EXPECT_EQ(o.payments, payoff);
  EXPECT_EQ(o.payoffDay, DateAt(payoff));
  EXPECT_EQ(o.startDay, D(2004, 1, 1));
  EXPECT_EQ(o.termMonths, payoff);  // monthly from the 1st
  EXPECT_EQ(o.fees, 1500);
  EXPECT_EQ(o.totalInterest, S.sched.Cum_Int[static_cast<std::size_t>(Rows())]);
  ASSERT_TRUE(o.cost.APR.has_value());
  EXPECT_EQ(o.cost.AmountFinanced, 100000 - 1500);

  ASSERT_EQ(o.balances.size(), static_cast<std::size_t>(Rows() + 1));
  EXPECT_EQ(o.balances[0].day, D(2004, 1, 1));
  EXPECT_EQ(o.balances[0].balance, 100000);
  for (long r = 1; r <= Rows(); ++r) {
    EXPECT_EQ(o.balances[static_cast<std::size_t>(r)].day, DateAt(r));
    EXPECT_EQ(o.balances[static_cast<std::size_t>(r)].balance, Bal(r));
  }
}

// The calculator's loan, paid as a new 360-day schedule of it would be.
TEST_F(CompareTest, CalculatorOfferFollowsItsSchedule) {
  const Offer schedule = Built(6.5, 20, 2000, "schedule");
  const Offer calc = CalculatorOffer(S, "calculator");
  ASSERT_EQ(calc.balances.size(), schedule.balances.size());
  for (std::size_t k = 0; k < calc.balances.size(); ++k) {
    EXPECT_EQ(calc.balances[k].day, schedule.balances[k].day) << k;
    EXPECT_NEAR(calc.balances[k].balance, schedule.balances[k].balance, 0.01) << k;
  }
  EXPECT_NEAR(calc.totalInterest, schedule.totalInterest, 0.01);
  EXPECT_EQ(calc.payment, schedule.payment);
  EXPECT_EQ(calc.payoffDay, schedule.payoffDay);
  EXPECT_NEAR(*calc.cost.APR, *schedule.cost.APR, 1e-12);
}

TEST_F(CompareTest, DifferencesAgainstTheFirstOffer) {
  std::vector<Offer> offers = {Built(6, 30, 3000, "a"), Built(5.75, 25, 5000, "b"), Built(6.25, 35, 0, "c")};
  CompareWithFirst(offers);
  EXPECT_EQ(offers[0].interestSaved, 0);
  EXPECT_EQ(offers[0].monthsSaved, 0);
  EXPECT_EQ(offers[1].interestSaved, offers[0].totalInterest - offers[1].totalInterest);
  EXPECT_GT(offers[1].interestSaved, 50000);
  EXPECT_EQ(offers[1].monthsSaved, 60);
  EXPECT_LT(offers[2].interestSaved, 0);  // costs more
  EXPECT_EQ(offers[2].monthsSaved, -60);  // and takes longer
}

// One row per offer under a heading row; an offer without a rate has empty
// rate cells and says why.
TEST_F(CompareTest, TableForTheExports) {
  std::vector<Offer> offers = {Built(6, 30, 3000, "first, best.kvp"), Built(5.75, 25, 5000, "b.kvp")};
  offers[1].cost.APR.reset();
  offers[1].cost.APRC.reset();
  offers[1].cost.message = "No annual percentage rate can be calculated: the loan has no payments.";
  CompareWithFirst(offers);
  const ExportTable t = ComparisonExportTable(offers, S.intl);
  ASSERT_EQ(t.Rows(), 2u);
  EXPECT_EQ(t.headings, (std::vector<std::string>{"File", "Payment", "Payments", "TermMonths", "APR", "APRC",
                                                  "TotalOfPayments", "TotalInterest", "Fees", "PayoffDate",
                                                  "InterestSaved", "MonthsSaved", "Message"}));
  const std::string csv = CsvBytes(t);
  const std::string heading =
      "File,Payment,Payments,TermMonths,APR,APRC,TotalOfPayments,TotalInterest,Fees,"
      "PayoffDate,InterestSaved,MonthsSaved,Message\r\n";
  ASSERT_EQ(csv.substr(0, heading.size()), heading);
  const std::size_t second = csv.find("\r\nb.kvp,") + 2;
  const std::string first = csv.substr(heading.size(), second - heading.size());
  EXPECT_EQ(first.rfind("\"first, best.kvp\",", 0), 0u) << first;
  EXPECT_NE(first.find(",01/01/2034,0,0,\r\n"), std::string::npos) << first;
  EXPECT_EQ(csv.substr(second), "b.kvp," + ExactNumberText(offers[1].payment) + ",300,300,,," +
                                    ExactNumberText(offers[1].cost.TotalOfPayments) + "," +
                                    ExactNumberText(offers[1].totalInterest) + ",5000,01/01/2029," +
                                    ExactNumberText(offers[1].interestSaved) +
                                    ",60,No annual percentage rate can be calculated: the loan has no payments.\r\n");
}

}  // namespace
}  // namespace kv::test

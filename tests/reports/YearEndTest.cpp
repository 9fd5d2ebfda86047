#include <gtest/gtest.h>

#include <cmath>

#include "core/DatePicture.h"
#include "platform/Dates.h"
#include "reports/YearEnd.h"
#include "tests/schedule/ScheduleFixture.h"

namespace kv::test {
namespace {

TEST(EndOfYear, ClosesOnlyAcrossTheYearEndMonth) {
  struct Case {
    int m1, m2, ye, expected;
  } cases[] = {
      {12, 1, 12, 1}, {12, 12, 12, 0}, {11, 12, 12, 0}, {7, 1, 12, 1}, {1, 7, 12, 0}, {6, 7, 6, 1},
      {12, 1, 6, 0},  {6, 6, 6, 0},    {11, 2, 1, 1},   {1, 2, 1, 1},  {2, 3, 1, 0},  {3, 9, 3, 1},
      {9, 3, 3, 0},   {7, 8, 7, 1},    {2, 8, 7, 1},    {1, 8, 7, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EndOfYear(DayNumber(2001, c.m1, 15), DayNumber(2002, c.m2, 15), c.ye), c.expected)
        << c.m1 << " -> " << c.m2 << " YE " << c.ye;
}

TEST(LastDayOfMonth, MonthLengthsWithTheCalendarsLeapYears) {
  EXPECT_EQ(LastDayOfMonth(2, 2004), 29);
  EXPECT_EQ(LastDayOfMonth(2, 2001), 28);
  EXPECT_EQ(LastDayOfMonth(2, 2000), 29);
  EXPECT_EQ(LastDayOfMonth(2, 1900), 28);
  EXPECT_EQ(LastDayOfMonth(4, 2001), 30);
  EXPECT_EQ(LastDayOfMonth(12, 2001), 31);
}

class YearEndTest : public ScheduleTest {
 protected:
  void BuildFrom(Loan l) {
    Build(l);
    S.sched.StartDateStr = FormatDatePicture(l.start, S.intl.IntDateFmt);
  }
  void Report(int ye, bool lastDay) {
    S.settings.YE = ye;
    S.reports.LastDayMode = lastDay;
    CalculateYearEndData(S);
  }
  std::size_t Years() const { return static_cast<std::size_t>(S.reports.YrNum); }
  const ReportState& R() const { return S.reports; }
};

// Fiscal year of a payment date: the calendar year in which its year-end
// month next ends. A row closes a year when the next row's fiscal year differs.
int FiscalYear(long date, int ye) { return YearOf(date) + (MonthOf(date) > ye ? 1 : 0); }

struct Grouping {
  const char* name;
  double freq;
  long start, first;
  int ye;
};

TEST_F(YearEndTest, GroupsRowsIntoFiscalYears) {
  const Grouping cases[] = {
      {"monthly from 15 March 2001", 5, DayNumber(2001, 2, 15), DayNumber(2001, 3, 15), 12},
      {"monthly, year ending June", 5, DayNumber(2001, 2, 15), DayNumber(2001, 3, 15), 6},
      {"weekly", 2, DayNumber(2003, 1, 1), DayNumber(2003, 1, 8), 12},
      {"semi-monthly", 4, DayNumber(2003, 1, 1), DayNumber(2003, 1, 15), 3},
      {"semi-annual January and July", 8, DayNumber(2002, 7, 10), DayNumber(2003, 1, 10), 12},
      {"quarterly, year ending January", 7, DayNumber(2002, 10, 31), DayNumber(2003, 1, 31), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Loan l;
    l.freq = c.freq;
    l.years = 6;
    l.method = 2;
    l.start = c.start;
    l.first = c.first;
    BuildFrom(l);
    Report(c.ye, false);
    const auto& sc = S.sched;
    std::vector<std::size_t> closing;
    for (long n = 1; n < Rows(); ++n)
      if (FiscalYear(DateAt(n), c.ye) != FiscalYear(DateAt(n + 1), c.ye))
        closing.push_back(static_cast<std::size_t>(n));
    closing.push_back(static_cast<std::size_t>(Rows()));
    ASSERT_EQ(Years(), closing.size());
    std::size_t firstRow = 1;
    for (std::size_t m = 1; m <= Years(); ++m) {
      const std::size_t last = closing[m - 1];
      double paid = 0, interest = 0;
      for (std::size_t r = firstRow; r <= last; ++r) paid += sc.Payment[r], interest += sc.Interest[r];
      EXPECT_EQ(R().EOY_Date[m], sc.Date[last]) << "year " << m;
      EXPECT_EQ(R().SOY_Date[m], m == 1 ? sc.StartDateStr : R().EOY_Date[m - 1]) << "year " << m;
      // The year totals come from the balances; the payoff row settles a
      // remainder of less than half a cent, so the last year may differ by that.
      EXPECT_NEAR(R().Yearly_Pmt[m], paid, 0.005) << "year " << m;
      EXPECT_NEAR(R().Yearly_IntPmt[m], interest, 1e-6) << "year " << m;
      EXPECT_DOUBLE_EQ(R().EOY_Bal[m], sc.Balance[last]);
      EXPECT_DOUBLE_EQ(R().EOY_CumInt[m], sc.Cum_Int[last]);
      firstRow = last + 1;
    }
  }
}

TEST_F(YearEndTest, MonthlyFromMarchClosesEachDecemberAndTheLastRow) {
  Loan l;
  l.years = 3;
  l.start = DayNumber(2001, 2, 15);
  BuildFrom(l);
  ASSERT_EQ(DateAt(1), DayNumber(2001, 3, 15));
  Report(12, false);
  ASSERT_EQ(Years(), 4u);  // 2001, 2002, 2003 and two months of 2004
  EXPECT_EQ(R().SOY_Date[1], "02/15/2001");
  EXPECT_EQ(R().EOY_Date[1], "12/15/2001");
  EXPECT_EQ(R().SOY_Date[2], "12/15/2001");
  EXPECT_EQ(R().EOY_Date[2], "12/15/2002");
  EXPECT_EQ(R().EOY_Date[4], S.sched.Date[static_cast<std::size_t>(Rows())]);
  EXPECT_NEAR(R().Yearly_PrPmt[1], S.sched.PresentValue - Bal(10), 1e-9);
}

TEST_F(YearEndTest, AnnualPaymentsAreAYearEachWhateverTheMonth) {
  Loan l;
  l.freq = 9;
  l.years = 5;
  l.method = 2;
  l.start = DayNumber(2001, 4, 20);
  l.first = DayNumber(2002, 4, 20);
  BuildFrom(l);
  for (int ye : {12, 4, 5}) {
    Report(ye, false);
    ASSERT_EQ(Years(), static_cast<std::size_t>(Rows())) << ye;
    for (std::size_t m = 1; m <= Years(); ++m) EXPECT_NEAR(R().Yearly_Pmt[m], Pay(static_cast<long>(m)), 1e-9);
  }
}

// Year-end interest at the row's rate from the payment to the year end,
// compounding monthly (the payment frequency).
double Accrual(double balance, double rate, double days, double year) {
  return balance * DaysRate(rate, days, 5, 0, year);
}

TEST_F(YearEndTest, LastDayOfTheYearMovesTheAccrualBetweenYears) {
  struct Case {
    const char* name;
    double method;
    long start, first;
    int ye;
    double years;
    const char* until;
    double days, basis;
  } cases[] = {
      {"Exact #2, 15 December of a common year", 2, DayNumber(2000, 12, 15), DayNumber(2001, 1, 15), 12, 2,
       "12/31/2001", 16, 365},
      {"Exact #2, 15 December of a leap year", 2, DayNumber(2003, 12, 15), DayNumber(2004, 1, 15), 12, 2, "12/31/2004",
       16, 366},
      {"Exact #1, 10 February to 29 February", 1, DayNumber(2003, 3, 10), DayNumber(2003, 4, 10), 2, 1, "02/29/2004",
       18, 365},
      {"Exact #1, 10 February of a common year", 1, DayNumber(2004, 3, 10), DayNumber(2004, 4, 10), 2, 1, "02/28/2005",
       18, 365},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Loan l;
    l.years = c.years;  // two report years: the second closes on the last row
    l.method = c.method;
    l.start = c.start;
    l.first = c.first;
    BuildFrom(l);
    Report(c.ye, false);
    const ReportState plain = S.reports;
    Report(c.ye, true);
    ASSERT_EQ(Years(), 2u);
    ASSERT_EQ(plain.YrNum, 2);
    const std::size_t y = 1;
    // The closing row of year y is the one whose date the plain report shows.
    long row = 1;
    while (S.sched.Date[static_cast<std::size_t>(row)] != plain.EOY_Date[y]) ++row;
    const double accrual = Accrual(Bal(row), S.sched.Pct_Int[static_cast<std::size_t>(row)], c.days, c.basis);
    EXPECT_EQ(R().EOY_Date[y], c.until);
    EXPECT_EQ(R().SOY_Date[y + 1], c.until);
    EXPECT_NEAR(R().EOY_Bal[y], plain.EOY_Bal[y] + accrual, 1e-9);
    EXPECT_NEAR(R().EOY_CumInt[y], plain.EOY_CumInt[y] + accrual, 1e-9);
    EXPECT_NEAR(R().Yearly_IntPmt[y], plain.Yearly_IntPmt[y] + accrual, 1e-9);
    EXPECT_NEAR(R().Yearly_PrPmt[y], plain.Yearly_PrPmt[y] - accrual, 1e-9);
    EXPECT_NEAR(R().Yearly_IntPmt[y + 1], plain.Yearly_IntPmt[y + 1] - accrual, 1e-9);
    EXPECT_NEAR(R().Yearly_PrPmt[y + 1], plain.Yearly_PrPmt[y + 1] + accrual, 1e-9);
    for (std::size_t m = 1; m <= Years(); ++m) EXPECT_NEAR(R().Yearly_Pmt[m], plain.Yearly_Pmt[m], 1e-9);
    // The last year closes on the last row itself, never accrued.
    EXPECT_EQ(R().EOY_Date[Years()], S.sched.Date[static_cast<std::size_t>(Rows())]);
    EXPECT_DOUBLE_EQ(R().EOY_Bal[Years()], Bal(Rows()));
    EXPECT_DOUBLE_EQ(R().EOY_CumInt[Years()], S.sched.Cum_Int[static_cast<std::size_t>(Rows())]);
  }
}

TEST_F(YearEndTest, QuarterlyPaymentsAccrueToTheLastDayOfTheYearEndMonth) {
  Loan l;
  l.freq = 7;
  l.years = 3;
  l.method = 2;
  l.start = DayNumber(2002, 10, 15);
  l.first = DayNumber(2003, 1, 15);
  BuildFrom(l);
  Report(12, true);
  // 15 October 2003 closes the first year; the year runs on to 31 December.
  ASSERT_EQ(DateAt(4), DayNumber(2003, 10, 15));
  EXPECT_EQ(R().EOY_Date[1], "12/31/2003");
  EXPECT_NEAR(R().EOY_Bal[1], Bal(4) + Bal(4) * DaysRate(6, 77, 7, 0, 365), 1e-9);
}

TEST_F(YearEndTest, AccrualIsNoneForAPaymentOnTheLastDayItself) {
  Loan l;
  l.years = 2;
  l.method = 1;
  l.start = DayNumber(2003, 12, 31);
  l.first = DayNumber(2004, 1, 31);
  l.ldm = ToCode(MonthEnd::LastDay);
  BuildFrom(l);
  Report(2, true);
  long row = 1;
  while (DateAt(row) != DayNumber(2004, 2, 29)) ASSERT_LT(++row, Rows());
  EXPECT_EQ(R().EOY_Date[1], "02/29/2004");
  EXPECT_DOUBLE_EQ(R().EOY_Bal[1], Bal(row));
}

}  // namespace
}  // namespace kv::test

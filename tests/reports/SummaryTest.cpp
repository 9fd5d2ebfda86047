#include <gtest/gtest.h>

#include "calc/EntryBoxes.h"
#include "calc/LoanFormulas.h"
#include "core/DatePicture.h"
#include "platform/Dates.h"
#include "reports/Summary.h"
#include "tests/schedule/ScheduleFixture.h"

namespace kv::test {
namespace {

class SummaryTest : public ScheduleTest {
 protected:
  void SetUp() override {
    Loan l;
    l.years = 5;
    Build(l);
    S.sched.StartDateStr = FormatDatePicture(l.start, S.intl.IntDateFmt);
  }
};

TEST_F(SummaryTest, WholeTermOfAFullyAmortisedSchedule) {
  const Outcome<> chosen = SummaryOfTerm(S);
  EXPECT_TRUE(chosen.accepted());
  EXPECT_TRUE(chosen.messages.empty());
  const SummaryFigures f = CalculateSummaryData(S);
  EXPECT_EQ(S.reports.NSt, 1);
  EXPECT_EQ(S.reports.NEnd, Rows());
  EXPECT_NEAR(f.startBalance, 100000, 1e-9);
  EXPECT_DOUBLE_EQ(f.remainingBalance, Bal(Rows()));
  EXPECT_NEAR(f.remainingBalance, 0, 0.05);  // what the cents of the payments leave
  EXPECT_DOUBLE_EQ(f.principalReduction, 100000 - Bal(Rows()));
  EXPECT_NEAR(f.totalPayment, f.interest + f.principalReduction, 0.01);
  EXPECT_EQ(f.beginDate, "01/01/2004");
  EXPECT_EQ(f.endDate, S.sched.Date[static_cast<std::size_t>(Rows())]);
  EXPECT_EQ(f.period, "01/01/2004  to " + f.endDate);
}

// The starting balance is the header's money text read back; a text the
// reader refuses is said, and the report goes on with the invalid-entry value.
TEST_F(SummaryTest, AnUnreadableStartingBalanceIsSaid) {
  S.sched.StartBalanceStr = "12x";
  for (const Outcome<>& o : {SummaryOfTerm(S), SummaryOfRows(S, 1, 3), SummaryOfNumberedRows(S, 1, 3)}) {
    EXPECT_TRUE(o.accepted());
    ASSERT_EQ(o.messages.size(), 1u);
    EXPECT_EQ(o.messages[0].text, "12x\r\nis not a valid entry");
    EXPECT_EQ(o.messages[0].caption, "Error");
    EXPECT_EQ(S.reports.StBal, kInvalidEntry);
  }
  // From a later row the balance comes from the row before: nothing to read.
  EXPECT_TRUE(SummaryOfRows(S, 13, 24).messages.empty());
}

TEST_F(SummaryTest, HighlightedRowsStartFromTheRowBefore) {
  SummaryOfRows(S, 24, 13);
  const SummaryFigures f = CalculateSummaryData(S);
  double interest = 0, paid = 0;
  for (long n = 13; n <= 24; ++n) interest += Int(n), paid += Pay(n);
  EXPECT_EQ(f.beginDate, S.sched.Date[12]);
  EXPECT_EQ(f.endDate, S.sched.Date[24]);
  EXPECT_DOUBLE_EQ(f.startBalance, Bal(12));
  EXPECT_DOUBLE_EQ(f.remainingBalance, Bal(24));
  EXPECT_DOUBLE_EQ(f.principalReduction, Bal(12) - Bal(24));
  EXPECT_NEAR(f.interest, interest, 1e-9);
  EXPECT_NEAR(f.totalPayment, paid, 1e-9);

  SummaryOfRows(S, 1, 3);  // from the first row: the schedule's start
  EXPECT_EQ(S.reports.StDateStr, "01/01/2004");
  EXPECT_DOUBLE_EQ(S.reports.StBal, 100000);
}

TEST_F(SummaryTest, RangeBeyondTheRowsIsCutAtNMax) {
  S.setup.NMax = 40;
  SummaryOfRows(S, 30, Rows() + 25);
  EXPECT_EQ(S.reports.NSt, 30);
  EXPECT_EQ(S.reports.NEnd, 40);
  S.setup.NMax = Rows() + 50;  // never past the last row
  SummaryOfRows(S, 30, Rows() + 25);
  EXPECT_EQ(S.reports.NEnd, Rows());
  EXPECT_DOUBLE_EQ(CalculateSummaryData(S).remainingBalance, Bal(Rows()));
}

// Rows given by number (the command line) are cut to the last row only, not
// to NMax, and a range that starts past the end is no range.
TEST_F(SummaryTest, NumberedRowsAreCutToTheLastRow) {
  S.setup.NMax = 40;  // as after rows were added to the term's payments
  ASSERT_TRUE(SummaryOfNumberedRows(S, 30, Rows() + 25).accepted());
  EXPECT_EQ(S.reports.NSt, 30);
  EXPECT_EQ(S.reports.NEnd, Rows());
  EXPECT_DOUBLE_EQ(S.reports.StBal, Bal(29));
  ASSERT_TRUE(SummaryOfNumberedRows(S, Rows(), Rows()).accepted());
  EXPECT_EQ(S.reports.NSt, Rows());
  S.reports.NSt = S.reports.NEnd = 0;
  for (const Outcome<>& refused : {SummaryOfNumberedRows(S, Rows() + 1, Rows() + 5), SummaryOfNumberedRows(S, 24, 13),
                                   SummaryOfNumberedRows(S, 0, 3)}) {
    EXPECT_EQ(refused.kind, OutcomeKind::BadInput);
    EXPECT_TRUE(refused.messages.empty());  // the command line says which rows exist
  }
  EXPECT_EQ(S.reports.NSt, 0);  // nothing set
  EXPECT_EQ(S.reports.NEnd, 0);
}

// Only an end date written with a two-digit year can stand for the next
// century; a full year is taken as it is, even when it is the start date.
TEST_F(SummaryTest, HundredYearsOnlyForATwoDigitYear) {
  const struct {
    const char* start;
    const char* end;
    const char* shown;
  } cases[] = {
      {"06/01/2025", "06/01/45", "06/01/2045"},   {"06/01/2025", "06/01/25", "06/01/2125"},
      {"06/01/2025", "06/01/2025", "06/01/2025"}, {"06/01/2025", "06/01/1945", "06/01/1945"},
      {"01/15/2027", "01/15/2027", "01/15/2027"}, {"06/01/2025", "06/01/2030", "06/01/2030"},
  };
  for (const auto& c : cases) {
    S.reports.NSt = 1;
    S.reports.NEnd = 3;
    S.reports.StBal = 100000;
    S.reports.StDateStr = c.start;
    S.sched.Date[3] = c.end;
    const SummaryFigures f = CalculateSummaryData(S);
    EXPECT_EQ(f.endDate, c.shown) << c.start << " " << c.end;
    EXPECT_EQ(f.period, std::string(c.start) + "  to " + c.shown) << c.end;
  }
}

TEST(ChartAndFacts, RoundsTheTermAndTotalsThePayments) {
  KvState S;
  InitializeVariables(S);
  ScriptedPlatform P;
  P.UseLocale("en_US");
  InternationalVariables(S, P);
  auto& c = S.calc;
  c.PVal = 100000;
  c.EIF = PeriodRate(6, 5, 0);
  c.Pmt = 644.30;
  c.NP = 299.6;
  ChartAndFactsFigures f = MakeChartAndFactsFigures(S);
  EXPECT_EQ(c.NP, 300);
  const double rem = FValCalc(100000, c.EIF, 644.30, 300);
  EXPECT_DOUBLE_EQ(f.remainingBalance, rem);
  EXPECT_DOUBLE_EQ(f.totalPayment, 300 * 644.30);
  EXPECT_NEAR(f.totalInterest, 300 * 644.30 - 100000 + rem, 1e-6);
  EXPECT_NEAR(f.totalPrincipal, 100000 - rem, 1e-6);
  ASSERT_TRUE(f.pie);
  EXPECT_EQ(f.interestPct, "48.3 %");
  EXPECT_EQ(f.principalPct, "51.7 %");
  EXPECT_NE(f.period.find("25.00 Year(s)"), std::string::npos);
  f = MakeChartAndFactsFigures(S);
  EXPECT_EQ(c.NP, 300);

  // No interest: no pie.
  c.EIF = 0;
  c.Pmt = 100000.0 / 300;
  f = MakeChartAndFactsFigures(S);
  EXPECT_NEAR(f.totalInterest, 0, 1e-6);
  EXPECT_FALSE(f.pie);
}

TEST(PieShare, DecimalsAndTheRegionalDecimalSign) {
  KvState S;
  InitializeVariables(S);
  ScriptedPlatform P;
  P.UseLocale("de_DE");
  InternationalVariables(S, P);
  EXPECT_EQ(PieShareText(S, 7, 12, 1), "58,3 %");
  EXPECT_EQ(PieShareText(S, 7, 12, 2), "58,33 %");
}

}  // namespace
}  // namespace kv::test

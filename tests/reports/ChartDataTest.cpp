#include <gtest/gtest.h>

#include "core/DatePicture.h"
#include "reports/ChartData.h"
#include "reports/Palette.h"
#include "tests/schedule/ScheduleFixture.h"

namespace kv::test {
namespace {

class ChartDataTest : public ScheduleTest {
 protected:
  void SetUp() override {
    Loan l;
    l.years = 2;
    l.payment = 4600;  // pays the loan off early; the last payment is what is left
    Build(l);
  }
};

TEST_F(ChartDataTest, AmortizationBarsStopCumulativePaymentsAtPayOff) {
  ChartSpec c;
  ASSERT_TRUE(BuildChart(S, ChartKind::AmortBar, c));
  EXPECT_EQ(c.title, "Amortization Chart");
  ASSERT_EQ(c.series.size(), 2u);
  const auto& bal = c.series[0];
  const auto& cp = c.series[1];
  EXPECT_EQ(bal.key, "Remaining Balance");
  EXPECT_EQ(bal.colour, 6);
  EXPECT_DOUBLE_EQ(bal.offset, 0);
  EXPECT_DOUBLE_EQ(bal.width, 0.48);
  EXPECT_EQ(cp.key, "Cumulative Payment");
  EXPECT_EQ(cp.colour, 4);
  EXPECT_DOUBLE_EQ(cp.offset, 0.52);
  ASSERT_EQ(cp.values.size(), static_cast<std::size_t>(Rows()));
  EXPECT_DOUBLE_EQ(cp.values[0], Pay(1));
  EXPECT_NEAR(cp.values[1], Pay(1) + Pay(2), 1e-9);
  EXPECT_LT(Bal(Rows()), 0.005);  // 0.00 as shown
  EXPECT_EQ(cp.values.back(), 0);
  EXPECT_DOUBLE_EQ(bal.values[5], Bal(6));
  EXPECT_EQ(c.dates.front(), DateAt(1));
  EXPECT_DOUBLE_EQ(c.keyX, 60);
  EXPECT_DOUBLE_EQ(c.keyY, 15);
}

TEST_F(ChartDataTest, LineAndPaymentChartsKeepTheirSeriesOrder) {
  ChartSpec line;
  ASSERT_TRUE(BuildChart(S, ChartKind::AmortLine, line));
  ASSERT_EQ(line.series.size(), 4u);
  const char* keys[] = {"Rem. Balance", "Cum. Payment", "     Cum. Int. Pmt.", "     Cum. Prpl. Pmt."};
  const int colours[] = {6, 5, 4, 1};
  double principal = 0;
  for (long n = 1; n <= Rows(); ++n) principal += S.sched.Principal[static_cast<std::size_t>(n)];
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(line.series[static_cast<std::size_t>(i)].key, keys[i]);
    EXPECT_EQ(line.series[static_cast<std::size_t>(i)].colour, colours[i]);
  }
  EXPECT_NEAR(line.series[3].values.back(), principal, 1e-6);
  EXPECT_EQ(line.series[0].lineWidth, 2);
  EXPECT_NE(line.series[2].style, LineStyle::Solid);

  ChartSpec pay;
  ASSERT_TRUE(BuildChart(S, ChartKind::PaymentsBar, pay));
  EXPECT_EQ(pay.title, "Payment Chart");
  ASSERT_EQ(pay.series.size(), 3u);
  EXPECT_EQ(pay.series[0].key, "Interest Payment");
  EXPECT_DOUBLE_EQ(pay.series[0].offset, 0.35);
  EXPECT_EQ(pay.series[1].key, "Principal Payment");
  EXPECT_DOUBLE_EQ(pay.series[1].offset, 0.70);
  EXPECT_EQ(pay.series[2].key, "Monthly Payments");
  EXPECT_DOUBLE_EQ(pay.series[2].offset, 0);
  EXPECT_DOUBLE_EQ(pay.series[2].values[3], Pay(4));
}

TEST_F(ChartDataTest, PieTotalsWithTwoDecimalsOrNoPieWithoutInterest) {
  ChartSpec pie;
  ASSERT_TRUE(BuildChart(S, ChartKind::CumPie, pie));
  double interest = 0, principal = 0;
  for (long n = 1; n <= Rows(); ++n) {
    interest += Int(n);
    principal += S.sched.Principal[static_cast<std::size_t>(n)];
  }
  ASSERT_EQ(pie.series.size(), 1u);
  EXPECT_NEAR(pie.series[0].values[0], interest, 1e-9);
  EXPECT_NEAR(pie.series[0].values[1], principal, 1e-9);
  char pct[32];
  std::snprintf(pct, sizeof pct, "%.2f %%", 100 * interest / (interest + principal));
  EXPECT_EQ(pie.sliceLabels[0], pct);
  EXPECT_EQ(pie.sliceColours, (std::vector<int>{4, 6}));
  ASSERT_EQ(pie.keyEntries.size(), 3u);
  EXPECT_EQ(pie.keyEntries[0].text.rfind("Cum. Payments ", 0), 0u);
  EXPECT_EQ(pie.keyEntries[0].colour, -1);
  EXPECT_EQ(pie.keyEntries[1].text.rfind("Total Interest     ", 0), 0u);
  EXPECT_EQ(pie.title, "Cumulative Payments for Selected Term");

  Loan free;
  free.rate = 0;
  free.payment = 1000;
  free.years = 2;
  Build(free);
  EXPECT_FALSE(BuildChart(S, ChartKind::CumPie, pie));
}

TEST(ChartLabels, AxisLabelsAreThinnedOnLongSchedules) {
  EXPECT_EQ(LabelStep(10, 24), 1);
  EXPECT_EQ(LabelStep(24, 24), 1);
  EXPECT_EQ(LabelStep(25, 24), 2);
  EXPECT_EQ(LabelStep(2600, 20), 130);
}

TEST(Palette, TextsStayReadableOnTheirBackgrounds) {
  using namespace colour;
  struct Pair {
    int text, background;
  } pairs[] = {{kBalance, kWindow}, {kInterest, kWindow}, {kLabels, kWindow}, {kDarkText, kWindow},
               {kFacts, kWindow},   {kNoticeText, kNoticeBackground},         {kLabels, kChartBackground},
               {kDarkText, kChartBackground}};
  for (const auto& p : pairs)
    EXPECT_GE(ContrastRatio(PaletteColour(p.text), PaletteColour(p.background)), 4.5) << p.text << " on " << p.background;
  for (int text : {kLabels, kFacts}) EXPECT_GE(ContrastRatio(PaletteColour(text), FactsBeige()), 4.5);
}

}  // namespace
}  // namespace kv::test

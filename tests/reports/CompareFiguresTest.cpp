// The comparison as the Compare window, its printout and its exports show it.

#include <gtest/gtest.h>

#include <filesystem>

#include "reports/CompareFigures.h"
#include "tests/schedule/ScheduleFixture.h"
#include "tests/support/TempDir.h"

namespace kv::test {
namespace {

class CompareFiguresTest : public ScheduleTest {
 protected:
  Offer Built(double rate, double years, double fees, const char* name) {
    Loan l;
    l.rate = rate;
    l.years = years;
    S.calc.Fees = fees;
    Build(l);
    return ScheduleOffer(S, name);
  }
  // An offer whose payments give no rate.
  static Offer WithoutRate(Offer o) {
    o.cost.APR.reset();
    o.cost.APRC.reset();
    o.cost.message = "These payments never repay the amount financed.";
    return o;
  }
};

TEST_F(CompareFiguresTest, RatesWithThreeDecimalsOrWordsNeverANumber) {
  EXPECT_EQ(CompareRateText(S, 5.75), "5.750 %");
  EXPECT_EQ(CompareRateText(S, 6.12345), "6.123 %");
  EXPECT_EQ(CompareRateText(S, std::nullopt), kNoRateText);
  P.UseLocale("de_DE");
  InternationalVariables(S, P);
  EXPECT_EQ(CompareRateText(S, 5.75), "5,750 %");

  std::vector<Offer> offers = {Built(6, 25, 1500, "a.kvp"), WithoutRate(Built(6, 20, 0, "b.kvp"))};
  CompareWithFirst(offers);
  const auto rows = CompareFigureRows(S, offers);
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[2].label, "APR");
  EXPECT_EQ(rows[2].cells[1], kNoRateText);
  EXPECT_EQ(rows[3].cells[1], kNoRateText);
  EXPECT_EQ(rows[7].cells[1], "01.01.2024");  // payoff date in the regional order
  EXPECT_EQ(rows[9].cells[1], "60,0");        // months saved
  EXPECT_EQ(CompareNotes(offers), std::vector<std::string>{"b.kvp: These payments never repay the amount financed."});
}

TEST_F(CompareFiguresTest, ChartHasALineOverTimePerOffer) {
  std::vector<Offer> offers = {Built(6, 25, 0, "a.kvp"), Built(5, 10, 0, "b.kvp")};
  const ChartSpec c = CompareChart(offers);
  EXPECT_TRUE(c.lines && c.timeAxis);
  ASSERT_EQ(c.series.size(), 2u);
  ASSERT_EQ(c.seriesDays.size(), 2u);
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(c.series[k].key, offers[k].name);
    ASSERT_EQ(c.seriesDays[k].size(), offers[k].balances.size());
    ASSERT_EQ(c.series[k].values.size(), offers[k].balances.size());
    EXPECT_EQ(c.seriesDays[k].back(), offers[k].payoffDay);
    EXPECT_EQ(c.series[k].values.front(), 100000);
  }
  EXPECT_NE(c.series[0].colour, c.series[1].colour);
  EXPECT_NE(c.series[0].style, c.series[1].style);
}

TEST_F(CompareFiguresTest, LongLinesAreThinnedButKeepTheirEndsAndJumps) {
  std::vector<BalancePoint> line;
  for (long k = 0; k <= 2600; ++k) line.push_back({40000 + 7 * k, 250000.0 - 90 * static_cast<double>(k)});
  for (std::size_t k = 1301; k < line.size(); ++k) line[k].balance -= 30000;  // a lumpsum after row 1300
  const auto kept = ChartBalances(line);
  EXPECT_LE(kept.size(), kMaxChartPoints + 4);
  EXPECT_GE(kept.size(), kMaxChartPoints / 2);
  EXPECT_EQ(kept.front().day, line.front().day);
  EXPECT_EQ(kept.back().day, line.back().day);
  auto has = [&](long day) {
    return std::any_of(kept.begin(), kept.end(), [&](const BalancePoint& p) { return p.day == day; });
  };
  EXPECT_TRUE(has(line[1300].day) && has(line[1301].day));  // both sides of the jump
  EXPECT_EQ(ChartBalances({line.begin(), line.begin() + 300}).size(), 300u);
}

TEST_F(CompareFiguresTest, PrintoutHoldsEveryFigureAndTheNotes) {
  std::vector<Offer> offers = {Built(6, 25, 1500, "a.kvp"), WithoutRate(Built(5, 10, 0, "b.kvp"))};
  CompareWithFirst(offers);
  const PrintLayout L = ComparePrintout(S, offers);
  ASSERT_FALSE(L.tables.empty());
  const PrintTable& t = L.tables.back();  // after the customer block
  EXPECT_EQ(t.headings, (std::vector<std::string>{"", "a.kvp", "b.kvp"}));
  const auto rows = CompareFigureRows(S, offers);
  ASSERT_EQ(t.rows.size(), rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    EXPECT_EQ(t.rows[r][0], rows[r].label);
    EXPECT_EQ(std::vector<std::string>(t.rows[r].begin() + 1, t.rows[r].end()), rows[r].cells);
  }
  ASSERT_FALSE(L.texts.empty());
  EXPECT_EQ(L.texts.back().lines.back(), "b.kvp: These payments never repay the amount financed.");
}

TEST_F(CompareFiguresTest, AFifthOfferAndAFailedWriteAreRefused) {
  std::vector<Offer> offers(4, Built(6, 25, 0, "a.kvp"));
  TempDir dir;
  const Outcome<> fifth = AddOfferFromFile(S, P, dir.File("never-read.kvp"), offers);
  EXPECT_EQ(fifth.kind, OutcomeKind::Refused);
  ASSERT_EQ(fifth.messages.size(), 1u);
  EXPECT_EQ(fifth.messages[0].caption, "Compare Offers");
  EXPECT_EQ(offers.size(), 4u);

  const std::string missing = dir.File("no-such-folder/offers.csv");
  const Outcome<> written = WriteComparisonExport(S, offers, ExportFormat::Csv, missing, nullptr);
  EXPECT_EQ(written.kind, OutcomeKind::FileError);
  EXPECT_NE(written.messages.at(0).text.find(missing), std::string::npos);
  const Outcome<> pdf = WriteComparisonExport(S, offers, ExportFormat::Pdf, dir.File("o.pdf"), nullptr);
  EXPECT_EQ(pdf.kind, OutcomeKind::FileError);
  EXPECT_FALSE(std::filesystem::exists(dir.File("o.pdf")));

  RemoveOffer(offers, 9);  // no such offer
  EXPECT_EQ(offers.size(), 4u);
  RemoveOffer(offers, 0);
  EXPECT_EQ(offers.size(), 3u);
}

}  // namespace
}  // namespace kv::test

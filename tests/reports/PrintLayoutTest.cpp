#include "reports/PrintLayout.h"
#include "schedule/CalcBridge.h"
#include "tests/reports/ExportTestSupport.h"

namespace kv::test {
namespace {

using PrintLayoutTest = ScheduleTest;

TEST_F(PrintLayoutTest, CustomerBlockRowsCommasAndShift) {
  struct Case {
    std::vector<std::pair<int, std::string>> fields;
    std::string custText;
    std::vector<std::vector<std::string>> rows;
    double move;
  };
  const Case cases[] = {
      {{{1, "Ann Lee"}, {2, "M-7"}}, "", {{"Ann Lee", "Mortgage No.: M-7"}}, 0},
      {{{1, "Ann Lee"}}, "", {{"Ann Lee", ""}}, 0},
      {{}, "Name:  Ann Lee", {{"Name:  Ann Lee", ""}}, 0},
      {{{1, "Ann Lee"}, {2, "M-7"}, {3, "1 Main St"}, {5, "Springfield"}, {6, "IL"}, {7, "62701"}},
       "",
       {{"", "Mortgage No.: M-7"},
        {"", ""},
        {"Ann Lee", ""},
        {"1 Main St", ""},
        {"Springfield, IL  62701", ""},
        {"", ""}},
       0.4},
      {{{1, "Ann Lee"}, {4, "Unit 2"}, {5, "Springfield"}, {9, "Lot 4"}, {11, "ON"}},
       "",
       {{"", ""}, {"", ""}, {"Ann Lee", "Property Address:"}, {"Unit 2", "Lot 4"}, {"Springfield  ", "ON  "}, {"", ""}},
       0.4},
  };
  for (const Case& c : cases) {
    S.display.Customer = Texts(13);
    for (const auto& [i, text] : c.fields) S.display.Customer[static_cast<std::size_t>(i)] = text;
    S.display.CustText = c.custText;
    const CustomerBlock b = BuildCustomerBlock(S);
    EXPECT_EQ(b.rows, c.rows) << c.custText << c.fields.size();
    EXPECT_EQ(b.moveDown, c.move);
  }
  S.display.PrintOptions[3] = 4;
  EXPECT_EQ(BuildCustomerBlock(S).widths, (std::vector<int>{51, 47}));
}

TEST_F(PrintLayoutTest, HeaderKindsPlaceTheBlockAndTheBody) {
  Loan l;
  l.years = 1;
  Build(l);
  S.display.Customer[1] = "Ann Lee";
  S.display.Customer[3] = "1 Main St";
  S.display.Hdr = {"", "B", "A", "N", "", "", ""};
  PrintLayout L = SchedulePrintout(S, true, 0, 0);
  EXPECT_TRUE(L.banner);
  EXPECT_TRUE(L.rule);
  EXPECT_EQ(L.tables.front().y, 1.85);
  EXPECT_DOUBLE_EQ(L.tables.back().y, 4.4 + 0.4);

  S.display.Hdr = {"", "X", "A", "N", "", "", ""};
  L = SchedulePrintout(S, true, 0, 0);
  EXPECT_FALSE(L.banner);
  EXPECT_FALSE(L.rule);
  EXPECT_EQ(L.tables.front().y, 0.75);
  EXPECT_DOUBLE_EQ(L.tables.back().y, 3.2);

  S.display.Hdr = {"", "L", "B", "N", "", "", ""};  // border only: no rule
  L = SchedulePrintout(S, true, 0, 0);
  EXPECT_TRUE(L.banner);
  EXPECT_FALSE(L.rule);
}

TEST_F(PrintLayoutTest, ScheduleRowsColumnsAndFootnotes) {
  Loan l;
  l.years = 2;
  Build(l);
  const long n = Rows();
  // Paid off early: the zero rows at the end are not printed.
  for (long r = n - 3; r <= n; ++r) {
    S.sched.Payment[static_cast<std::size_t>(r)] = 0;
    S.sched.Balance[static_cast<std::size_t>(r)] = 0;
  }
  EXPECT_EQ(ScheduleRowsToPrint(S, true, 0, 0).last, n - 4);
  EXPECT_EQ(ScheduleRowsToPrint(S, false, 3, n + 10).first, 3);
  EXPECT_EQ(ScheduleRowsToPrint(S, false, 3, n + 10).last, n);

  S.display.PrintOptions = {0, 1, 1, 2, 1};
  PrintLayout L = SchedulePrintout(S, true, 0, 0);
  const PrintTable& t = L.tables.back();
  EXPECT_EQ(t.headings.front(), "Date ");  // 360 Day Method: no days column
  EXPECT_EQ(t.headings.size(), 7u);
  EXPECT_EQ(t.widths, (std::vector<int>{10, 8, 13, 11, 13, 15, 14}));
  EXPECT_EQ(t.rows.size(), static_cast<std::size_t>(n - 4));
  EXPECT_EQ(t.rowLabels.front(), "1");
  ASSERT_EQ(L.texts.size(), 3u);
  EXPECT_TRUE(L.texts.back().belowTable);
  EXPECT_EQ(L.texts.back().lines[1], "    Notes:");

  // Highlighted rows only: no footnotes.
  L = SchedulePrintout(S, false, 2, 5);
  EXPECT_EQ(L.tables.back().rows.size(), 4u);
  EXPECT_EQ(L.tables.back().rowLabels.front(), "2");
  EXPECT_EQ(L.texts.size(), 2u);

  // An exact-day method shows the days; the narrow layout without cum. interest.
  Loan e;
  e.years = 1;
  e.method = ToCode(DayCount::ExactActual);
  e.first = DayNumber(2004, 2, 1);
  Build(e);
  S.display.PrintOptions = {0, 0, 0, 1, 1};
  const PrintLayout exact = SchedulePrintout(S, true, 0, 0);
  const PrintTable& d = exact.tables.back();
  EXPECT_EQ(d.headings, (std::vector<std::string>{"Date  ", "Days", " % Int.", "  Payment", "  Interest", " Principal",
                                                  "     Balance  "}));
  EXPECT_EQ(d.widths, (std::vector<int>{11, 6, 7, 12, 12, 12, 15}));
  EXPECT_EQ(d.rows[0][1], "31");
  EXPECT_EQ(d.cellFont.points, 8);
}

TEST_F(PrintLayoutTest, CalculatorLabelsFollowTheMode) {
  S.settings.FreqStr = "Monthly";
  S.settings.FreqOfPmt = PayFreq::Monthly;
  const std::map<int, std::string> controls{
      {130, " 644.30 "},           {140, "6.000"}, {150, "$0.00"}, {160, "25"},    {40, "Remaining Balance"},
      {50, "Amortization Period"}, {60, "Years"},  {70, "and"},    {80, "Months"}, {170, "0"},
      {290, "$100,000.00"}};
  S.settings.Mode = CalcMode::Amount;
  PrintLayout L = CalculatorPrintout(S, controls);
  const auto& rows = L.tables.back().rows;
  EXPECT_EQ(rows[0], (std::vector<std::string>{"Monthly Payment:", "644.30"}));
  EXPECT_EQ(rows[3], (std::vector<std::string>{"Amortization Period:", "25 Years and 0 Months"}));
  EXPECT_EQ(rows[5][0], "Mortgage Amount:");
  S.settings.Mode = CalcMode::Rate;
  EXPECT_EQ(CalculatorPrintout(S, controls).tables.back().rows[1][0], "Monthly Payment:");
  EXPECT_EQ(CalculatorPrintout(S, controls).tables.back().rows[5][0], "Interest Rate:");
}

}  // namespace
}  // namespace kv::test

/*
 * Checks the text form of a schedule that TxtTable builds: a heading line, then an opening line
 * with the start date and balance, then one line per schedule row. Method 1 adds a Days column,
 * methods 0 and 2 drop it, and a German locale uses a decimal comma.
 */
#include "schedule/TxtTable.h"
#include "tests/schedule/ScheduleFixture.h"

namespace kv::test {
namespace {

using TxtTableTest = ScheduleTest;

TEST_F(TxtTableTest, HeadingsOpeningLineAndRows) {
  Loan l;
  l.years = 1;
  l.method = 1;
  l.first = DayNumber(2004, 2, 1);
  Build(l);
  S.sched.StartBalanceStr = "         $100,000.00";
  S.sched.Payment[2] = 1234.5;
  std::vector<std::string> t = TxtTable(S);
  ASSERT_EQ(t.size(), static_cast<std::size_t>(Rows()) + 2);
  EXPECT_EQ(t[0], " Pmt    Date     Days Pct Int.  Payment  Interest  Principal    Balance   Cum. Int.");
  // The opening line is dated a month before the first payment. It shows the start balance as a
  // plain number, so "$100,000.00" comes out as 100000.00.
  EXPECT_EQ(t[1], "      01/01/2004" + std::string(45, ' ') + "   100000.00" + std::string(12, ' '));
  EXPECT_EQ(t[2].substr(0, 31), "   1  02/01/2004    31    6.000");
  EXPECT_EQ(t[3].substr(22, 19), "    6.000   1234.50");

  for (double method : {0.0, 2.0}) {
    l.method = method;
    Build(l);
    S.sched.StartBalanceStr = "         $100,000.00";
    t = TxtTable(S);
    EXPECT_EQ(t[0], " Pmt    Date   Pct Int.  Payment  Interest  Principal    Balance   Cum. Int.");
    // Without the Days column each row is 4+2+10+9+10+10+10+12+12 = 79 characters wide.
    EXPECT_EQ(t[2].size(), 4 + 2 + 10 + 9 + 10 + 10 + 10 + 12 + 12u);
  }
}

TEST_F(TxtTableTest, DecimalCommaAndNoThousandsSeparators) {
  P.UseLocale("de_DE");
  InternationalVariables(S, P);
  Loan l;
  l.years = 1;
  l.payment = 1234.5;
  Build(l);
  S.sched.StartBalanceStr = "        100.000,00 €";
  const std::vector<std::string> t = TxtTable(S);
  EXPECT_EQ(t[2].substr(16, 19), "    6,000   1234,50");
  // The start balance "100.000,00 €" is shown as 100000,00: the comma stays and the grouping dots
  // go.
  EXPECT_NE(t[1].find(" 100000,00"), std::string::npos);
}

}  // namespace
}  // namespace kv::test

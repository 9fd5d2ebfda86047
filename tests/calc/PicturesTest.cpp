#include <gtest/gtest.h>

#include <cmath>

#include "calc/EntryBoxes.h"
#include "core/Pictures.h"
#include "core/TextUtil.h"
#include "platform/Dates.h"
#include "tests/calc/CalcTestSupport.h"

namespace kv {
namespace {

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

struct PictureCase {
  const char* locale;
  double value;
  const char* picture;
  std::string expected;
};

TEST(PicturesTest, WritesEveryPictureKind) {
  const std::string nnbsp = "\u202F", nbsp = "\u00A0";
  const PictureCase cases[] = {
      // money, right-aligned in 20 or 16 characters; symbol and minus sign
      // where the region writes them
      {"en_US", 1234.5, "$Intl(20)", Blanks(11) + "$1,234.50"},
      {"en_US", -1234.5, "$Intl(16)", Blanks(6) + "-$1,234.50"},
      {"en_US", 0, "$Intl(20)", Blanks(15) + "$0.00"},
      {"en_US", -0.001, "$Intl(20)", Blanks(15) + "$0.00"},
      {"en_US", 1234567.891, "$INTL(20)", Blanks(7) + "$1,234,567.89"},
      {"en_CA", -1234567.891, "$Intl(20)", Blanks(6) + "-$1,234,567.89"},
      {"de_DE", 1234567.891, "$Intl(20)", Blanks(6) + "1.234.567,89" + nbsp + "\u20AC"},
      {"de_DE", -100000, "$Intl(20)", Blanks(7) + "-100.000,00" + nbsp + "\u20AC"},
      {"fr_FR", 1234.5, "$Intl(16)", Blanks(6) + "1" + nnbsp + "234,50" + nbsp + "\u20AC"},
      {"fr_FR", -100000, "$Intl(20)", Blanks(7) + "-100" + nnbsp + "000,00" + nbsp + "\u20AC"},
      {"sv_SE", -99.999, "$Intl(16)", Blanks(6) + "-100,00" + nbsp + "kr"},
      {"sv_SE", 1234.5, "$Intl(16)", Blanks(5) + "1" + nbsp + "234,50" + nbsp + "kr"},
      {"ja_JP", 1234.5, "$Intl(16)", Blanks(7) + "\uFFE5" + "1,234.50"},
      {"ja_JP", -1234.5, "$Intl(16)", Blanks(6) + "-\uFFE5" + "1,234.50"},
      {"en_US", 123456789012345.67, "$Intl(16)", "$123,456,789,012,345.67"},  // wider than its field
      // money inside sentences
      {"en_US", 1234.567, "_$P(-2)", "$1,234.57"},
      {"de_DE", 0.5, "_$P(-2)", "0,50" + nbsp + "\u20AC"},
      {"de_DE", -0.5, "_$P(-2)", "-0,50" + nbsp + "\u20AC"},
      // regional numbers, grouped and not, either letter case
      {"en_US", 1234567.891, "#Intl(,###########.##)", Blanks(3) + "1,234,567.89"},
      {"fr_FR", 1234567.5, "#Intl(,###########.##)", Blanks(3) + "1" + nnbsp + "234" + nnbsp + "567,50"},
      {"sv_SE", 1234.5, "#Intl(,####.###)", "1" + nbsp + "234,500"},
      {"de_DE", 1234.5, "#INTL(###.##)", "1234,50"},
      {"en_US", 25, "#Intl(###.##)", " 25.00"},
      {"de_DE", 25, "#intl(###.##)", " 25,00"},
      {"en_US", -0.001, "#Intl(###.##)", "  0.00"},
      {"en_US", -7.255, "#Intl(###.##)", " -7.26"},
      {"en_US", 0.005, "#Intl(###.################)", "  0.0050000000000000"},
      {"en_US", 0.0049386221981665, "#Intl(,#.############)", " 0.004938622198"},
      {"en_US", 1e15, "#Intl(,#############.##)", "1,000,000,000,000,000.00"},
      {"en_US", 1234.5678, "#Intl(#####.###)", " 1234.568"},
      // plain pictures: full stop, fixed width
      {"de_DE", 7, "####", "   7"},
      {"de_DE", 12345, "####", "12345"},
      {"de_DE", 1.5, "###.###", "  1.500"},
      {"de_DE", 123.456789, "####.#####", " 123.45679"},
      // P pictures: full stop, no blanks, no grouping
      {"de_DE", 2.5, "P(0)", "3"},
      {"de_DE", 25.04, "P(-1)", "25.0"},
      {"fr_FR", 1234.5, "P(-2)", "1234.50"},
      {"en_US", 1234.5678, "P(-3)", "1234.568"},
      // date pictures
      {"en_US", static_cast<double>(DayNumber(2001, 5, 7)), "D(m1/d1/y2)", "05/07/2001"},
      {"en_US", static_cast<double>(DayNumber(2001, 5, 7)), "D(y2-m1-d1)", "2001-05-07"},
      {"de_DE", static_cast<double>(DayNumber(2001, 5, 7)), "D(d1.m1.y2)", "07.05.2001"},
      // damaged values and pictures give text, never a crash
      {"en_US", std::nan(""), "D(m1/d1/y2)", ""},
      {"en_US", 1e300, "D(m1/d1/y2)", ""},
      {"en_US", 5, "$Intl(-20)", "$5.00"},
      {"en_US", 5, "$Intl(99999999999)", Blanks(250) + "$5.00"},
  };
  for (const auto& c : cases) {
    const KvState S = test::StateFor(c.locale);
    EXPECT_EQ(FormatPicture(S, c.value, c.picture), c.expected) << c.locale << " " << c.value << " " << c.picture;
    // Tables written as files take the same text without its filling.
    EXPECT_EQ(FormatPictureTrimmed(S.intl, c.value, c.picture), TrimBlanks(c.expected)) << c.picture;
    // A picture read once appends the same texts after what is there.
    const NumberPicture picture(S.intl, c.picture);
    std::string padded = "|", trimmed = "|";
    picture.AppendPadded(padded, c.value);
    picture.AppendTrimmed(trimmed, c.value);
    EXPECT_EQ(padded, "|" + c.expected) << c.locale << " " << c.value << " " << c.picture;
    EXPECT_EQ(trimmed, "|" + TrimBlanks(c.expected)) << c.picture;
  }
}

TEST(PicturesTest, WidthsCountCharactersNotBytes) {
  const KvState S = test::StateFor("fr_FR");
  const std::string money = FormatPicture(S, 1234567.25, "$Intl(20)");
  EXPECT_EQ(CharCount(money), 20u);
  EXPECT_GT(money.size(), 20u);  // the euro sign and the narrow blanks are several bytes
  EXPECT_EQ(CharCount(FormatPicture(S, 1234567.25, "#Intl(,#############.##)")), 17u);
}

TEST(PicturesTest, TrimBlanksRemovesTheFieldPadding) {
  const KvState S = test::StateFor("en_US");
  EXPECT_EQ(TrimBlanks(FormatPicture(S, 282, "$Intl(16)")), "$282.00");
  EXPECT_EQ(TrimBlanks("   "), "");
  EXPECT_EQ(TrimBlanks(" a b "), "a b");
}

TEST(PicturesTest, StartUpWritesTheZeroBalanceInTheMoneyPicture) {
  EXPECT_EQ(test::StateFor("en_US").calc.FValStr, Blanks(15) + "$0.00");
  EXPECT_EQ(test::StateFor("de_DE").calc.FValStr, Blanks(14) + "0,00\u00A0\u20AC");
}

// In every region, what the program writes the user can type back unchanged.
class PictureRoundTripTest : public ::testing::TestWithParam<std::string> {};

TEST_P(PictureRoundTripTest, MoneyAndNumbersReadBackExactly) {
  const KvState S = test::StateFor(GetParam());
  const auto& I = S.intl;
  for (double v : {0.0, 0.01, 0.5, 7.25, 999.99, 1000.0, 1234.56, 1000000.0, 99999999.99, 123456789012.34}) {
    const std::string money = FormatPicture(S, v, "$Intl(20)");
    const EntryValue readMoney = MoneyEntry(money, I.IntDecSep, I.Int1000Sep, I.IntCurSym);
    EXPECT_TRUE(readMoney.valid()) << money;
    EXPECT_DOUBLE_EQ(readMoney.value, v) << money;
    const std::string grouped = FormatPicture(S, v, "#Intl(,###########.##)");
    const EntryValue readNumber = NumEntry(grouped, I.IntDecSep, I.Int1000Sep);
    EXPECT_TRUE(readNumber.valid()) << grouped;
    EXPECT_DOUBLE_EQ(readNumber.value, v) << grouped;
    const std::string pct = FmtPctBx(v, I.IntDecSep) + " %";
    const EntryValue readPct = PctEntry(pct, I.IntDecSep, I.Int1000Sep);
    EXPECT_TRUE(readPct.valid()) << pct;
    EXPECT_DOUBLE_EQ(readPct.value, v) << pct;
  }
}

INSTANTIATE_TEST_SUITE_P(AllRegions, PictureRoundTripTest, ::testing::ValuesIn(test::AllLocales()));

}  // namespace
}  // namespace kv

#include <gtest/gtest.h>

#include "calc/DateText.h"
#include "calc/FolderNames.h"
#include "core/DatePicture.h"
#include "core/Pictures.h"
#include "platform/Dates.h"
#include "tests/calc/CalcTestSupport.h"

namespace kv {
namespace {

TEST(DateStringInUSFmtTest, ReordersTypedDatesForEveryFieldOrder) {
  struct Case {
    const char* typed;
    const char* first;
    const char* expected;
  };
  const Case cases[] = {
      {"5/7/2001", "m", "5/7/2001"},
      {"5-7-2001", "m", "5/7/2001"},
      {"17.05.2001", "d", "05/17/2001"},
      {"7/5/2001", "d", "5/7/2001"},
      {"7.5.01", "d", "5/7/01"},
      {"17052001", "d", "17052001"},                // no separators: left as it is
      {"17\u00A005\u00A02001", "d", "05/17/2001"},  // a blank of two bytes is one separator
      {"2001-05-17", "y", "05/17/2001"},
      {"2001-5-7", "y", "5/7/2001"},
      {"01/5/7", "y", "5/7/01"},
      {"20010517", "y", "05/17/2001"},
      {"010517", "y", "05/17/01"},
      {"2001", "y", ""},
      {"2001-05", "y", ""},
      {"", "y", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DateStringInUSFmt(c.typed, c.first), c.expected) << c.typed;
}

// In every region a date the program shows reads back as the same day.
class RegionalDateTest : public ::testing::TestWithParam<std::string> {};

TEST_P(RegionalDateTest, ShownDatesReadBack) {
  const KvState S = test::StateFor(GetParam());
  for (long day : {DayNumber(2001, 5, 7), DayNumber(2000, 2, 29), DayNumber(1999, 12, 31), DayNumber(2030, 1, 13)}) {
    const std::string shown = FormatDatePicture(day, S.intl.IntDateFmt);
    EXPECT_EQ(ParseDateMDY(DateStringInUSFmt(shown, S.intl.FirstDateField)), day) << shown;
    // and a date written in this region's order reaches every other region's order
    for (const auto& other : test::AllLocales()) {
      const KvState T = test::StateFor(other);
      EXPECT_EQ(NewDateStringFormat(shown, S.intl.DateFmtStr, T.intl.DateFmtStr),
                FormatDatePicture(day, T.intl.IntDateFmt))
          << shown << " to " << other;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllRegions, RegionalDateTest, ::testing::ValuesIn(test::AllLocales()));

TEST(NewDateStringFormatTest, RewritesFromTheFileOrder) {
  EXPECT_EQ(NewDateStringFormat("17.05.2001", "dd.mm.yyyy", "mm/dd/yyyy"), "05/17/2001");
  EXPECT_EQ(NewDateStringFormat("2001-05-17", "yyyy-mm-dd", "dd.mm.yyyy"), "17.05.2001");
  EXPECT_EQ(NewDateStringFormat("05/17/2001", "mm/dd/yyyy", "yyyy-mm-dd"), "2001-05-17");
  EXPECT_EQ(NewDateStringFormat("05/17/2001", "", "yyyy-mm-dd"), "05/17/2001");  // unknown order: unchanged
  EXPECT_EQ(NewDateStringFormat("05/1", "mm/dd/yyyy", "dd.mm.yyyy"), "1.05.");   // short text: no crash
}

TEST(ModifyDateFormatInNotesTest, RewritesTheDateOfEveryFootnote) {
  KvState S;
  S.intl.FileDateFmtStr = "dd.mm.yyyy";
  S.intl.DateFmtStr = "mm/dd/yyyy";
  S.sched.Notes = {"",      "   1.  17.05.2001    Lumpsum paid 17.05.2001", "", "   2.  01.06.2001    Rate 7,5 %",
                   "short", "   3.  Spring 2001    roof repaired"};
  ModifyDateFormatInNotes(S);
  EXPECT_EQ(S.sched.Notes[1], "   1.  05/17/2001    Lumpsum paid 05/17/2001");
  EXPECT_EQ(S.sched.Notes[2], "");
  EXPECT_EQ(S.sched.Notes[3], "   2.  06/01/2001    Rate 7,5 %");
  EXPECT_EQ(S.sched.Notes[4], "short");
  // A footnote may carry any text in place of its date; such a line is not a date to rewrite.
  EXPECT_EQ(S.sched.Notes[5], "   3.  Spring 2001    roof repaired");
}

TEST(DetermineDateFmtStrOfFileDataTest, InfersTheStoredOrder) {
  KvState S;
  S.intl.DateFmtStr = "dd.mm.yyyy";
  S.sched.StartDateStr = "05/17/2001";
  EXPECT_EQ(DetermineDateFmtStrOfFileData(S), "dd.mm.yyyy");  // no dates stored: the current order

  S.sched.Date = {"", "2001-05-17"};
  S.sched.DateVal = {0, static_cast<double>(DayNumber(2001, 5, 17))};
  S.sched.StartDateStr = "2001-04-17";
  EXPECT_EQ(DetermineDateFmtStrOfFileData(S), "yyyy-mm-dd");

  S.sched.StartDateStr = "04/17/2001";
  S.sched.Date = {"", "05/17/2001", "06/17/2001"};
  S.sched.DateVal = {0, static_cast<double>(DayNumber(2001, 5, 17)), static_cast<double>(DayNumber(2001, 6, 17))};
  EXPECT_EQ(DetermineDateFmtStrOfFileData(S), "mm/dd/yyyy");

  S.sched.StartDateStr = "17.04.2001";
  S.sched.Date = {"", "17.05.2001", "17.06.2001"};
  EXPECT_EQ(DetermineDateFmtStrOfFileData(S), "dd.mm.yyyy");

  // A row whose day equals its month reads the same in either order and
  // decides nothing: payments on the 5th have such a row every May.
  auto day = [](int y, int m, int d) { return static_cast<double>(DayNumber(y, m, d)); };
  S.sched.StartDateStr = "04/05/2001";
  S.sched.Date = {"", "05/05/2001", "06/05/2001"};
  S.sched.DateVal = {0, day(2001, 5, 5), day(2001, 6, 5)};
  EXPECT_EQ(DetermineDateFmtStrOfFileData(S), "mm/dd/yyyy");
  S.sched.StartDateStr = "05.04.2001";
  S.sched.Date = {"", "05.05.2001", "05.06.2001"};
  EXPECT_EQ(DetermineDateFmtStrOfFileData(S), "dd.mm.yyyy");

  S.sched.StartDateStr = "17";  // damaged header text: fall back, never read past its end
  EXPECT_EQ(DetermineDateFmtStrOfFileData(S), S.intl.DateFmtStr);
}

TEST(StoredTextConversionTest, MoneyRatesAndNumbersTakeTheCurrentNotation) {
  const KvState us = test::StateFor("en_US");
  const KvState de = test::StateFor("de_DE");
  const KvState fr = test::StateFor("fr_FR");
  struct Case {
    const KvState* S;
    const char* stored;
    double amount;
  };
  const Case money[] = {
      {&us, "$1,234.56", 1234.56},
      {&us, "1.234,56 kr", 1234.56},
      {&us, "$99.00", 99},
      {&us, "   $250,000.00", 250000},
      {&de, "$1,234.56", 1234.56},
      {&de, "1\u202F234,56 \u20AC", 1234.56},
      {&fr, "\u20AC1.234.567,89", 1234567.89},
      {&us, "$-12.50", -12.5},
      {&us, "", 0},
      // negative amounts with the sign in front of the symbol or of the digits
      {&us, "   -$12.50", -12.5},
      {&de, "    -100.000,00\u00A0\u20AC", -100000},
      {&us, "-1\u202F234,56\u00A0\u20AC", -1234.56},
      {&fr, "-$1,234.56", -1234.56},
  };
  for (const auto& c : money)
    EXPECT_EQ(ChangeCurrencyToSelectedRegionalSettingsFormat(*c.S, c.stored),
              FormatPicture(*c.S, c.amount, "$Intl(20)"))
        << c.stored;

  EXPECT_EQ(ChangePctIntToSelectedRegionalSettingsFormat(de, "7.25 %"), "  7,25 %");
  EXPECT_EQ(ChangePctIntToSelectedRegionalSettingsFormat(us, " 7,5%"), "  7.5 %");
  EXPECT_EQ(ChangeNumToSelectedRegionalSettingsFormat(de, " 25.5 "), " 25,5");
  EXPECT_EQ(ChangeNumToSelectedRegionalSettingsFormat(us, "10,25"), " 10.25");
}

TEST(FolderNamesTest, CutsPathsAtEitherSeparator) {
  struct Case {
    const char* path;
    const char* file;
    const char* winDir;
    const char* root;
  };
  const Case cases[] = {
      {"C:\\WINDOWS\\SYSTEM", "SYSTEM", "C:\\WINDOWS\\", "C:\\"},
      {"C:\\KV\\loans\\smith.kvp", "smith.kvp", "C:\\KV\\", "C:\\"},
      {"C:\\KV\\", "", "C:\\KV\\", "C:\\"},
      {"/home/ann/loans/smith.kvp", "smith.kvp", "/home/", "/"},
      {"smith.kvp", "smith.kvp", "smith.kvp", "smith.kvp"},
      {"C:\\", "", "C:\\", "C:\\"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JustTheFileName(c.path), c.file) << c.path;
    EXPECT_EQ(GetWinDir(c.path), c.winDir) << c.path;
    EXPECT_EQ(GetRoot(c.path), c.root) << c.path;
  }
}

// Pictures of every field order and width, one far longer than any regional
// one, and years of fewer than four digits.
TEST(FormatDatePictureTest, WritesEveryFieldAsThePictureSays) {
  struct Case {
    int y, m, d;
    std::string picture, shown;
  };
  const std::vector<Case> cases{
      {2004, 1, 8, "D(m2/d2/y2)", "01/08/2004"},
      {2004, 1, 8, "d2.m2.y2", "08.01.2004"},
      {2026, 12, 31, "y2-m2-d2", "2026-12-31"},
      {2009, 3, 5, "m1/d1/y1", "03/05/09"},
      {9999, 12, 31, "D(d2 m2 y2)", "31 12 9999"},
      {5, 6, 7, "y2/m2/d2", "0005/06/07"},
      {2004, 2, 29, "Payment of d2 day m2 month in the year y2, or y1 for short",
       "Payment of 29 day 02 month in the year 2004, or 04 for short"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatDatePicture(DayNumber(c.y, c.m, c.d), c.picture), c.shown) << c.picture;
}

}  // namespace
}  // namespace kv

#include <gtest/gtest.h>

#include "calc/LoanFormulas.h"
#include "core/Rounding.h"
#include "platform/Dates.h"

namespace kv {
namespace {

TEST(RoundingTest, NearestTakesHalvesAwayFromZero) {
  struct Case {
    double x, expected;
  };
  const Case cases[] = {{2.5, 3},
                        {-2.5, -3},
                        {2.4999, 2},
                        {0.5, 1},
                        {-0.5, -1},
                        {0.49, 0},
                        {0, 0},
                        {7, 7},
                        {-7.6, -8},
                        {59955.05, 59955},
                        // large values are taken as they stand
                        {999990000000000.0, 999990000000000.0},
                        {4503599627370495.5, 4503599627370496.0}};
  for (const auto& c : cases) EXPECT_EQ(Nearest(c.x), c.expected) << c.x;
}

TEST(RoundingTest, WholeDropsTheFraction) {
  struct Case {
    double x, expected;
  };
  const Case cases[] = {{2.9, 2}, {-2.9, -2}, {5, 5}, {0.999, 0}, {-0.2, 0}, {1000000000000000.875, 1e15}};
  for (const auto& c : cases) EXPECT_EQ(Whole(c.x), c.expected) << c.x;
}

TEST(RoundingTest, CentsSurviveBinaryRepresentation) {
  // 100 * 2.675 is 267.49999999999997 and 100 * 0.29 is 28.999999999999996 in
  // binary; the cents the user wrote must come out.
  EXPECT_DOUBLE_EQ(0.01 * Nearest(100 * 2.675), 2.68);
  EXPECT_DOUBLE_EQ(0.01 * Nearest(100 * 1.005), 1.01);
  EXPECT_DOUBLE_EQ(0.01 * Whole(100 * 0.29), 0.29);
  EXPECT_DOUBLE_EQ(0.01 * Whole(100 * 4.35), 4.35);
  EXPECT_DOUBLE_EQ(0.01 * Whole(100 * 599.5505), 599.55);
  EXPECT_DOUBLE_EQ(0.01 * Nearest(100 * 599.5505), 599.55);
}

TEST(DateParserTest, ReadsMonthDayYearTexts) {
  struct Case {
    const char* text;
    long expected;
  };
  const Case cases[] = {
      {"5/7/2001", DayNumber(2001, 5, 7)},
      {"05/07/2001", DayNumber(2001, 5, 7)},
      {"12/31/1999", DayNumber(1999, 12, 31)},
      {"1/1/1900", 1},
      {"2/29/2000", DayNumber(2000, 2, 29)},
      {"12/31/9999", DayNumber(9999, 12, 31)},
      // two-digit years: 00-29 in this century, 30-99 in the last
      {"5/7/01", DayNumber(2001, 5, 7)},
      {"12/31/29", DayNumber(2029, 12, 31)},
      {"1/1/30", DayNumber(1930, 1, 1)},
      {"1/1/99", DayNumber(1999, 1, 1)},
      {"1/1/0", DayNumber(2000, 1, 1)},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseDateMDY(c.text), c.expected) << c.text;
}

TEST(DateParserTest, AnythingElseIsZero) {
  const char* bad[] = {"",           "/",          "5/7",       "5/7/2001/1", "13/1/2001", "0/1/2001",
                       "1/0/2001",   "4/31/2001",  "2/29/2001", "2/29/1900",  "2/29/2100", "12/31/1899",
                       "5/7/201",    "5/7/20011",  "a/7/2001",  "5/ 7/2001",  "5//7",      "05/17/",
                       "123/1/2001", "1/123/2001", "-1/7/2001", "5.7.2001"};
  for (const char* t : bad) EXPECT_EQ(ParseDateMDY(t), 0) << t;
}

TEST(DateInLeapYearTest, FollowsTheGregorianRule) {
  struct Case {
    int year;
    const char* expected;
  };
  const Case cases[] = {{2000, "Y"}, {2004, "Y"}, {2001, "N"}, {1900, "N"}, {2100, "N"}, {2400, "Y"}};
  for (const auto& c : cases) {
    EXPECT_EQ(DateInLeapYear(DayNumber(c.year, 1, 1)), c.expected) << c.year;
    EXPECT_EQ(DateInLeapYear(DayNumber(c.year, 12, 31)), c.expected) << c.year;
  }
}

}  // namespace
}  // namespace kv

#include <gtest/gtest.h>

#include "platform/Dates.h"

using namespace kv;

TEST(Dates, DayOneIsFirstOfJanuary1900) {
  EXPECT_EQ(DayNumber(1900, 1, 1), 1);
  EXPECT_EQ(DayNumber(1900, 3, 1), 60);     // 1900 is a common year
  EXPECT_EQ(DayNumber(2000, 1, 1), 36525);  // no 29 February 1900
}

TEST(Dates, SplitUndoesDayNumberAcrossCenturies) {
  for (long dn = DayNumber(1899, 12, 1); dn < DayNumber(2101, 3, 31); dn += 7) {
    int y, m, d;
    SplitDate(dn, y, m, d);
    ASSERT_EQ(DayNumber(y, m, d), dn);
    ASSERT_GE(d, 1);
    ASSERT_LE(d, DaysInMonth(y, m));
  }
}

TEST(Dates, GregorianLeapYears) {
  struct Case {
    int year;
    bool leap;
  } cases[] = {{1900, false}, {2000, true}, {2004, true}, {2023, false}, {2100, false}, {2400, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
    EXPECT_EQ(DaysInMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
  }
}

TEST(Dates, AddingMonthsAndYearsRunsOverMissingDays) {
  struct Case {
    int y, m, d, months;
    int ey, em, ed;
  } cases[] = {
      {2023, 1, 31, 1, 2023, 3, 3},    // no 31 February in a common year
      {2024, 1, 31, 1, 2024, 3, 2},    // leap year
      {2023, 12, 15, 1, 2024, 1, 15},  // across the year end
      {2024, 3, 31, -1, 2024, 3, 2},   // backwards into February
      {2023, 5, 10, 24, 2025, 5, 10},
  };
  for (const auto& c : cases) {
    long r = AddMonths(DayNumber(c.y, c.m, c.d), c.months);
    EXPECT_EQ(r, DayNumber(c.ey, c.em, c.ed)) << c.y << "-" << c.m << "-" << c.d << " + " << c.months;
  }
  EXPECT_EQ(AddYears(DayNumber(2024, 2, 29), 1), DayNumber(2025, 3, 1));
  EXPECT_EQ(AddYears(DayNumber(2026, 1, 1), 1), DayNumber(2027, 1, 1));
}

// Dates of years past 9999 are told apart from texts that are no date at all.
TEST(Dates, DatesAfterTheYear9999) {
  EXPECT_EQ(LatestDay(), DayNumber(9999, 12, 31));
  const std::pair<const char*, bool> cases[] = {
      {"01/31/10000", true},     {"02/29/10000", true},      {"02/29/10100", false},  {"2/29/10400", true},
      {"12/31/000010000", true}, {"1/1/123456789012", true}, {"12/31/9999", false},   {"13/01/10000", false},
      {"04/31/10000", false},    {"01/01/1x000", false},     {"01/01/-10000", false}, {"01-01-10000", false},
  };
  for (const auto& [text, after] : cases) EXPECT_EQ(IsDateAfterYear9999(text), after) << text;
}

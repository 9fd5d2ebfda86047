#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "calc/PaymentDates.h"
#include "core/DatePicture.h"
#include "platform/Dates.h"
#include "platform/ScriptedPlatform.h"
#include "tests/calc/CalcTestSupport.h"

namespace kv {
namespace {

long D(int y, int m, int d) { return DayNumber(y, m, d); }

// Steps `count` payment dates from `start` the way schedule generation does,
// carrying LDM and the February correction from one step to the next.
std::vector<long> Steps(KvState& S, PayFreq freq, long start, MonthEnd& ldm, int count) {
  std::vector<long> out;
  long date = start;
  for (int i = 0; i < count; ++i) out.push_back(date = NextDateCalc(S, freq, date, ldm));
  return out;
}

struct StepCase {
  const char* name;
  PayFreq freq;
  long start;
  double ldm;
  std::vector<long> expected;
  double ldmAfter;
};

TEST(NextDateCalcTest, PaymentPatterns) {
  const StepCase cases[] = {
      {"daily", PayFreq::Daily, D(2001, 2, 28), 0, {D(2001, 3, 1), D(2001, 3, 2)}, 0},
      {"weekly", PayFreq::Weekly, D(2001, 12, 28), 0, {D(2002, 1, 4), D(2002, 1, 11)}, 0},
      {"bi-weekly", PayFreq::BiWeekly, D(2001, 12, 28), 0, {D(2002, 1, 11), D(2002, 1, 25)}, 0},
      {"monthly from 31 Jan", PayFreq::Monthly, D(2001, 1, 31), 0, {D(2001, 2, 28), D(2001, 3, 31)}, 0},
      {"monthly from 31 Jan, leap year", PayFreq::Monthly, D(2004, 1, 31), 0, {D(2004, 2, 29), D(2004, 3, 31)}, 0},
      {"monthly from 31 Jan 2100", PayFreq::Monthly, D(2100, 1, 31), 0, {D(2100, 2, 28), D(2100, 3, 31)}, 0},
      {"monthly from 30 Apr, last day",
       PayFreq::Monthly,
       D(2001, 4, 30),
       4,
       {D(2001, 5, 31), D(2001, 6, 30), D(2001, 7, 31)},
       4},
      {"monthly from 30 Apr, same day", PayFreq::Monthly, D(2001, 4, 30), 0, {D(2001, 5, 30), D(2001, 6, 30)}, 0},
      {"monthly from 30 Jan", PayFreq::Monthly, D(2001, 1, 30), 0, {D(2001, 2, 28), D(2001, 3, 30)}, 0},
      {"semi-monthly from the 15th",
       PayFreq::SemiMonthly,
       D(2001, 1, 15),
       0,
       {D(2001, 1, 31), D(2001, 2, 15), D(2001, 2, 28), D(2001, 3, 15), D(2001, 3, 31)},
       4},
      {"semi-monthly from the 15th, leap year",
       PayFreq::SemiMonthly,
       D(2004, 1, 15),
       0,
       {D(2004, 1, 31), D(2004, 2, 15), D(2004, 2, 29), D(2004, 3, 15)},
       4},
      {"semi-monthly from the 14th",
       PayFreq::SemiMonthly,
       D(2001, 1, 14),
       0,
       {D(2001, 1, 29), D(2001, 2, 14), D(2001, 2, 28), D(2001, 3, 14), D(2001, 3, 29)},
       0},
      {"semi-monthly from the 14th, leap year",
       PayFreq::SemiMonthly,
       D(2004, 1, 14),
       0,
       {D(2004, 1, 29), D(2004, 2, 14), D(2004, 2, 29), D(2004, 3, 14)},
       0},
      {"semi-monthly from the 1st",
       PayFreq::SemiMonthly,
       D(2001, 1, 1),
       0,
       {D(2001, 1, 16), D(2001, 2, 1), D(2001, 2, 16)},
       0},
      {"semi-monthly from the 13th",
       PayFreq::SemiMonthly,
       D(2001, 1, 13),
       0,
       {D(2001, 1, 28), D(2001, 2, 13), D(2001, 2, 28)},
       0},
      {"semi-monthly from the 30th",
       PayFreq::SemiMonthly,
       D(2001, 4, 30),
       0,
       {D(2001, 5, 15), D(2001, 5, 31), D(2001, 6, 15)},
       4},
      {"bi-monthly from 30 Dec", PayFreq::BiMonthly, D(2000, 12, 30), 0, {D(2001, 2, 28), D(2001, 4, 30)}, 0},
      {"bi-monthly from 31 Dec, last day", PayFreq::BiMonthly, D(2000, 12, 31), 4, {D(2001, 2, 28), D(2001, 4, 30)}, 4},
      {"quarterly from 30 Nov", PayFreq::Quarterly, D(2000, 11, 30), 0, {D(2001, 2, 28), D(2001, 5, 30)}, 0},
      {"quarterly from 30 Nov, leap year", PayFreq::Quarterly, D(2003, 11, 30), 0, {D(2004, 2, 29), D(2004, 5, 30)}, 0},
      {"semi-annual from 31 Aug", PayFreq::SemiAnnual, D(2000, 8, 31), 0, {D(2001, 2, 28), D(2001, 8, 31)}, 0},
      {"annual", PayFreq::Annual, D(2001, 5, 7), 0, {D(2002, 5, 7), D(2003, 5, 7)}, 0},
      {"annual from 29 Feb", PayFreq::Annual, D(2000, 2, 29), 0, {D(2001, 3, 1)}, 0},
      {"annual, last day", PayFreq::Annual, D(2000, 2, 29), 4, {D(2001, 2, 28), D(2002, 2, 28)}, 4},
  };
  for (const auto& c : cases) {
    KvState S;
    MonthEnd ldm = CodeFromNumber<MonthEnd>(c.ldm);
    EXPECT_EQ(Steps(S, c.freq, c.start, ldm, static_cast<int>(c.expected.size())), c.expected) << c.name;
    EXPECT_EQ(ToCode(ldm), c.ldmAfter) << c.name;
  }
}

TEST(NextDateCalcTest, FebruaryCorrectionCarriesToTheNextStep) {
  KvState S;
  MonthEnd ldm = MonthEnd::SameDay;
  EXPECT_EQ(NextDateCalc(S, PayFreq::Monthly, D(2001, 1, 31), ldm), D(2001, 2, 28));
  EXPECT_EQ(S.settings.DateValCorrFactor, 3);
  EXPECT_EQ(NextDateCalc(S, PayFreq::Monthly, D(2001, 2, 28), ldm), D(2001, 3, 31));
  EXPECT_EQ(S.settings.DateValCorrFactor, 0);
  EXPECT_EQ(NextDateCalc(S, PayFreq::Monthly, D(2004, 1, 31), ldm), D(2004, 2, 29));
  EXPECT_EQ(S.settings.DateValCorrFactor, 2);
  EXPECT_EQ(NextDateCalc(S, PayFreq::SemiMonthly, D(2001, 2, 14), ldm), D(2001, 2, 28));
  EXPECT_EQ(S.settings.DateValCorrFactor, 1);
}

TEST(NextDateCalcTest, DamagedCorrectionStillMovesForward) {
  KvState S;
  S.settings.DateValCorrFactor = std::nan("");
  MonthEnd ldm = MonthEnd::SameDay;
  EXPECT_EQ(NextDateCalc(S, PayFreq::Monthly, D(2001, 2, 28), ldm), D(2001, 3, 28));
  S.settings.DateValCorrFactor = 1e300;
  EXPECT_EQ(NextDateCalc(S, PayFreq::SemiMonthly, D(2001, 1, 28), ldm), D(2001, 2, 13));
}

TEST(NextDateCalcTest, SemiMonthlyLastDayFromMidMonthJoinsTheMonthEnd) {
  // A start on the 31st: the first date is derived with the same-day rule, the month-end
  // rule then says last-day payments.
  KvState S;
  MonthEnd sameDay = MonthEnd::SameDay;
  const long first = NextDateCalc(S, PayFreq::SemiMonthly, D(2001, 1, 31), sameDay);
  EXPECT_EQ(first, D(2001, 2, 16));
  MonthEnd ldm = LastDayModeCalc(D(2001, 1, 31), PayFreq::SemiMonthly, nullptr);
  ASSERT_EQ(ldm, MonthEnd::LastDay);
  EXPECT_EQ(Steps(S, PayFreq::SemiMonthly, first, ldm, 4),
            (std::vector<long>{D(2001, 2, 28), D(2001, 3, 15), D(2001, 3, 31), D(2001, 4, 15)}));
  for (int day = 16; day <= 27; ++day) {
    MonthEnd l = MonthEnd::LastDay;
    EXPECT_EQ(NextDateCalc(S, PayFreq::SemiMonthly, D(2001, 4, day), l), D(2001, 4, 30)) << day;
  }
}

TEST(NextDateCalcTest, EveryStepMovesForward) {
  for (int code = 1; code <= kPayFreqCount; ++code)
    for (MonthEnd rule : {MonthEnd::SameDay, MonthEnd::LastDay})
      for (long start = D(2099, 1, 1); start <= D(2101, 1, 1); start += 3) {
        KvState S;
        const PayFreq freq = static_cast<PayFreq>(code);
        MonthEnd ldm = rule;
        long date = start;
        for (int i = 0; i < 30; ++i) {
          const long next = NextDateCalc(S, freq, date, ldm);
          ASSERT_GT(next, date) << "freq " << code << " LDM " << ToCode(rule) << " from " << start << " step " << i;
          if (freq >= PayFreq::Monthly && ldm == MonthEnd::LastDay) {
            int y, m, d;
            SplitDate(next, y, m, d);
            ASSERT_EQ(d, DaysInMonth(y, m)) << "last-day payment off the month end, freq " << code;
          }
          date = next;
        }
      }
}

TEST(LastDayModeCalcTest, DecidesOrAsks) {
  struct Case {
    long date;
    PayFreq freq;
    bool asks;
    MonthEnd result;
  };  // result when the user picks SameDay
  const Case cases[] = {
      {D(2001, 3, 31), PayFreq::Monthly, false, MonthEnd::LastDay},
      {D(2001, 6, 30), PayFreq::Monthly, true, MonthEnd::SameDay},
      {D(2001, 2, 28), PayFreq::Monthly, true, MonthEnd::SameDay},
      {D(2000, 2, 28), PayFreq::Monthly, false, MonthEnd::SameDay},
      {D(2100, 2, 28), PayFreq::Monthly, true, MonthEnd::SameDay},
      {D(2000, 2, 29), PayFreq::Monthly, true, MonthEnd::SameDay},
      {D(2000, 2, 29), PayFreq::SemiMonthly, false, MonthEnd::LastDay},
      {D(2001, 6, 30), PayFreq::SemiMonthly, true, MonthEnd::SameDay},
      {D(2001, 2, 28), PayFreq::SemiMonthly, true, MonthEnd::SameDay},
      {D(2001, 6, 30), PayFreq::Weekly, false, MonthEnd::SameDay},
      {D(2001, 3, 31), PayFreq::Weekly, false, MonthEnd::LastDay},
      {D(2001, 3, 30), PayFreq::Monthly, false, MonthEnd::SameDay},
      {D(2001, 5, 15), PayFreq::Annual, false, MonthEnd::SameDay},
      {D(2000, 2, 29), PayFreq::BiWeekly, false, MonthEnd::SameDay},
      {D(2001, 11, 30), PayFreq::Annual, true, MonthEnd::SameDay},
  };
  for (const auto& c : cases) {
    int asked = 0;
    const MonthEnd result = LastDayModeCalc(c.date, c.freq, [&asked] {
      ++asked;
      return MonthEnd::SameDay;
    });
    EXPECT_EQ(asked, c.asks ? 1 : 0) << c.date << " " << ToCode(c.freq);
    EXPECT_TRUE(result == c.result) << c.date << " " << ToCode(c.freq);
    if (c.asks) {
      EXPECT_TRUE(LastDayModeCalc(c.date, c.freq, [] { return MonthEnd::LastDay; }) == MonthEnd::LastDay);
    }
  }
}

TEST(NumOfDaysCalcTest, LeavesOut29February) {
  struct Case {
    long later, earlier, days;
  };
  const Case cases[] = {
      {D(2000, 3, 1), D(2000, 2, 1), 28},  {D(2001, 3, 1), D(2001, 2, 1), 28},  {D(2001, 1, 1), D(2000, 1, 1), 365},
      {D(2004, 3, 1), D(2003, 6, 1), 273}, {D(2000, 2, 29), D(2000, 2, 28), 0}, {D(2000, 3, 1), D(2000, 2, 29), 1},
      {D(2100, 3, 1), D(2100, 2, 1), 28},  {D(2001, 5, 7), D(2001, 4, 7), 30},
  };
  for (const auto& c : cases) EXPECT_EQ(NumOfDaysCalc(c.later, c.earlier), c.days) << c.later << " " << c.earlier;
}

TEST(NextPmtDateTest, FindsThePaymentAfterToday) {
  KvState S = test::StateFor("de_DE");
  S.sched.DateVal = {0, double(D(2001, 1, 1)), double(D(2001, 2, 1)), double(D(2001, 3, 1)), double(D(2001, 4, 1))};
  ScriptedPlatform P;
  struct Case {
    long today;
    const char* expected;
  };
  const Case cases[] = {{D(2001, 1, 15), "01.02.2001"},
                        {D(2001, 2, 1), "01.02.2001"},
                        {D(2001, 2, 2), "01.03.2001"},
                        {D(2001, 1, 1), ""},
                        {D(2000, 6, 1), ""},
                        {D(2001, 4, 1), ""}};
  for (const auto& c : cases) {
    P.today = c.today;
    EXPECT_EQ(NextPmtDate(S, P), c.expected) << c.today;
  }
  S.sched.DateVal = {0, double(D(2001, 1, 1))};
  P.today = D(2001, 1, 15);
  EXPECT_EQ(NextPmtDate(S, P), "");
}

}  // namespace
}  // namespace kv

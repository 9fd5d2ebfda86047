#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "calc/AmortSetup.h"
#include "calc/PaymentDates.h"
#include "core/DatePicture.h"
#include "core/ids/CalcControls.h"
#include "platform/Dates.h"
#include "platform/ScriptedPlatform.h"
#include "shell/Startup.h"
#include "tests/support/ShownOutcome.h"

using namespace kv;

namespace {

class SetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    P.today = DayNumber(2027, 2, 10);
    InitializeVariables(S);
    InternationalVariables(S, P);
    S.calc.PVal = 100000;
    S.calc.IntRate = 6;
    S.calc.NP = 300;
  }
  void Open(int method) {
    S.settings.MonthlyExactdayMode = static_cast<DayCount>(method);
    OpenSetup(S, F);
  }
  std::string D(int y, int m, int d) { return FormatDatePicture(DayNumber(y, m, d), S.intl.IntDateFmt); }
  bool Ok() {
    outcome = test::Show(P, SetupOk(S, F, [this] {
                           ++asked;
                           return answer;
                         }));
    return outcome.accepted();
  }

  ScriptedPlatform P;
  KvState S;
  SetupForm F;
  SetupOutcome outcome;  // of the last OK
  int asked = 0;
  MonthEnd answer = MonthEnd::LastDay;
};

TEST_F(SetupTest, ThreeSixtyDayMethodDerivesTheFirstPaymentAndOffersNoEndDate) {
  Open(0);
  EXPECT_FALSE(F.UntilShown());
  EXPECT_FALSE(F.FirstPaymentShown());
  F.text[120] = D(2027, 6, 1);
  StartDateChanged(S, F);
  EXPECT_EQ(F.Text(kFirstPmtDateBox), D(2027, 7, 1));
  ASSERT_TRUE(Ok());
  EXPECT_TRUE(outcome.messages.empty());
  EXPECT_FALSE(S.settings.ChangeInFreqOfPmt);
  EXPECT_EQ(S.setup.EndOfChartSeln, ScheduleEnd::EndOfMortgage);
  EXPECT_NEAR(S.calc.NumYears, 25, 1e-9);
  EXPECT_EQ(asked, 0);
}

TEST_F(SetupTest, ChecksComeInOrderWithTheirMessages) {
  struct Case {
    int method;
    std::string start, first, funds, until;
    bool leadIn;
    SetupControl endOption;
    std::string message;
    SetupControl focus;
    std::string term = "";
  } cases[] = {
      {1, "31.13.2027", "", "", "", false, kUntilEndOption, "The Start date  entry is not a valid date, please correct",
       kStartDateBox},
      {1, D(2027, 6, 1), D(2027, 5, 31), "", "", false, kUntilEndOption,
       "The First Payment Date must occur after the Start Date", kFirstPmtDateBox},
      {1, D(2027, 6, 1), D(2028, 6, 3), "", "", false, kUntilEndOption,
       "The First Payment Date must be within 366 days from the Start Date", kFirstPmtDateBox},
      {0, D(2027, 6, 1), "", D(2027, 6, 2), "", true, kUntilEndOption,
       "Date when funds are required is not a valid date. Please enter a date equal to or prior to the start date.",
       kFundsDateBox},
      {2, D(2027, 6, 1), "x", "", "", false, kUntilEndOption,
       "The entry for First Payment date is not a valid date, please correct", kFirstPmtDateBox},
      {2, D(2027, 6, 1), D(2027, 7, 1), "", "nope", false, kUntilDateOption,
       "The 'Until' date  entry is not a valid date, please correct", kUntilDateBox},
      // A term the reader refuses gives the reader's message, with the beep of the others.
      {1, D(2027, 6, 1), D(2027, 7, 1), "", "", false, kTermOption, "12x\r\nis not a valid entry", kTermBox, "12x"},
  };
  for (const auto& c : cases) {
    Open(c.method);
    F.text[120] = c.start;
    F.text[130] = c.first;
    F.text[50] = c.funds;
    F.text[150] = c.until;
    F.text[140] = c.term;
    F.leadIn = c.leadIn;
    F.endOption = c.endOption;
    P.messages.clear();
    EXPECT_FALSE(Ok()) << c.message;
    EXPECT_EQ(outcome.kind, OutcomeKind::BadInput) << c.message;
    EXPECT_EQ(outcome.focus, c.focus) << c.message;
    ASSERT_EQ(outcome.messages.size(), 1u) << c.message;
    EXPECT_TRUE(outcome.messages[0].beep) << c.message;
    ASSERT_EQ(P.messages.size(), 1u) << c.message;
    EXPECT_EQ(P.messages[0].text, c.message);
    EXPECT_EQ(P.messages[0].caption, "Error");
    EXPECT_EQ(F.focus, c.focus) << c.message;
  }
  EXPECT_EQ(P.beeps, 7);
}

// Years have four digits: a term whose payments would run past 31 December
// 9999 is refused, and OK changes nothing.
TEST_F(SetupTest, PaymentsAfterTheYear9999AreRefused) {
  struct Case {
    int method;
    std::string start, first;
    bool leadIn;
    SetupControl endOption;
    std::string term;
  } cases[] = {
      {0, D(9999, 12, 15), "", false, kUntilEndOption, ""},  // the first payment already
      {0, D(9999, 6, 1), "", true, kUntilEndOption, ""},     // and the lead-in leaves the amount alone
      {1, D(9999, 11, 30), D(9999, 12, 31), false, kTermOption, "0.5"},
      {2, D(9975, 1, 1), D(9975, 2, 1), false, kUntilEndOption, ""},  // 25 years from 9975
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Open(c.method);
    F.text[120] = c.start;
    StartDateChanged(S, F);
    if (c.method != 0) F.text[130] = c.first;
    if (c.leadIn) {
      LeadInToggled(S, F, true);
      F.text[50] = D(9999, 5, 1);
    }
    F.endOption = c.endOption;
    F.text[140] = c.term;
    const KvState before = S;
    P.messages.clear();
    EXPECT_FALSE(Ok());
    ASSERT_EQ(P.messages.size(), 1u);
    EXPECT_EQ(P.messages[0].text,
              "Payment dates after 12/31/9999 cannot be calculated. Please enter an earlier start date or a shorter "
              "term.");
    EXPECT_EQ(F.focus, kStartDateBox);
    EXPECT_TRUE(S.calc == before.calc);
    EXPECT_TRUE(S.setup == before.setup);
    EXPECT_TRUE(S.settings == before.settings);
  }
  // The last payments of the year 9999 pass.
  Open(2);
  F.text[120] = D(9999, 1, 1);
  F.text[130] = D(9999, 2, 1);
  F.endOption = kTermOption;
  F.text[140] = "0.9";
  EXPECT_TRUE(Ok());
}

TEST_F(SetupTest, FirstPaymentWithin366DaysPasses) {
  Open(1);
  F.text[120] = D(2027, 6, 1);
  F.text[130] = FormatDatePicture(DayNumber(2027, 6, 1) + 366, S.intl.IntDateFmt);
  EXPECT_TRUE(Ok());
  EXPECT_EQ(S.setup.FirstPmtDateVal, DayNumber(2027, 6, 1) + 366);
}

TEST_F(SetupTest, InterestOnlyLeadInRaisesTheMortgageAmount) {
  for (double K : {0.0, 2.0}) {
    S.settings.K = K;
    S.calc.PVal = 100000;
    Open(0);
    F.text[120] = D(2027, 6, 11);
    LeadInToggled(S, F, true);
    F.text[50] = D(2027, 6, 1);
    ASSERT_TRUE(Ok());
    const double factor = K == 0 ? 6.0 * 10 / 36500 : std::pow(1.03, 20.0 / 365) - 1;
    EXPECT_NEAR(S.calc.PVal, 100000 * (1 + factor), 1e-6) << K;
  }
}

TEST_F(SetupTest, MonthEndStartAsksAndTheFirstPaymentFollowsTheAnswer) {
  Open(0);
  F.text[120] = D(2027, 3, 31);
  StartDateChanged(S, F);
  ASSERT_TRUE(Ok());
  EXPECT_EQ(asked, 0);  // the 31st needs no question
  EXPECT_TRUE(S.settings.LDM == MonthEnd::LastDay);
  EXPECT_EQ(S.setup.FirstPmtDateVal, DayNumber(2027, 4, 30));

  for (MonthEnd a : {MonthEnd::LastDay, MonthEnd::SameDay}) {
    answer = a;
    asked = 0;
    Open(0);
    F.text[120] = D(2027, 6, 30);
    StartDateChanged(S, F);
    ASSERT_TRUE(Ok());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(S.settings.LDM == a);
    EXPECT_EQ(S.setup.FirstPmtDateVal, a == MonthEnd::LastDay ? DayNumber(2027, 7, 31) : DayNumber(2027, 7, 30));
  }
}

// A February correction left by an earlier date (the 360-day preview of a
// start on 31 January, or the previous schedule) must not move the dates of
// the schedule being set up.
TEST_F(SetupTest, NewScheduleStepsWithoutAnEarlierFebruaryCorrection) {
  Open(0);
  F.text[120] = D(2027, 1, 31);
  StartDateChanged(S, F);
  EXPECT_EQ(F.Text(kFirstPmtDateBox), D(2027, 2, 28));  // three days pulled back
  MethodChosen(S, F, DayCount::ExactActual);
  F.text[120] = D(2027, 2, 10);
  F.text[130] = D(2027, 2, 28);
  answer = MonthEnd::SameDay;
  ASSERT_TRUE(Ok());
  EXPECT_TRUE(S.settings.LDM == MonthEnd::SameDay);
  MonthEnd ldm = S.settings.LDM;
  const long second = NextDateCalc(S, PayFreq::Monthly, static_cast<long>(S.setup.FirstPmtDateVal), ldm);
  EXPECT_EQ(second, DayNumber(2027, 3, 28));
}

// Semi-monthly payments keep the pattern of the day they start from: the 15th
// pairs with the month's last day, the 14th with the 29th (28 February), and
// the 30th joins the 15th-and-last-day pattern. Under the 360-day method the
// first payment is stepped from the start date; the exact-day methods take
// the typed first payment.
TEST_F(SetupTest, SemiMonthlyDatesKeepThePatternOfTheFirstStep) {
  S.settings.FreqOfPmt = PayFreq::SemiMonthly;
  const DayCount d360 = DayCount::Days360, exact1 = DayCount::Exact365, exact2 = DayCount::ExactActual;
  struct Case {
    DayCount method;
    int day;              // the start (360-day) or first payment (exact-day)
    std::vector<int> md;  // month*100 + day of the payments that follow, in 2027
  } cases[] = {
      {d360, 15, {131, 215, 228, 315, 331}},   {exact1, 15, {115, 131, 215, 228, 315}},
      {exact2, 15, {115, 131, 215, 228, 315}}, {d360, 14, {129, 214, 228, 314, 329}},
      {exact1, 14, {114, 129, 214, 228, 314}}, {exact2, 14, {114, 129, 214, 228, 314}},
      {d360, 30, {215, 228, 315, 331, 415}},   {exact1, 30, {130, 215, 228, 315, 331}},
      {exact2, 30, {130, 215, 228, 315, 331}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << ToCode(c.method) << " day " << c.day);
    const bool exact = c.method != d360;
    Open(ToCode(DayCount::Days360));
    MethodChosen(S, F, c.method);
    S.settings.LDM = MonthEnd::SameDay;
    F.text[kStartDateBox] = D(2027, 1, exact ? 1 : c.day);
    StartDateChanged(S, F);
    if (exact) F.text[kFirstPmtDateBox] = D(2027, 1, c.day);
    ASSERT_TRUE(Ok());
    // The schedule steps every later date with the shared month-end rule.
    long date = static_cast<long>(S.setup.FirstPmtDateVal);
    for (std::size_t i = 0; i < c.md.size(); ++i) {
      EXPECT_EQ(date, DayNumber(2027, c.md[i] / 100, c.md[i] % 100)) << "payment " << i + 1;
      date = NextDateCalc(S, PayFreq::SemiMonthly, date, S.settings.LDM);
    }
  }
}

TEST_F(SetupTest, TermsAreKeptWithinTheirLimits) {
  struct Case {
    int freq;
    double in, out;
  } cases[] = {{5, 60, 50},     {1, 8, 5},       {3, 0.075, 0.075}, {3, 0.05, 0.07}, {1, 0.001, 0.01},
               {2, 0.01, 0.03}, {4, 0.05, 0.08}, {5, 0.1, 0.16},    {6, 0.2, 0.33},  {7, 0.3, 0.5},
               {8, 0.5, 1},     {9, 1, 2},       {5, 10, 10}};
  for (const auto& c : cases) {
    S.settings.FreqOfPmt = static_cast<PayFreq>(c.freq);
    S.calc.NumYears = c.in;
    EXPECT_EQ(ModifyNumYears(S), 0);
    EXPECT_DOUBLE_EQ(S.calc.NumYears, c.out) << c.freq << " " << c.in;
  }
  S.calc.NumYears = 0.000001;
  EXPECT_EQ(ModifyNumYears(S), 140);
  EXPECT_EQ(S.calc.NumYears, 0.000001);
}

TEST_F(SetupTest, EndDateGivesTheTermInYears) {
  Open(1);
  F.text[120] = D(2027, 6, 1);
  F.text[130] = D(2027, 7, 1);
  UntilChosen(S, F);
  EXPECT_EQ(F.Text(kUntilDateBox), D(2027, 12, 31));
  F.text[150] = FormatDatePicture(DayNumber(2027, 6, 1) + 3655, S.intl.IntDateFmt);
  ASSERT_TRUE(Ok());
  EXPECT_EQ(S.setup.EndOfChartSeln, ScheduleEnd::UntilDate);
  EXPECT_NEAR(S.calc.NumYears, 3655 / 365.25, 1e-9);
}

TEST_F(SetupTest, MethodChoiceIsRememberedPerFrequencyGroup) {
  Open(1);
  MethodChosen(S, F, DayCount::Days360);
  EXPECT_EQ(S.settings.MonthlyExactdayMode, DayCount::Days360);
  S.settings.FreqOfPmt = PayFreq::Weekly;
  S.settings.WeeklyExactDayMode = DayCount::ExactActual;
  OpenSetup(S, F);
  EXPECT_TRUE(F.method == DayCount::ExactActual);
  MethodChosen(S, F, DayCount::Days360);
  EXPECT_EQ(S.settings.WeeklyExactDayMode, DayCount::ExactActual);
  EXPECT_EQ(S.settings.ExactDayMode, DayCount::Days360);
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "calc/Calculator.h"
#include "core/CodeTables.h"
#include "core/Pictures.h"
#include "core/ids/CalcControls.h"
#include "platform/ScriptedPlatform.h"
#include "shell/Startup.h"
#include "tests/support/ShownOutcome.h"

using namespace kv;

namespace {

int ModeItem(CalcMode m) { return FindMode(ToCode(m))->menuItem; }

class CalculatorTest : public ::testing::Test {
 protected:
  void SetUp() override { Start("en_US"); }
  void Start(const std::string& locale) {
    P.UseLocale(locale);
    P.today = 46000;
    InitializeVariables(S);
    InternationalVariables(S, P);
    InitCalcForm(S, F);
  }
  void Enter(std::initializer_list<std::pair<int, std::string>> boxes) {
    for (const auto& [id, text] : boxes) F.text[id] = text;
  }
  void Calculate() { report = test::Show(P, CalculateMissingVariable(S, F)); }

  ScriptedPlatform P;
  KvState S;
  CalcForm F;
  CalcReport report;  // of the last calculation
  AskUser ask = test::Asker(P);
};

TEST_F(CalculatorTest, MonthlyPaymentUnderUsAndCanadianCompounding) {
  Enter({{kCalcAmountBox, "100000"},
         {kCalcRateBox, "6"},
         {kCalcBalanceBox, "0"},
         {kCalcYearsBox, "25"},
         {kCalcPeriodsBox, "0"}});
  Calculate();
  EXPECT_EQ(F.Text(kCalcResultLine), "$644.30");
  EXPECT_EQ(F.Text(kCalcAmountBox), "$100,000.00");
  EXPECT_EQ(F.Text(kCalcRateBox), "6 %");
  EXPECT_EQ(F.Text(kCalcResultLabel), "The Monthly payment is: ");
  EXPECT_EQ(F.Text(kCalcNoteLine),
            "The total of all Monthly payments is: $193,290.00.    Cumulative interest is: $93,290.00");
  EXPECT_TRUE(F.buttonsEnabled);
  EXPECT_TRUE(P.messages.empty());

  TypeOfMtgeProc(S, F, 601);
  EXPECT_EQ(S.calc.TOMStr, "semi annual compounding");
  EXPECT_EQ(F.emblemPicture, "cdnflag5.bmp");
  EXPECT_FALSE(F.buttonsEnabled);
  Calculate();
  EXPECT_EQ(F.Text(kCalcResultLine), "$639.81");
  EXPECT_EQ(S.settings.KForSavingOnExit, 2);
}

TEST_F(CalculatorTest, PaymentMovesIntoModeTwoAndGivesTheDurationBack) {
  Enter({{kCalcAmountBox, "100000"},
         {kCalcRateBox, "6"},
         {kCalcBalanceBox, "0"},
         {kCalcYearsBox, "25"},
         {kCalcPeriodsBox, "0"}});
  Calculate();
  CalcModeProc(S, F, 502, ask);
  EXPECT_EQ(S.settings.Mode, CalcMode::Period);
  EXPECT_EQ(F.Text(kCalcBalanceBox), "$644.30");
  EXPECT_EQ(F.Text(kCalcYearsBox), "$0.00");
  EXPECT_TRUE(F.yearsBoxWide);
  EXPECT_FALSE(F.periodsBoxVisible);
  EXPECT_EQ(F.Text(kCalcBalanceLabel), "Monthly Payment");
  Calculate();
  EXPECT_EQ(F.Text(kCalcResultLine), "25 years and 0 months");

  // Back to mode 1: the period returns to the years and months boxes.
  CalcModeProc(S, F, 501, ask);
  EXPECT_EQ(F.Text(kCalcYearsBox), "25");
  EXPECT_EQ(F.Text(kCalcPeriodsBox), "0");
  EXPECT_TRUE(F.periodsBoxVisible);
  EXPECT_FALSE(F.yearsBoxWide);
  EXPECT_EQ(F.Text(kCalcBalanceBox), "$0.00");
}

TEST_F(CalculatorTest, ModeTwoRefusesPaymentsThatCannotWork) {
  CalcModeProc(S, F, 502, ask);
  Enter({{kCalcAmountBox, "100000"}, {kCalcRateBox, "6"}, {kCalcBalanceBox, "0"}, {kCalcYearsBox, "0"}});
  Calculate();
  ASSERT_EQ(P.messages.size(), 1u);
  EXPECT_EQ(P.messages[0].text, "Please enter a payment of more then $0.00");
  EXPECT_EQ(P.messages[0].caption, "Please Note !");
  EXPECT_EQ(F.focus, kCalcBalanceBox);
  EXPECT_EQ(F.Text(kCalcResultLine), "");
  EXPECT_EQ(report.kind, OutcomeKind::BadInput);
  EXPECT_EQ(report.focus, kCalcBalanceBox);

  Enter({{kCalcBalanceBox, "400"}});
  Calculate();
  ASSERT_EQ(P.messages.size(), 2u);
  EXPECT_EQ(P.messages[1].text,
            "A minimum payment of more than $500.00 is required to pay the interest on this mortgage");

  // A target balance above the mortgage amount is never reached.
  Enter({{kCalcBalanceBox, "1000"}, {kCalcYearsBox, "200000"}});
  Calculate();
  ASSERT_EQ(P.messages.size(), 3u);
  EXPECT_EQ(P.messages[2].caption, "Please Note !");
  EXPECT_EQ(F.Text(kCalcResultLine), "");
  EXPECT_EQ(F.focus, kCalcYearsBox);
}

// Box 170 counts weeks or months, while a bi-weekly, semi-monthly or
// bi-monthly period is two weeks, half a month or two months: leaving mode 2
// must put back the weeks or months the period was computed from.
TEST_F(CalculatorTest, LeavingModeTwoPutsBackWeeksOrMonthsNotPeriods) {
  struct Case {
    int item;
    std::string years, rest;
  } cases[] = {{403, "7", "21"}, {404, "7", "9"}, {405, "7", "9"}, {406, "7", "10"}};
  for (const auto& c : cases) {
    Start("en_US");
    FreqOfPmtProc(S, F, c.item, ask);
    Enter({{kCalcAmountBox, "100000"},
           {kCalcRateBox, "6"},
           {kCalcBalanceBox, "0"},
           {kCalcYearsBox, c.years},
           {kCalcPeriodsBox, c.rest}});
    Calculate();
    const std::string years = F.Text(kCalcYearsBox), rest = F.Text(kCalcPeriodsBox), payment = F.Text(kCalcResultLine);
    CalcModeProc(S, F, 502, ask);
    Calculate();
    CalcModeProc(S, F, 501, ask);
    EXPECT_EQ(F.Text(kCalcYearsBox), years) << c.item;
    EXPECT_EQ(F.Text(kCalcPeriodsBox), rest) << c.item;
    Calculate();
    if (c.item != FindFrequency(PayFreq::BiWeekly).menuItem) {
      EXPECT_EQ(F.Text(kCalcResultLine), payment) << c.item;
    }
  }
}

TEST_F(CalculatorTest, InterestRateModeSolvesTheRateOrReportsTheMinimumPayment) {
  CalcModeProc(S, F, 505, ask);
  Enter({{kCalcAmountBox, "100000"},
         {kCalcRateBox, "599.55"},
         {kCalcBalanceBox, "0"},
         {kCalcYearsBox, "30"},
         {kCalcPeriodsBox, "0"}});
  Calculate();
  EXPECT_EQ(F.Text(kCalcResultLine), "6.000 %");
  EXPECT_EQ(F.Text(kCalcRateBox), "$599.55");
  EXPECT_TRUE(F.buttonsEnabled);
  EXPECT_NEAR(S.calc.EIF, 0.005, 1e-12);
  const std::string clip = CopyMtgeCalcText(S, F);
  EXPECT_NE(clip.find("Monthly Payment:   \t$599.55\r\n"), std::string::npos) << clip;
  EXPECT_NE(clip.find("Interest Rate:      \t6.000 %\r\n\r\n"), std::string::npos) << clip;

  Enter({{kCalcRateBox, "100"}});
  Calculate();
  ASSERT_EQ(P.messages.size(), 1u);
  EXPECT_EQ(P.messages[0].caption, "Payments too low and/or duration to short");
  EXPECT_EQ(F.Text(kCalcResultLine), " %");
  EXPECT_FALSE(F.buttonsEnabled);

  // Nothing borrowed: no rate, said so, and no 0 % shown.
  Enter({{kCalcAmountBox, "0"}, {kCalcRateBox, "100"}});
  Calculate();
  ASSERT_EQ(P.messages.size(), 2u);
  EXPECT_EQ(P.messages[1].text, "Cannot calculate Interest Rate with values entered");
  EXPECT_EQ(F.Text(kCalcResultLine), " %");
  EXPECT_FALSE(F.buttonsEnabled);

  // Beyond 1000 % a year.
  Enter({{kCalcAmountBox, "100000"}, {kCalcRateBox, "90000"}});
  Calculate();
  EXPECT_EQ(P.messages.size(), 2u);
  EXPECT_EQ(F.Text(kCalcResultLine), "> 1000 %");
  EXPECT_FALSE(F.buttonsEnabled);

  // A balloon of half the amount: the payments total less than the amount,
  // and the rate is still there to be found.
  Enter({{kCalcRateBox, "500"}, {kCalcBalanceBox, "50000"}, {kCalcYearsBox, "10"}});
  Calculate();
  EXPECT_EQ(P.messages.size(), 2u);
  EXPECT_EQ(F.Text(kCalcResultLine), "1.320 %");
  EXPECT_TRUE(F.buttonsEnabled);
}

// Whichever box or result line shows the amount and the payment, the
// calculator keeps them as shown for the windows that show its figures.
TEST_F(CalculatorTest, KeepsTheAmountAndPaymentAsShownInEveryMode) {
  const struct {
    CalcMode mode;
    std::vector<std::pair<int, std::string>> boxes;
    int amountAt, paymentAt;
  } cases[] = {
      {CalcMode::Payment, {{130, "100000"}, {140, "6"}, {150, "0"}, {160, "25"}}, 130, 290},
      {CalcMode::Period, {{130, "100000"}, {140, "6"}, {150, "644.30"}, {160, "0"}}, 130, 150},
      {CalcMode::Balance, {{130, "100000"}, {140, "6"}, {150, "644.30"}, {160, "20"}}, 130, 150},
      {CalcMode::Amount, {{130, "644.30"}, {140, "6"}, {150, "0"}, {160, "25"}}, 290, 130},
      {CalcMode::Rate, {{130, "100000"}, {140, "644.30"}, {150, "0"}, {160, "25"}}, 130, 140},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToCode(c.mode));
    for (const char* locale : {"en_US", "de_DE"}) {
      Start(locale);
      CalcModeProc(S, F, ModeItem(c.mode), ask);
      for (const auto& [id, text] : c.boxes) {
        std::string t = text;
        if (std::string(locale) == "de_DE" && t.find('.') != std::string::npos) t.replace(t.find('.'), 1, ",");
        F.text[id] = t;
      }
      Calculate();
      EXPECT_TRUE(F.buttonsEnabled) << locale;
      EXPECT_EQ(S.calc.PValStr, F.Text(c.amountAt)) << locale;
      EXPECT_EQ(S.calc.PmtStr, F.Text(c.paymentAt)) << locale;
      EXPECT_NE(S.calc.PmtStr.find(std::string(locale) == "de_DE" ? "644,30" : "644.30"), std::string::npos);
    }
  }
}

TEST_F(CalculatorTest, TooLargeAPaymentInModeThreeNamesTheSufficientOne) {
  CalcModeProc(S, F, ModeItem(CalcMode::Balance), ask);
  Enter({{kCalcAmountBox, "100000"},
         {kCalcRateBox, "6"},
         {kCalcBalanceBox, "5000"},
         {kCalcYearsBox, "25"},
         {kCalcPeriodsBox, "0"}});
  Calculate();
  ASSERT_EQ(P.messages.size(), 1u);
  EXPECT_EQ(P.messages[0].text,
            "A Monthly payment of $644.30 is sufficient to reduce the remaining balance to about 0 during the "
            "amortization period you have selected.");
  EXPECT_EQ(P.messages[0].caption, "Please note !");
  EXPECT_EQ(F.focus, kCalcBalanceBox);
  EXPECT_EQ(S.calc.FVal, 0);
  // The balance is shown: the message is a notice.
  EXPECT_TRUE(report.accepted());
  EXPECT_EQ(report.focus, kCalcBalanceBox);
  EXPECT_EQ(F.Text(kCalcResultLine).front(), '-');  // the balance as computed, before it is taken as 0
  EXPECT_FALSE(F.amountFromBalanceEnabled);
}

// The solve alone: the quantity of each mode from the other figures (monthly,
// compounding at the payment frequency) and the messages it chooses.
TEST(SolveMissingVariableTest, ComputesEachModeAndChoosesItsMessages) {
  using M = CalcMessage;
  using R = RateResult;
  enum Line { kShown, kCleared, kKept };  // what becomes of the result line
  struct Case {
    const char* what;
    CalcMode mode;
    double rate, pval, pmt, fval, np;
    double result, tolerance;
    std::vector<M> messages;
    int focus;
    Line line;
    R rate_result;  // of the rate search, in CalcMode::Rate
  };
  // clang-format off
  const Case cases[] = {
      {"payment", CalcMode::Payment, 6, 100000, 0, 0, 300, 644.30, 1e-9, {}, kCalcNoControl, kShown, R::Found},
      {"payment beyond the largest amount", CalcMode::Payment, 1000, 9e11, 0, 0, 1, 0, 0, {M::ResultTooLarge},
       kCalcNoControl, kKept, R::Found},
      {"period", CalcMode::Period, 6, 100000, 644.30, 0, 0, 300, 0.01, {}, kCalcNoControl, kShown, R::Found},
      {"period without payment", CalcMode::Period, 6, 100000, 0, 0, 0, 0, 0, {M::PaymentNeeded}, kCalcBalanceBox,
       kCleared, R::Found},
      {"period, payment under the interest", CalcMode::Period, 6, 100000, 400, 0, 0, 0, 0, {M::MinimumPayment},
       kCalcBalanceBox, kCleared, R::Found},
      {"period, balance never reached", CalcMode::Period, 6, 100000, 1000, 200000, 0, 0, 0, {M::BalanceNeverReached},
       kCalcYearsBox, kCleared, R::Found},
      {"period, nothing to say", CalcMode::Period, 0, 100000, -5, 0, 0, 0, 0, {}, kCalcNoControl, kKept, R::Found},
      {"balance", CalcMode::Balance, 6, 100000, 644.30, 0, 300, 0.97, 0.01, {}, kCalcNoControl, kShown, R::Found},
      {"balance, payment under the interest", CalcMode::Balance, 6, 100000, 400, 0, 120, 116387.93, 0.01,
       {M::MinimumPayment}, kCalcBalanceBox, kShown, R::Found},
      // Overshooting payments repay the loan before the limits are looked at.
      {"balance overshot beyond the largest amount", CalcMode::Balance, 25, 100000, 100000, 0, 600, 0, 0,
       {M::PaymentSuffices}, kCalcBalanceBox, kShown, R::Found},
      {"balance overshot past what a double holds", CalcMode::Balance, 1000, 100000, 1e6, 0, 1200, 0, 0,
       {M::PaymentSuffices}, kCalcBalanceBox, kShown, R::Found},
      {"balance grown beyond the largest amount", CalcMode::Balance, 100, 100000, 0, 0, 600, 0, 0,
       {M::ResultTooLarge}, kCalcNoControl, kKept, R::Found},
      {"amount", CalcMode::Amount, 6, 0, 644.30, 0, 300, 100000, 0.5, {}, kCalcNoControl, kShown, R::Found},
      {"rate", CalcMode::Rate, 0, 100000, 599.55, 0, 360, 6, 1e-9, {}, kCalcNoControl, kShown, R::Found},
      {"rate, payments too low", CalcMode::Rate, 0, 100000, 100, 0, 360, 0, 0, {M::RatePaymentsTooLow},
       kCalcNoControl, kShown, R::PaymentsTooLow},
      {"rate, nothing borrowed", CalcMode::Rate, 0, 0, 100, 0, 12, 0, 0, {M::RateNotFound}, kCalcNoControl, kShown,
       R::NoRate},
  };
  // clang-format on
  for (const auto& c : cases) {
    CalcInputs in;
    in.mode = c.mode;
    in.freq = PayFreq::Monthly;
    in.K = compounding::kAtPayment;
    in.IntRate = c.rate;
    in.PVal = c.pval;
    in.Pmt = c.pmt;
    in.FVal = c.fval;
    in.NP = c.np;
    const CalcOutcome out = SolveMissingVariable(in);
    if (c.line == kShown) {
      EXPECT_NEAR(out.result, c.result, c.tolerance) << c.what;
    }
    EXPECT_EQ(out.messages, c.messages) << c.what;
    EXPECT_EQ(out.focus, c.focus) << c.what;
    EXPECT_EQ(out.hasResult, c.line == kShown) << c.what;
    EXPECT_EQ(out.clearsResult, c.line == kCleared) << c.what;
    EXPECT_EQ(out.tooLarge, c.messages == std::vector<M>{M::ResultTooLarge}) << c.what;
    if (c.mode == CalcMode::Rate) {
      EXPECT_EQ(out.rateSearch.result, c.rate_result) << c.what;
    }
  }
}

// A payment as large as the loan, monthly at 25 % for 50 years: the window
// shows 0 and names the payment that suffices.
TEST_F(CalculatorTest, OvershootBeyondTheLimitsShowsZero) {
  CalcModeProc(S, F, ModeItem(CalcMode::Balance), ask);
  Enter({{kCalcAmountBox, "100000"},
         {kCalcRateBox, "25"},
         {kCalcBalanceBox, "100000"},
         {kCalcYearsBox, "50"},
         {kCalcPeriodsBox, "0"}});
  Calculate();
  ASSERT_EQ(P.messages.size(), 1u);
  EXPECT_EQ(P.messages[0].text,
            "A Monthly payment of $2,083.34 is sufficient to reduce the remaining balance to about 0 during the "
            "amortization period you have selected.");
  EXPECT_EQ(S.calc.FVal, 0);
  EXPECT_EQ(F.Text(kCalcResultLine), "$0.00");
  EXPECT_TRUE(F.buttonsEnabled);
}

TEST(SolveMissingVariableTest, CarriesTheFiguresTheMessagesQuote) {
  CalcInputs in;
  in.mode = CalcMode::Balance;
  in.IntRate = 6;
  in.PVal = 100000;
  in.Pmt = 5000;
  in.NP = 300;
  const CalcOutcome big = SolveMissingVariable(in);
  EXPECT_EQ(big.messages, std::vector<CalcMessage>{CalcMessage::PaymentSuffices});
  EXPECT_NEAR(big.sufficientPmt, 644.30, 0.005);
  EXPECT_EQ(big.values.FVal, 0);  // taken as repaid
  EXPECT_LT(big.result, 0);       // while the result shows the balance computed

  in.mode = CalcMode::Period;
  in.Pmt = 400;
  EXPECT_NEAR(SolveMissingVariable(in).values.MinPmt, 500, 1e-9);

  in.mode = CalcMode::Rate;
  in.Pmt = 100;
  in.NP = 360;
  EXPECT_NEAR(SolveMissingVariable(in).rateSearch.MinPmt, 282.8217, 1e-4);
}

TEST_F(CalculatorTest, PeriodsBeyondAYearCarryIntoYears) {
  FreqOfPmtProc(S, F, 401, ask);
  EXPECT_EQ(F.Text(kCalcPeriodsUnitLabel), "Days");
  Enter({{kCalcAmountBox, "1000"},
         {kCalcRateBox, "5"},
         {kCalcBalanceBox, "0"},
         {kCalcYearsBox, "1"},
         {kCalcPeriodsBox, "400"}});
  Calculate();
  EXPECT_EQ(F.Text(kCalcYearsBox), "2");
  EXPECT_EQ(F.Text(kCalcPeriodsBox), "35");
  EXPECT_EQ(S.calc.NP, 765);

  FreqOfPmtProc(S, F, 402, ask);
  Enter({{kCalcYearsBox, "0"}, {kCalcPeriodsBox, "52"}});
  Calculate();
  EXPECT_EQ(F.Text(kCalcYearsBox), "1");
  EXPECT_EQ(F.Text(kCalcPeriodsBox), "0");
  EXPECT_EQ(S.calc.NP, 52);

  // Seven years bi-weekly round to 366 weeks: seven years and half a fortnight,
  // which goes up to one whole fortnight.
  FreqOfPmtProc(S, F, 403, ask);
  Enter({{kCalcYearsBox, "7"}, {kCalcPeriodsBox, "0"}});
  Calculate();
  EXPECT_EQ(F.Text(kCalcYearsBox), "7");
  EXPECT_EQ(F.Text(kCalcPeriodsBox), "2");
  EXPECT_EQ(S.calc.NP, 183);
}

TEST_F(CalculatorTest, RemainingPeriodsBoxFollowsFrequencyButNotInModeTwo) {
  FreqOfPmtProc(S, F, 407, ask);
  EXPECT_FALSE(F.periodsBoxVisible);
  EXPECT_EQ(F.Text(kCalcPeriodsUnitLabel), "");
  EXPECT_EQ(S.settings.FreqStr, "Quarterly");
  EXPECT_EQ(S.calc.TOMStr, "Quarterly compounding");
  CalcModeProc(S, F, 502, ask);
  FreqOfPmtProc(S, F, 405, ask);
  EXPECT_FALSE(F.periodsBoxVisible);
  CalcModeProc(S, F, 503, ask);
  EXPECT_TRUE(F.periodsBoxVisible);
}

TEST_F(CalculatorTest, ClearAllPerMode) {
  Enter({{kCalcAmountBox, "1"},
         {kCalcRateBox, "2"},
         {kCalcBalanceBox, "3"},
         {kCalcYearsBox, "4"},
         {kCalcPeriodsBox, "5"},
         {kCalcResultLine, "x"}});
  ClearAll(S, F);
  EXPECT_EQ(F.Text(kCalcBalanceBox), "$0.00");
  EXPECT_EQ(F.Text(kCalcAmountBox), " ");
  EXPECT_EQ(F.Text(kCalcPeriodsBox), "0");
  EXPECT_EQ(F.Text(kCalcResultLine), "");
  EXPECT_EQ(F.focus, kCalcAmountBox);
  CalcModeProc(S, F, 502, ask);
  ClearAll(S, F);
  EXPECT_EQ(F.Text(kCalcBalanceBox), " ");
}

TEST_F(CalculatorTest, RemainingBalanceBecomesTheNextMortgageAmount) {
  CalcModeProc(S, F, 503, ask);
  Enter({{kCalcAmountBox, "100000"},
         {kCalcRateBox, "6"},
         {kCalcBalanceBox, "644.30"},
         {kCalcYearsBox, "5"},
         {kCalcPeriodsBox, "0"}});
  Calculate();
  EXPECT_TRUE(F.amountFromBalanceEnabled);
  const std::string balance = F.Text(kCalcResultLine);
  EXPECT_EQ(balance, "$89,932.18");
  MtgeAmtEqualsRemBal(F);
  EXPECT_EQ(F.Text(kCalcAmountBox), balance);
  EXPECT_EQ(F.Text(kCalcResultLine), "");
  EXPECT_FALSE(F.amountFromBalanceEnabled);

  // Payments that overshoot by more than one payment: the balance is set to 0.
  Enter({{kCalcAmountBox, "100000"}, {kCalcBalanceBox, "3000"}, {kCalcYearsBox, "25"}});
  Calculate();
  ASSERT_FALSE(P.messages.empty());
  EXPECT_EQ(P.messages.back().caption, "Please note !");
  EXPECT_EQ(P.messages.back().text.rfind("A Monthly payment of $644.30", 0), 0u) << P.messages.back().text;
  EXPECT_FALSE(F.amountFromBalanceEnabled);
}

TEST_F(CalculatorTest, DefaultSelectionsAskFirst) {
  FreqOfPmtProc(S, F, 404, ask);
  P.answers = {kAnswerYes};
  FreqOfPmtProc(S, F, 410, ask);
  EXPECT_EQ(P.messages.back().text,
            "The mortgage calculator is presently set up to deal with semi-monthly payments. \r\nDo you want this to "
            "be the default Frequency Of Payment on start up? ");
  EXPECT_EQ(P.messages.back().icon, 64);
  EXPECT_EQ(S.settings.FreqOfPmtOnExit, PayFreq::SemiMonthly);
  CalcModeProc(S, F, 504, ask);
  P.answers = {kAnswerNo};
  CalcModeProc(S, F, 510, ask);
  EXPECT_EQ(P.messages.back().caption, "Mortgage Calculator Default Mode");
  EXPECT_EQ(S.settings.CalcModeOnExit, CalcMode::Payment);
}

TEST_F(CalculatorTest, EntriesInGermanAndJapaneseNotation) {
  Start("de_DE");
  Enter({{kCalcAmountBox, "100.000,00"},
         {kCalcRateBox, "6,0"},
         {kCalcBalanceBox, "0"},
         {kCalcYearsBox, "25"},
         {kCalcPeriodsBox, "0"}});
  Calculate();
  EXPECT_NE(F.Text(kCalcResultLine).find("644,30"), std::string::npos) << F.Text(kCalcResultLine);
  EXPECT_NE(F.Text(kCalcAmountBox).find("100.000,00"), std::string::npos) << F.Text(kCalcAmountBox);
  EXPECT_TRUE(P.messages.empty());

  Start("ja_JP");
  Enter({{kCalcAmountBox, "100,000"},
         {kCalcRateBox, "6"},
         {kCalcBalanceBox, "0"},
         {kCalcYearsBox, "25"},
         {kCalcPeriodsBox, "0"}});
  Calculate();
  EXPECT_NE(F.Text(kCalcResultLine).find("644.30"), std::string::npos) << F.Text(kCalcResultLine);
}

TEST_F(CalculatorTest, InvalidEntryIsReportedAndLeftAsTyped) {
  Enter({{kCalcAmountBox, "12x"},
         {kCalcRateBox, "6"},
         {kCalcBalanceBox, "0"},
         {kCalcYearsBox, "25"},
         {kCalcPeriodsBox, "0"}});
  Calculate();
  ASSERT_EQ(P.messages.size(), 1u);
  EXPECT_EQ(P.messages[0].text, "12x\r\nis not a valid entry");
  EXPECT_EQ(F.Text(kCalcAmountBox), "12x");
  // The calculation goes on with the invalid-entry value; the outcome says an entry was bad.
  EXPECT_EQ(report.kind, OutcomeKind::BadInput);
  EXPECT_NE(TrimBlanks(F.Text(kCalcResultLine)), "");
}

// Figures beyond what the calculator handles are refused with a message and
// leave no result; every result shown is a finite amount.
TEST_F(CalculatorTest, FiguresBeyondTheLimitsAreRefused) {
  const std::string rate =
      "Interest rates of more than 1000 % cannot be calculated. Please enter a rate of at most 1000 %.";
  const std::string amount =
      "Amounts of more than $999,999,999,999.99 cannot be calculated. Please enter a smaller amount.";
  const std::string period =
      "Amortization periods of more than 100 years cannot be calculated. Please enter a shorter period.";
  const std::string result = "The result is larger than the calculator can show. Please check the values entered.";
  struct Case {
    int modeItem;         // 501 to 505
    int compoundingItem;  // 0: at the payment frequency
    std::vector<std::pair<int, std::string>> boxes;
    std::string message;  // "" when the calculation goes through
    int focus;
  } cases[] = {
      {501, 0, {{130, "100000"}, {140, "1000000"}, {150, "0"}, {160, "25"}}, rate, 140},
      {501, 0, {{130, "100000"}, {140, "1000"}, {150, "0"}, {160, "25"}}, "", 0},
      {501, 0, {{130, "1000000000000"}, {140, "6"}, {150, "0"}, {160, "25"}}, amount, 130},
      {501, 0, {{130, "100000"}, {140, "6"}, {150, "0"}, {160, "100"}, {170, "1"}}, period, 160},
      {502, 0, {{130, "100000"}, {140, "6"}, {150, "600"}, {160, "1000000000000"}}, amount, 160},
      {503, 0, {{130, "100000"}, {140, "6"}, {150, "1000000000000"}, {160, "25"}}, amount, 150},
      {504, 0, {{130, "1000000000000"}, {140, "6"}, {150, "0"}, {160, "25"}}, amount, 130},
      {505, 0, {{130, "100000"}, {140, "1000000000000"}, {150, "0"}, {160, "25"}}, amount, 140},
      // a century of daily compounding at 1000 %: the balance overflows, the
      // amount that such payments repay does not
      {503, 603, {{130, "100000"}, {140, "1000"}, {150, "0"}, {160, "100"}}, result, 0},
      {504, 603, {{130, "1"}, {140, "1000"}, {150, "1"}, {160, "100"}}, "", 0},
      // a result beyond the largest amount
      {504, 0, {{130, "999999999999"}, {140, "0.0001"}, {150, "0"}, {160, "100"}}, result, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.modeItem << " " << c.boxes[1].second << " " << c.message);
    Start("en_US");
    P.messages.clear();
    CalcModeProc(S, F, c.modeItem, ask);
    if (c.compoundingItem) TypeOfMtgeProc(S, F, c.compoundingItem);
    Enter({{170, "0"}});
    for (const auto& [id, text] : c.boxes) F.text[id] = text;
    Calculate();
    if (c.message.empty()) {
      EXPECT_TRUE(P.messages.empty());
      EXPECT_NE(F.Text(kCalcResultLine), "");
      EXPECT_TRUE(report.accepted());
      continue;
    }
    EXPECT_EQ(report.kind, OutcomeKind::BadInput);
    EXPECT_EQ(report.focus, c.focus);
    ASSERT_EQ(P.messages.size(), 1u);
    EXPECT_EQ(P.messages[0].text, c.message);
    EXPECT_EQ(P.messages[0].caption, "Error");
    EXPECT_EQ(F.Text(kCalcResultLine), "");
    EXPECT_EQ(F.focus, c.focus);
    EXPECT_FALSE(F.buttonsEnabled);
  }
}

TEST_F(CalculatorTest, CopyTextListsTheCalculation) {
  S.display.CustText = "Name:  Ann";
  InitCalcForm(S, F);
  Enter({{kCalcAmountBox, "100000"},
         {kCalcRateBox, "6"},
         {kCalcBalanceBox, "0"},
         {kCalcYearsBox, "25"},
         {kCalcPeriodsBox, "0"}});
  Calculate();
  EXPECT_EQ(CopyMtgeCalcText(S, F),
            "Name:  Ann\r\n\r\n"
            "Mortgage Amount:    \t$100,000.00\r\n"
            "Annual Interest:    \t6 %\r\n"
            "Remaining Balance:   \t$0.00\r\n"
            "Amortization Period:\t25 Years  and 0 Months\r\n\r\n"
            "Monthly Payment:   \t$644.30\r\n\r\n");
}

TEST(CalculatorChoicesTest, ASchedulesFileCannotChangeWhatTheCalculatorGetsBack) {
  KvState S;
  S.settings.K = compounding::kSemiAnnual;
  S.settings.FreqOfPmt = PayFreq::BiWeekly;
  S.settings.FreqStr = "Bi-Weekly";
  S.settings.SelectCalculatorChoices();
  // An opened data file brings its own frequency and compounding.
  S.settings.K = compounding::kDaily;
  S.settings.FreqOfPmt = PayFreq::Annual;
  S.settings.FreqStr = "Annual";
  S.settings.RestoreCalculatorChoices();
  EXPECT_EQ(S.settings.K, compounding::kSemiAnnual);
  EXPECT_TRUE(S.settings.FreqOfPmt == PayFreq::BiWeekly);
  EXPECT_EQ(S.settings.FreqStr, "Bi-Weekly");
}

}  // namespace

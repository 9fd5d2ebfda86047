#include <functional>

#include "schedule/SheetLayout.h"
#include "tests/schedule/ScheduleFixture.h"

namespace kv::test {
namespace {

class EditsTest : public ScheduleTest {
 protected:
  static std::string LastOf(const Outcome<>& o) { return o.messages.empty() ? "" : o.messages.back().text; }

  // Monthly, 10 years, payments on the 1st from 1 Feb 2004.
  void BuildMonthly(double method) {
    Loan l;
    l.years = 10;
    l.method = method;
    l.first = DayNumber(2004, 2, 1);
    Build(l);
  }
};

TEST_F(EditsTest, ExactDayLumpsumBetweenPaymentsGetsItsOwnRow) {
  BuildMonthly(2);
  const double before3 = Bal(3);
  Keep(LumpsumPaymentProc(session, 0, {"1000", DateText(2004, 4, 16), false, "Extra"}));
  EXPECT_EQ(S.sched.FillMode, PendingCalc::RowsChanged);
  UpdateIfAccepted();
  ASSERT_EQ(Rows(), 121);
  EXPECT_EQ(DateAt(4), DayNumber(2004, 4, 16));
  EXPECT_EQ(Pay(4), 1000);
  EXPECT_EQ(S.sched.Days[4], 15);
  EXPECT_EQ(S.sched.Days[5], 15);  // 16 Apr to 1 May
  EXPECT_NEAR(Int(4), before3 * DaysRate(6, 15, 5, 0, 366), 1e-9);
  EXPECT_EQ(S.sched.Pmt_Num[5], 5);
  EXPECT_EQ(S.sched.Notes.back(), "   1.  04/16/2004    Extra");
  EXPECT_TRUE(S.sched.ShowFootnotes);
}

TEST_F(EditsTest, ExactDayLumpsumOnAPaymentDateCanJoinThatRow) {
  BuildMonthly(1);
  const double pay4 = Pay(4);
  Keep(LumpsumPaymentProc(session, 0, {"-50", S.sched.Date[4], true, ""}));
  EXPECT_EQ(S.sched.FillMode, PendingCalc::OnePayment);
  const double bal4 = Bal(4);
  UpdateIfAccepted();
  EXPECT_EQ(Rows(), 120);
  EXPECT_EQ(Pay(4), pay4 - 50);  // a charge raises the balance
  EXPECT_NEAR(Bal(4), bal4 + 50, 1e-9);
}

TEST_F(EditsTest, ThreeSixtyDayLumpsumMovesToTheNextPaymentDateWithACredit) {
  BuildMonthly(0);
  const long due = DateAt(4);  // 1 May 2004
  Keep(LumpsumPaymentProc(session, 0, {"1000", DateText(2004, 4, 21), false, ""}));
  const double credit = 1000 * DaysRate(6, 10, 5, 0, 366);
  ASSERT_EQ(S.sched.FillMode, PendingCalc::RowsChanged);
  EXPECT_EQ(LastMessage().caption, "For your information");
  EXPECT_NEAR(credit, 1.6366, 1e-4);
  EXPECT_EQ(LastText(),
            "The entered date is not a regular payment date. You will be credited with $1.64"
            " for 10 days of interest. This increases the lumpsum payment on 05/01/2004, your "
            "next regular payment date to: $1,001.64\r\n\r\nFor mortgages with irregular "
            "payment/lumpsum payment dates, it is recommended to select an Exact day factor method "
            "to calculate your mortgages.");
  UpdateIfAccepted();
  EXPECT_EQ(DateAt(4), due);
  EXPECT_NEAR(Pay(4), 1000 + credit, 1e-9);
}

TEST_F(EditsTest, ThreeSixtyDayRowsOnlyOnRegularDates) {
  BuildMonthly(0);
  Keep(LumpsumPaymentProc(session, 1, {"", DateText(2004, 4, 21), false, ""}));
  EXPECT_FALSE(accepted);
  EXPECT_EQ(LastMessage().caption, "Please Note");
  EXPECT_TRUE(LastMessage().beep);
  EXPECT_EQ(LastText(),
            "You selected the 360 day method for calculating your mortgage. This method will allow you to add "
            "rows on regular payment days only.");
  EXPECT_EQ(Rows(), 120);
  Keep(LumpsumPaymentProc(session, 1, {"", S.sched.Date[6], false, ""}));
  UpdateIfAccepted();
  EXPECT_EQ(Rows(), 121);
  EXPECT_EQ(Pay(6), 0);
  EXPECT_EQ(Int(7), 0);  // the regular row of the same date
}

// Every refusal of the edit window and dialogs: the message the user sees,
// the entry the focus goes back to, and a schedule left as it was.
TEST_F(EditsTest, RefusalsTellWhyAndWhereAndLeaveTheScheduleAlone) {
  enum Edit { Lumpsum, AddRow, Series, RateChange };
  using F = EditField;
  using K = OutcomeKind;
  struct Case {
    Edit edit;
    const char* amount;  // the lumpsum, the new payment or the rate
    std::string date;    // or the payment number
    double llr;
    const char* caption;
    std::string text;
    MsgIcon icon;
    F focus;
    K kind;
  };
  BuildMonthly(2);
  const std::string may5 = DateText(2004, 5, 5), early = DateText(2003, 5, 5), late = DateText(2020, 5, 5);
  const std::string afterStart = "must occur after the mortgage start date, please correct";
  const std::string lumpsumAfterStart = "Invalid date entry. The date entry for lumpsum payments " + afterStart;
  const std::string lastDate =
      "Invalid date entry. The date entry for lumpsum payments must occur on or before the last payment date, "
      "please correct";
  const std::string notADate = "The date entry is not a valid date, please correct";
  const std::string rowNumber =
      "The number entered for start payment number cannot be less than 1 and not more than  120 for the selected "
      "mortgage term.";
  const std::string rateLimit =
      "Interest rates of more than 1000 % cannot be calculated. Please enter a rate of at most 1000 %.";
  const Case cases[] = {
      {Lumpsum, "", may5, 0, "Oooops", "You forgot to enter a lumpsum payment", kIconInformation, F::AmountOrRate,
       K::BadInput},
      {Lumpsum, "12.3.4", may5, 0, "Error", "12.3.4\r\nis not a valid entry", kIconNone, F::AmountOrRate, K::BadInput},
      {Lumpsum, "100", "13/45/2004", 0, "Error", notADate, kIconNone, F::DateOrRow, K::BadInput},
      {Lumpsum, "100", may5, 6, "Locked Row", "Rows 1 to 6 (07/01/2004) are locked and cannot be edited.",
       kIconInformation, F::DateOrRow, K::Refused},
      {Lumpsum, "100", early, 0, "Error", lumpsumAfterStart, kIconNone, F::DateOrRow, K::Refused},
      {Lumpsum, "100", late, 0, "Error", lastDate, kIconNone, F::DateOrRow, K::Refused},
      {AddRow, "", early, 0, "Error", lumpsumAfterStart, kIconNone, F::DateOrRow, K::Refused},
      {Series, "12.3.4", "5", 0, "Error", "12.3.4\r\nis not a valid entry", kIconNone, F::AmountOrRate, K::BadInput},
      {Series, "900", "five", 0, "Error", "five\r\nis not a valid entry", kIconNone, F::DateOrRow, K::BadInput},
      {Series, "900", "3", 5, "Locked Row", "Rows 1 to 5 are locked and cannot be edited.", kIconInformation,
       F::DateOrRow, K::Refused},
      {Series, "900", "0", 0, "Payment number", rowNumber, kIconNone, F::DateOrRow, K::Refused},
      {Series, "900", "121", 0, "Payment number", rowNumber, kIconNone, F::DateOrRow, K::Refused},
      {RateChange, " ", may5, 0, "Oooops", "You forgot to enter an interest rate", kIconInformation, F::AmountOrRate,
       K::BadInput},
      {RateChange, "1500", may5, 0, "Error", rateLimit, kIconNone, F::AmountOrRate, K::Refused},
      {RateChange, "7", may5, 6, "Locked Row", "Rows 1 to 6 ('07/01/2004') are locked and cannot be edited.",
       kIconInformation, F::DateOrRow, K::Refused},
      {RateChange, "7", early, 0, "Error", "Invalid date entry. The date entry for interest changes " + afterStart,
       kIconNone, F::DateOrRow, K::Refused},
      {RateChange, "7", late, 0, "Error", lastDate, kIconNone, F::DateOrRow, K::Refused},
  };
  const ScheduleRows before = S.sched.Rows();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    S.sched.LLR = c.llr;
    S.sched.FillMode = PendingCalc::None;
    EditOutcome out;
    switch (c.edit) {
      case Lumpsum: out = LumpsumPaymentProc(session, 0, {c.amount, c.date, false, "note"}); break;
      case AddRow: out = LumpsumPaymentProc(session, 1, {"", c.date, false, "note"}); break;
      case Series: out = SeriesOfPaymentsProc(session, {c.amount, c.date, "note"}); break;
      case RateChange: out = NewPctIntProc(session, {c.amount, c.date, false, "note"}); break;
    }
    EXPECT_EQ(out.kind, c.kind);
    EXPECT_EQ(out.focus, c.focus);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0].caption, c.caption);
    EXPECT_EQ(out.messages[0].text, c.text);
    EXPECT_EQ(out.messages[0].icon, c.icon);
    EXPECT_EQ(out.messages[0].buttons, kButtonsOk);
    // A forgotten entry is pointed out with a beep first.
    EXPECT_EQ(out.messages[0].beep, std::string(c.caption) == "Oooops");
    EXPECT_EQ(S.sched.FillMode, PendingCalc::None);
    EXPECT_TRUE(S.sched.Rows() == before);
    EXPECT_EQ(S.sched.Notes, (Texts{"", ""}));
  }
  // A missing amount and a bad date are both reported by one press; the
  // focus goes to the first.
  S.sched.LLR = 0;
  const EditOutcome both = LumpsumPaymentProc(session, 0, {"", "nonsense", false, ""});
  ASSERT_EQ(both.messages.size(), 2u);
  EXPECT_EQ(both.messages[1].text, notADate);
  EXPECT_EQ(both.focus, F::AmountOrRate);
  EXPECT_EQ(both.kind, K::BadInput);
}

// The amount rule of the edit boxes, which a typed Payment cell follows too.
TEST_F(EditsTest, AmountEntryRule) {
  BuildMonthly(2);
  const std::string limit =
      "Amounts of more than $999,999,999,999.99 cannot be calculated. Please enter a smaller amount.";
  const struct {
    const char* typed;
    OutcomeKind kind;
    double amount;
    std::string message;
  } cases[] = {
      {" -50 ", OutcomeKind::Accepted, -50, ""},
      {"$1,234.50", OutcomeKind::Accepted, 1234.5, ""},
      {"", OutcomeKind::Accepted, 0, ""},
      {"-", OutcomeKind::BadInput, 0, "-\r\nis not a valid entry"},
      {"--5", OutcomeKind::BadInput, 0, "-5\r\nis not a valid entry"},
      {"5-", OutcomeKind::BadInput, 0, "5-\r\nis not a valid entry"},
      {"-1000000000000", OutcomeKind::Refused, 0, limit},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    double amount = 0;
    const Outcome<> read = ReadAmountEntry(S, c.typed, amount);
    EXPECT_EQ(read.kind, c.kind);
    EXPECT_EQ(amount, c.amount);
    EXPECT_EQ(LastOf(read), c.message);
    // The same text typed into a Payment cell.
    const double before = Pay(5);
    const Outcome<> typed = SheetCellTyped(session, 5, SheetColumn::Payment, c.typed);
    EXPECT_EQ(typed.kind, c.kind);
    EXPECT_EQ(LastOf(typed), c.message);
    EXPECT_EQ(Pay(5), read.accepted() ? c.amount : before);
  }
}

TEST_F(EditsTest, SeriesOfPaymentsFromARow) {
  for (double method : {0.0, 2.0}) {
    SCOPED_TRACE(method);
    BuildMonthly(method);
    Keep(SeriesOfPaymentsProc(session, {"1,500.00", "12", "raise"}));
    ASSERT_EQ(S.sched.FillMode, PendingCalc::PaymentSeries);
    UpdateIfAccepted();
    EXPECT_NEAR(Pay(11), S.calc.Pmt, 1e-9);
    EXPECT_EQ(Pay(12), 1500);
    EXPECT_EQ(Bal(Rows()), 0.0);  // paid off early, the rest capped to nothing
  }
  const struct {
    const char* row;
    double llr;
    const char* text;
  } refusals[] = {
      {"0", 0,
       "The number entered for start payment number cannot be less than 1 and not more than  120 for the "
       "selected mortgage term."},
      {"121", 0,
       "The number entered for start payment number cannot be less than 1 and not more than  120 for "
       "the selected mortgage term."},
      {"3", 5, "Rows 1 to 5 are locked and cannot be edited."},
  };
  BuildMonthly(1);
  for (const auto& r : refusals) {
    S.sched.LLR = r.llr;
    Keep(SeriesOfPaymentsProc(session, {"900", r.row, ""}));
    EXPECT_FALSE(accepted);
    EXPECT_EQ(LastText(), r.text);
  }
}

TEST_F(EditsTest, RateChangeOnAPaymentDateStartsWithTheNextRow) {
  BuildMonthly(0);
  Keep(NewPctIntProc(session, {"7.5", S.sched.Date[6], false, ""}));
  ASSERT_EQ(S.sched.FillMode, PendingCalc::Rate);
  UpdateIfAccepted();
  EXPECT_EQ(S.sched.Pct_Int[6], 6);
  EXPECT_EQ(S.sched.Pct_Int[7], 7.5);
  EXPECT_NEAR(Factor(7), 0.075 / 12, 1e-15);
  EXPECT_EQ(S.sched.AnnualRateStr, "Variable");
  EXPECT_TRUE(S.sched.IntChanged);

  const EditOutcome between = Keep(NewPctIntProc(session, {"8", DateText(2004, 9, 15), false, ""}));
  EXPECT_FALSE(accepted);
  EXPECT_EQ(LastMessage().caption, "Invalid Date Entry");
  EXPECT_EQ(between.focus, EditField::DateOrRow);
}

TEST_F(EditsTest, ExactDayRateChangeBetweenPaymentsKeepsTheTerm) {
  BuildMonthly(2);
  const long rows = Rows();
  Keep(NewPctIntProc(session, {"8", DateText(2004, 7, 15), true, "new rate"}));
  ASSERT_EQ(S.sched.FillMode, PendingCalc::RateAndPayment);
  const double newPmt = S.sched.NewPmt;
  UpdateIfAccepted();
  ASSERT_EQ(Rows(), rows + 1);
  EXPECT_EQ(DateAt(7), DayNumber(2004, 7, 15));
  EXPECT_EQ(Pay(7), 0);
  EXPECT_EQ(S.sched.Pct_Int[7], 6);
  EXPECT_EQ(S.sched.Pct_Int[8], 8);
  EXPECT_EQ(Pay(8), newPmt);
  EXPECT_EQ(newPmt, std::floor(newPmt * 100 + 1e-7) / 100);
  // The new payment keeps the end: the last row leaves less than a payment.
  EXPECT_LT(std::fabs(Bal(Rows())), newPmt);
  EXPECT_GT(newPmt, S.calc.Pmt);
}

// A row put into a period after a rate change bears the rate of that period:
// a marker row changes no figure, and a lumpsum on its own row costs what the
// same lumpsum added to the payment of that date costs.
TEST_F(EditsTest, RowsAddedAfterARateChangeBearTheNewRate) {
  struct Case {
    double method;
    int changeM, changeD;  // rate change to 9 % in 2004
    int rowM, rowD;        // the added row
  };
  const Case cases[] = {{0, 7, 1, 8, 1}, {2, 7, 15, 7, 25}, {1, 7, 1, 7, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    BuildMonthly(c.method);
    Keep(NewPctIntProc(session, {"9", DateText(2004, c.changeM, c.changeD), false, ""}));
    UpdateIfAccepted();
    const double cumInt = S.sched.Cum_Int[static_cast<std::size_t>(Rows())];
    const double balance = Bal(Rows());
    const long rows = Rows();
    Keep(LumpsumPaymentProc(session, 1, {"", DateText(2004, c.rowM, c.rowD), false, ""}));
    UpdateIfAccepted();
    ASSERT_EQ(Rows(), rows + 1);
    EXPECT_NEAR(S.sched.Cum_Int[static_cast<std::size_t>(Rows())], cumInt, 1e-6);
    EXPECT_NEAR(Bal(Rows()), balance, 1e-6);
  }
  // 360-day method: a lumpsum on its own row and the same lumpsum added to the payment.
  double total[2];
  for (bool existing : {false, true}) {
    BuildMonthly(0);
    Keep(NewPctIntProc(session, {"9", S.sched.Date[6], false, ""}));
    UpdateIfAccepted();
    told.clear();
    Keep(LumpsumPaymentProc(session, 0, {"1000", DateText(2004, 7, 21), existing, ""}));
    UpdateIfAccepted();
    // The credit for the 11 days before 1 August is at the rate of that period.
    const double credit = 1000 * DaysRate(9, 11, 5, 0, 366);
    EXPECT_NEAR(Pay(7), existing ? S.calc.Pmt + 1000 + credit : 1000 + credit, 1e-9);
    total[existing] = S.sched.Cum_Int[static_cast<std::size_t>(Rows())];
  }
  EXPECT_NEAR(total[0], total[1], 1e-6);

  // The payment that keeps the end starts from the balance at the change
  // date, grown at the rate of the period the date lies in.
  BuildMonthly(2);
  Keep(NewPctIntProc(session, {"9", S.sched.Date[6], false, ""}));
  UpdateIfAccepted();
  const long end = CalcEndOfMtgeIndex(S);
  const double owed = Bal(6) * (1 + DaysRate(9, 14, 5, 0, 365));
  const double i = PeriodRate(8, 5, 0), v = std::pow(1 + i, -(end - 6));
  const double keep = (i * Bal(end) * v - i * owed) / (v - 1);
  EXPECT_NEAR(NewPmtCalc(S, DayNumber(2004, 7, 15), 8), std::floor(100 * keep) / 100, 1e-9);
}

TEST_F(EditsTest, ExactDayRateChangeBeforeTheFirstPayment) {
  BuildMonthly(1);
  Keep(NewPctIntProc(session, {"5", DateText(2004, 1, 20), false, ""}));
  UpdateIfAccepted();
  EXPECT_EQ(DateAt(1), DayNumber(2004, 1, 20));
  EXPECT_EQ(S.sched.Pct_Int[1], 6);
  EXPECT_EQ(S.sched.Pct_Int[2], 5);
  EXPECT_EQ(S.sched.Pct_Int[Rows()], 5);
}

// Before the first payment every payment of the schedule is still to come:
// the new payment spreads the balance over all of them, and the mortgage
// still ends on its last payment date.
TEST_F(EditsTest, PaymentKeepingTheEndFromBeforeTheFirstPayment) {
  struct Case {
    int day;    // of January 2004; 1 is the start date
    int grown;  // days of interest before the change
  };
  for (const Case& c : {Case{15, 14}, Case{1, 0}}) {
    SCOPED_TRACE(c.day);
    BuildMonthly(2);
    const long end = CalcEndOfMtgeIndex(S);
    const long lastDate = DateAt(end);
    const double owed = 100000 * (1 + DaysRate(6, c.grown, 5, 0, 365));
    const double i = PeriodRate(6, 5, 0), v = std::pow(1 + i, -end);
    const double keep = (i * Bal(end) * v - i * owed) / (v - 1);
    Keep(NewPctIntProc(session, {"6", DateText(2004, 1, c.day), true, ""}));
    EXPECT_NEAR(S.sched.NewPmt, std::floor(100 * keep) / 100, 1e-9);
    UpdateIfAccepted();
    EXPECT_EQ(DateAt(CalcEndOfMtgeIndex(S)), lastDate);
  }
}

TEST_F(EditsTest, ExactDayExtraRowSplitsThePeriod) {
  BuildMonthly(1);
  const double balance3 = Bal(3);
  Keep(LumpsumPaymentProc(session, 1, {"", DateText(2004, 4, 11), false, "visit"}));
  ASSERT_EQ(S.sched.FillMode, PendingCalc::RowsChanged);
  UpdateIfAccepted();
  EXPECT_EQ(Pay(4), 0);
  EXPECT_EQ(S.sched.Days[4], 10);
  EXPECT_EQ(S.sched.Days[5], 20);
  // Two exact-day periods compound to the interest of the whole month.
  EXPECT_NEAR(Bal(4), balance3 * (1 + DaysRate(6, 10, 5, 0, 365)), 1e-9);
  // The extra row goes again: zero payment, one rate on both sides.
  EXPECT_TRUE(Keep(DeleteSelectedRows(session, 4, 4)).accepted());
  EXPECT_EQ(Rows(), 120);
  EXPECT_EQ(S.sched.Days[4], 30);
}

TEST_F(EditsTest, NewPaymentForAnUnchangedRateKeepsThePayment) {
  Loan l;  // 25 years, US compounding: 644.30 leaves 0.97
  Build(l);
  const double p = NewPmtCalc(S, DateAt(12), 6);
  EXPECT_LE(p, 644.30 + 1e-9);
  EXPECT_GE(p, 644.29 - 1e-9);
  EXPECT_EQ(CalcEndOfMtgeIndex(S), 300);
  EXPECT_EQ(NewPmtCalc(S, DateAt(300) + 1, 6), 0);
  EXPECT_EQ(NewPmtCalc(S, DayNumber(2003, 12, 31), 6), 0);
}

TEST_F(EditsTest, DeletionRules) {
  BuildMonthly(2);
  EXPECT_FALSE(Keep(DeleteSelectedRows(session, 1, Rows())).accepted());
  EXPECT_EQ(LastMessage().caption, "Reminder");
  EXPECT_EQ(LastText(), "You cannot delete all rows. Please leave at least one row not selected.");
  EXPECT_EQ(LastMessage().icon, kIconStop);

  S.sched.Payment[5] = 0.05;
  EXPECT_FALSE(Keep(DeleteSelectedRows(session, 5, 5)).accepted());
  EXPECT_EQ(LastText(), "You can only delete rows if the payment in all your selected rows is zero.");

  S.sched.Payment[5] = 0.04;
  S.sched.Pct_Int[6] = 7;
  told.clear();
  EXPECT_FALSE(Keep(DeleteSelectedRows(session, 4, 5)).accepted());
  ASSERT_EQ(told.size(), 2u);  // payment of row 4 and the rate step after row 5
  EXPECT_EQ(told[1].text,
            "You cannot delete row 5, because the total interest for the remaining balance on 07/01/2004 and "
            "subsequent payment dates is based on two different interest rates, 6.000 and 7.000 %. It is also "
            "important not to delete row 5 to show the remaining balance for 06/01/2004 , the day prior to a "
            "change in interest rate.");
  EXPECT_EQ(Rows(), 120);

  S.sched.Pct_Int[6] = 6;
  const long d6 = DateAt(6);
  EXPECT_TRUE(Keep(DeleteSelectedRows(session, 5, 5)).accepted());
  EXPECT_EQ(Rows(), 119);
  EXPECT_EQ(DateAt(5), d6);
  EXPECT_EQ(S.sched.Pmt_Num[119], 119);
}

TEST_F(EditsTest, CellEditsRespectLocks) {
  BuildMonthly(0);
  S.sched.LLR = 4;
  S.sched.Payment[3] = 1;
  EXPECT_FALSE(Keep(SheetCellChanged(session, 3, SheetColumn::Payment)).accepted());
  EXPECT_EQ(LastText(), "Rows 1 to 4 are locked and cannot be edited.");
  EXPECT_EQ(LastMessage().caption, "Locked Row");
  EXPECT_NEAR(Pay(3), S.calc.Pmt, 1e-9);

  S.sched.Pct_Int[5] = 7;
  EXPECT_TRUE(Keep(SheetCellChanged(session, 5, SheetColumn::Pct_Int)).accepted());
  EXPECT_TRUE(S.sched.IntChanged);
  EXPECT_EQ(S.sched.AnnualRateStr, "Variable");
  EXPECT_EQ(S.sched.Pct_Int[6], 6);
  EXPECT_NEAR(Factor(5), 0.07 / 12, 1e-15);

  S.sched.Date[6] = "06/15/2004";
  EXPECT_FALSE(Keep(SheetCellChanged(session, 6, SheetColumn::Date)).accepted());
  EXPECT_EQ(LastMessage().caption, "Use 'Exact Day' mode for editing dates");

  S.sched.Payment[9] = std::nan("");  // no number: the old payment stays
  Keep(SheetCellChanged(session, 9, SheetColumn::Payment));
  EXPECT_NEAR(Pay(9), S.calc.Pmt, 1e-9);

  S.sched.Balance[8] = 5;  // typed into a computed column: recalculated away
  EXPECT_TRUE(Keep(SheetCellChanged(session, 8, SheetColumn::Balance)).accepted());
  EXPECT_GT(Bal(8), 1000);
}

// Rates above 1000 % and amounts of a trillion or more never enter the
// schedule, whichever way they are typed.
TEST_F(EditsTest, FiguresBeyondTheLimitsAreRefused) {
  Build(Loan{});
  const std::string rateText =
      "Interest rates of more than 1000 % cannot be calculated. Please enter a rate of at most 1000 %.";
  const std::string amountText =
      "Amounts of more than $999,999,999,999.99 cannot be calculated. Please enter a smaller amount.";
  const std::string resultText = "The result is larger than the calculator can show. Please check the values entered.";
  const Numbers payments = S.sched.Payment, rates = S.sched.Pct_Int, balances = S.sched.Balance;
  const Numbers dates = S.sched.DateVal;
  const std::string date = S.sched.Date[12];
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] {
         Keep(NewPctIntProc(session, {"4294967296", date, false, ""}));
       },
       rateText},
      {[&] {
         Keep(NewPctIntProc(session, {"1000.001", date, true, ""}));
       },
       rateText},
      {[&] {
         Keep(LumpsumPaymentProc(session, 0, {"1000000000000", date, true, ""}));
       },
       amountText},
      {[&] {
         Keep(LumpsumPaymentProc(session, 0, {"-1000000000000", date, false, ""}));
       },
       amountText},
      {[&] {
         Keep(SeriesOfPaymentsProc(session, {"1e3", "5", ""}));
       },
       "1e3\r\nis not a valid entry"},
      {[&] {
         Keep(SeriesOfPaymentsProc(session, {"5000000000000", "5", ""}));
       },
       amountText},
      {[&] {
         S.sched.Pct_Int[7] = 1e308;
         EXPECT_FALSE(Keep(SheetCellChanged(session, 7, SheetColumn::Pct_Int)).accepted());
       },
       rateText},
      {[&] {
         S.sched.Payment[7] = -2e12;
         EXPECT_FALSE(Keep(SheetCellChanged(session, 7, SheetColumn::Payment)).accepted());
       },
       amountText},
      // Rates and amounts within the limits whose results are not: the
      // payments kept at 1000 % leave balances of 1e80.
      {[&] {
         Keep(NewPctIntProc(session, {"1000", date, false, "footnote of a refused edit"}));
       },
       resultText},
      {[&] {
         Keep(LumpsumPaymentProc(session, 0, {"-999999999999", date, false, ""}));
       },
       resultText},
      {[&] {
         S.sched.Payment[7] = -900000000000;
         Keep(SheetCellChanged(session, 7, SheetColumn::Payment));
       },
       resultText},
  };
  for (const auto& [edit, message] : cases) {
    SCOPED_TRACE(message);
    told.clear();
    edit();
    UpdateIfAccepted();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, message);
    EXPECT_EQ(S.sched.Payment, payments);
    EXPECT_EQ(S.sched.Pct_Int, rates);
    EXPECT_EQ(S.sched.Balance, balances);
    EXPECT_EQ(S.sched.DateVal, dates);
    EXPECT_TRUE(FootnoteLines(S).empty());
    EXPECT_FALSE(S.sched.IntChanged);
  }
  // The largest rate still goes through where its result stays within them:
  // here for the last four payments.
  Keep(NewPctIntProc(session, {"1000", S.sched.Date[Rows() - 4], false, ""}));
  UpdateIfAccepted();
  EXPECT_EQ(S.sched.Pct_Int[Rows()], 1000) << LastText();
  EXPECT_GT(Bal(Rows()), Bal(Rows() - 4));
}

// A new schedule whose balance would grow past the largest amount is not
// built: there would be no showing or saving it.
TEST_F(EditsTest, NewScheduleBeyondTheLimitsIsRefused) {
  Loan l;
  l.amount = 1e11;
  l.rate = 100;
  l.years = 50;
  l.payment = 0;
  Build(l);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].text, "The result is larger than the calculator can show. Please check the values entered.");
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(S.sched.Date[1], "");
  EXPECT_FALSE(S.sched.SaveWngMode);
}

// Years have four digits: a date typed after 31 December 9999 is no date
// for any edit.
TEST_F(EditsTest, DatesAfterTheYear9999AreRefused) {
  BuildMonthly(2);
  const ScheduleRows before = S.sched.Rows();
  const std::string late = "01/15/10000";
  const std::function<void()> edits[] = {
      [&] {
        Keep(LumpsumPaymentProc(session, 0, {"100", late, false, ""}));
      },
      [&] {
        Keep(LumpsumPaymentProc(session, 1, {"", late, false, ""}));
      },
      [&] {
        Keep(NewPctIntProc(session, {"7", late, false, ""}));
      },
      [&] { Keep(SheetCellTyped(session, Rows(), SheetColumn::Date, late)); },
      [&] { Keep(SheetCellTyped(session, Rows(), SheetColumn::Date, "12/31/99999")); },
      [&] { Keep(AddFootnoteProc(session, late, "note")); },
  };
  for (const auto& edit : edits) {
    told.clear();
    edit();
    UpdateIfAccepted();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, "The date entry is not a valid date, please correct");
    EXPECT_TRUE(S.sched.Rows() == before);
    EXPECT_TRUE(FootnoteLines(S).empty());
  }
}

TEST_F(EditsTest, ExactDayDateCellEdit) {
  BuildMonthly(2);
  S.sched.Date[3] = "04/10/2004";
  EXPECT_TRUE(Keep(SheetCellChanged(session, 3, SheetColumn::Date)).accepted());
  EXPECT_EQ(DateAt(3), DayNumber(2004, 4, 10));
  EXPECT_EQ(S.sched.Date[3], "04/10/2004");
  EXPECT_EQ(S.sched.Days[3], 40);  // from 1 March
  EXPECT_EQ(S.sched.Days[4], 21);
  S.sched.Date[3] = "garbage";
  EXPECT_FALSE(Keep(SheetCellChanged(session, 3, SheetColumn::Date)).accepted());
  EXPECT_EQ(DateAt(3), DayNumber(2004, 4, 10));
  EXPECT_EQ(S.sched.Date[3], "04/10/2004");
}

TEST_F(EditsTest, DateCellEditKeepsThePaymentDatesInOrder) {
  BuildMonthly(2);
  const ScheduleRows before = S.sched.Rows();
  // A row dated before its neighbour would run a negative number of days
  // and credit negative interest: the old date stays.
  struct Case {
    long row;
    const char* typed;
    const char* why;
  } cases[] = {
      {6, "02/10/2004",
       "Invalid date entry. The date of row 6 must fall on or after 06/01/2004 and on or before "
       "08/01/2004, please correct"},
      {6, "08/02/2004",
       "Invalid date entry. The date of row 6 must fall on or after 06/01/2004 and on or before "
       "08/01/2004, please correct"},
      {1, "12/31/2003",
       "Invalid date entry. The date of row 1 must fall on or after 01/01/2004 and on or before "
       "03/01/2004, please correct"},
  };
  for (const Case& c : cases) {
    S.sched.Date[static_cast<std::size_t>(c.row)] = c.typed;
    EXPECT_FALSE(Keep(SheetCellChanged(session, c.row, SheetColumn::Date)).accepted()) << c.typed;
    EXPECT_EQ(LastText(), c.why) << c.typed;
    EXPECT_EQ(LastMessage().caption, "Error");
    EXPECT_EQ(S.sched.DateVal, before.DateVal) << c.typed;
    EXPECT_EQ(S.sched.Days, before.Days) << c.typed;
  }
  // Either neighbour's own date is still allowed, and so is any later last date.
  S.sched.Date[6] = "08/01/2004";
  Keep(SheetCellChanged(session, 6, SheetColumn::Date));
  EXPECT_EQ(DateAt(6), DayNumber(2004, 8, 1));
  EXPECT_EQ(S.sched.Days[7], 0);
  const long last = static_cast<long>(S.sched.LastN);
  S.sched.Date[static_cast<std::size_t>(last)] = "06/01/2020";
  Keep(SheetCellChanged(session, last, SheetColumn::Date));
  EXPECT_EQ(DateAt(last), DayNumber(2020, 6, 1));
}

TEST_F(EditsTest, UndoOfARateEditRestoresTheInterestLine) {
  BuildMonthly(0);
  const std::string line = S.sched.InterestLineStr, rate = S.sched.AnnualRateStr;
  ASSERT_EQ(line.rfind("The equivalent Monthly interest factor", 0), 0u);
  S.sched.Pct_Int[5] = 8;
  Keep(SheetCellChanged(session, 5, SheetColumn::Pct_Int));
  ASSERT_EQ(S.sched.InterestLineStr, "Mortgage based on Monthly compounding");
  UndoAllEdits(session);
  EXPECT_EQ(S.sched.AnnualRateStr, rate);
  EXPECT_EQ(S.sched.InterestLineStr, line);
}

TEST_F(EditsTest, UndoReturnsToTheLastResetPoint) {
  BuildMonthly(2);
  const ScheduleRows saved = S.sched.Rows();
  Keep(LumpsumPaymentProc(session, 0, {"2000", DateText(2004, 3, 10), false, ""}));
  UpdateIfAccepted();
  Keep(SeriesOfPaymentsProc(session, {"900", "20", ""}));
  UpdateIfAccepted();
  Keep(NewPctIntProc(session, {"7", DateText(2005, 3, 15), false, ""}));
  UpdateIfAccepted();
  ASSERT_TRUE(S.sched.IntChanged);
  ASSERT_EQ(S.sched.AnnualRateStr, "Variable");
  EXPECT_EQ(S.sched.UndoCapability, UndoState::EditsToUndo);
  UndoAllEdits(session);
  // Every array, one by one, so that a failure names the one left behind.
  ScheduleRows now = S.sched.Rows(), before = saved;
  now.ForEachArray([&](const char* name, auto& a) {
    before.ForEachArray([&](const char* other, auto& b) {
      if constexpr (std::is_same_v<decltype(a), decltype(b)>) {
        if (std::string(name) == other) {
          EXPECT_EQ(a, b) << name;
        }
      }
    });
  });
  EXPECT_TRUE(S.sched.Rows() == saved);
  EXPECT_EQ(Rows(), 120);
  EXPECT_EQ(S.sched.AnnualRateStr, S.calc.IntRateStr + " %");
  EXPECT_FALSE(S.sched.IntChanged);
  EXPECT_EQ(S.sched.UndoCapability, UndoState::NothingToUndo);
  // The next calculation keeps the single rate: the header does not turn "Variable".
  Keep(SeriesOfPaymentsProc(session, {"800", "2", ""}));
  UpdateIfAccepted();
  EXPECT_EQ(S.sched.AnnualRateStr, S.calc.IntRateStr + " %");
  // The snapshot stays: a later edit can be undone to the same point.
  EXPECT_EQ(S.sched.UndoCapability, UndoState::EditsToUndo);
  UndoAllEdits(session);
  EXPECT_TRUE(S.sched.Rows() == saved);
}

TEST_F(EditsTest, EditsOfTheEmptyScheduleDoNothing) {
  ResetSchedule(S);
  Keep(LumpsumPaymentProc(session, 0, {"100", "01/05/2004", false, ""}));
  EXPECT_FALSE(accepted);
  Keep(NewPctIntProc(session, {"5", "01/05/2004", true, ""}));
  EXPECT_FALSE(accepted);
  Keep(SeriesOfPaymentsProc(session, {"5", "1", ""}));
  EXPECT_FALSE(accepted);
  EXPECT_FALSE(Keep(DeleteSelectedRows(session, 1, 1)).accepted());
  S.sched.FillMode = PendingCalc::RowsChanged;
  Keep(Update(session));
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(S.sched.Date[1], "");
}

TEST_F(EditsTest, FootnotesNumberAndRenumber) {
  BuildMonthly(2);
  FootnoteProc(session, "3/4/2004", "first");
  FootnoteProc(session, "3/5/2004", "second");
  FootnoteProc(session, "3/6/2004", "third");
  FootnoteProc(session, "3/6/2004", "   ");
  ASSERT_EQ(FootnoteLines(S),
            (Texts{"   1.  03/04/2004    first", "   2.  03/05/2004    second", "   3.  03/06/2004    third"}));
  EXPECT_FALSE(Keep(AddFootnoteProc(session, "31/31/2004", "bad date")).accepted());
  EXPECT_EQ(LastText(), "The date entry is not a valid date, please correct");
  EXPECT_TRUE(Keep(AddFootnoteProc(session, "3/7/2004", "")).accepted());
  EXPECT_EQ(FootnoteLines(S).size(), 3u);
  EXPECT_TRUE(DeleteFootnote(S, 2));
  EXPECT_EQ(FootnoteLines(S), (Texts{"   1.  03/04/2004    first", "   2.  03/06/2004    third"}));
  EXPECT_FALSE(DeleteFootnote(S, 5));
}

}  // namespace
}  // namespace kv::test

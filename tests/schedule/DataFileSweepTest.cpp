// Every kind of edit, under each regional setting and day-count method: after
// each one the schedule is saved, and the file opens again to the schedule
// that was saved.
#include <functional>

#include "calc/EntryBoxes.h"
#include "core/DatePicture.h"
#include "schedule/CalcBridge.h"
#include "schedule/DataFile.h"
#include "schedule/Locking.h"
#include "schedule/ScheduleChecks.h"
#include "schedule/SheetLayout.h"
#include "tests/schedule/ScheduleFixture.h"
#include "tests/support/TempDir.h"

namespace kv::test {
namespace {

const char* const kLocales[] = {"en_US", "en_CA", "de_DE", "fr_FR", "sv_SE", "ja_JP"};

KvState Under(const char* locale, ScriptedPlatform& P) {
  KvState S;
  InitializeVariables(S);
  P.UseLocale(locale);
  InternationalVariables(S, P);
  return S;
}

class DataFileSweep : public ScheduleTest {
 protected:
  std::string Day(long day) const { return FormatDatePicture(day, S.intl.IntDateFmt); }
  std::string Money(double v) const { return NumBoxText(S, v); }
  std::string Rate(double v) const { return FmtPctBx(v, S.intl.IntDecSep); }
  long Mid(long row) const { return (DateAt(row) + DateAt(row + 1)) / 2; }
  std::size_t Ix(long row) const { return static_cast<std::size_t>(row); }

  // Saves, opens the file in a fresh program under the same regional
  // setting, and compares what a user sees and what the next edit uses.
  void SaveAndReopen(const char* locale, const std::string& step) {
    SCOPED_TRACE(step);
    ASSERT_EQ(ScheduleFault(S), "");
    S.sched.FileName1 = dir.File("sweep.kvp");
    ASSERT_TRUE(Keep(SaveProc(session)).accepted()) << LastText();
    ScriptedPlatform P2;
    KvState R = Under(locale, P2);
    ScheduleSession reopened{R, P2, {}};
    const Outcome<> opened = OpenDataFile(reopened, S.sched.FileName1);
    ASSERT_TRUE(opened.accepted());
    EXPECT_TRUE(opened.messages.empty());
    EXPECT_TRUE(R.sched.Rows() == S.sched.Rows());
    EXPECT_EQ(FootnoteLines(R), FootnoteLines(S));
    for (auto m : {&ScheduleState::LastN, &ScheduleState::LLR, &ScheduleState::PresentValue})
      EXPECT_EQ(R.sched.*m, S.sched.*m);
    EXPECT_EQ(R.sched.IntChanged, S.sched.IntChanged);
    EXPECT_EQ(R.sched.AnnualRateStr, S.sched.AnnualRateStr);
    EXPECT_EQ(R.sched.StartDateStr, Day(static_cast<long>(S.setup.StartDateVal)));
    EXPECT_EQ(R.settings.FreqOfPmt, S.settings.FreqOfPmt);
    EXPECT_EQ(R.settings.K, S.settings.K);
    EXPECT_EQ(R.settings.ExactDayMode, S.settings.ExactDayMode);
  }

  TempDir dir;
};

TEST_F(DataFileSweep, EveryEditSavesAndOpensEqualInEveryRegionalSetting) {
  struct Case {
    double method, freq, k;
    double endRule;
  };
  // The 360-day method, and both exact-day methods, one of them ending on a
  // chosen date between two payments (its last row pays nothing).
  const Case cases[] = {{0, 5, 2, 1}, {1, 4, 0, 1}, {2, 5, 0, 3}};
  for (const char* locale : kLocales) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(locale) + " method " + std::to_string(static_cast<int>(c.method)));
      S = Under(locale, P);
      Loan l;
      l.years = 4;
      l.method = c.method;
      l.freq = c.freq;
      l.k = c.k;
      l.start = DayNumber(2004, 1, 1);
      if (c.method != 0) l.first = c.freq == 4 ? DayNumber(2004, 1, 16) : DayNumber(2004, 2, 1);
      l.endRule = c.endRule;
      l.until = DayNumber(2007, 12, 20);
      Build(l);
      S.sched.AnnualRateStr = Rate(6) + " %";
      S.sched.TermYearsStr = Money(4);
      const bool exact = c.method != 0;
      SaveAndReopen(locale, "new schedule");

      // Dates for edits: between payments where the method allows it, else on a payment date.
      auto editDay = [&](long row) { return Day(exact ? Mid(row) : DateAt(row + 1)); };
      const std::vector<std::pair<std::string, std::function<void()>>> steps = {
          {"lumpsum on a row of its own",
           [&] {
             Keep(LumpsumPaymentProc(session, 0, {Money(1000.5), Day(Mid(3)), false, "extra"}));
           }},
          {"lumpsum added to a payment",
           [&] {
             Keep(LumpsumPaymentProc(session, 0, {Money(250), Day(DateAt(5)), true, ""}));
           }},
          {"a charge",
           [&] {
             Keep(LumpsumPaymentProc(session, 0, {"-" + Money(75.25), editDay(6), false, "charge"}));
           }},
          {"an extra row",
           [&] {
             Keep(LumpsumPaymentProc(session, 1, {"", editDay(7), false, "marker"}));
           }},
          {"a series of payments",
           [&] {
             Keep(SeriesOfPaymentsProc(session, {Money(700), "12", "new payment"}));
           }},
          {"a rate change keeping the payments",
           [&] {
             Keep(NewPctIntProc(session, {Rate(7.125), Day(DateAt(14)), false, "rate up"}));
           }},
          {"a rate change keeping the end",
           [&] {
             Keep(NewPctIntProc(session, {Rate(5.5), editDay(16), true, "rate down"}));
           }},
          {"a typed payment", [&] { Keep(SheetCellTyped(session, 18, SheetColumn::Payment, Money(1234.56))); }},
          {"a typed rate", [&] { Keep(SheetCellTyped(session, 19, SheetColumn::Pct_Int, Rate(6.75))); }},
          {"a typed date",
           [&] {
             if (exact) Keep(SheetCellTyped(session, 20, SheetColumn::Date, Day(DateAt(20) + 3)));
           }},
          {"a row deleted",
           [&] {
             Keep(SheetCellTyped(session, 22, SheetColumn::Payment, Money(0)));
             const long rows = Rows();
             ASSERT_TRUE(Keep(DeleteSelectedRows(session, 22, 22)).accepted()) << LastText();
             ASSERT_EQ(Rows(), rows - 1);
           }},
          {"a footnote", [&] { FootnoteProc(session, Day(DateAt(2)), "note \u00e4\u00f6 \u20ac"); }},
          {"rows locked", [&] { Keep(LockRowsProc(session, false, "2", "")); }},
          {"undone",
           [&] {
             Keep(SeriesOfPaymentsProc(session, {Money(10), "24", ""}));
             UpdateIfAccepted();
             UndoAllEdits(session);
           }},
          {"paid off early: the rest of the rows pay nothing",
           [&] {
             Keep(LumpsumPaymentProc(session, 0, {Money(500000), Day(DateAt(26)), true, ""}));
           }},
      };
      for (const auto& [name, edit] : steps) {
        told.clear();
        accepted = true;
        edit();
        UpdateIfAccepted();
        ASSERT_TRUE(accepted) << name << ": " << LastText();
        SaveAndReopen(locale, name);
      }
      EXPECT_EQ(Pay(Rows()), 0);  // the last rows follow the payoff
      EXPECT_EQ(Bal(Rows()), 0);
    }
  }
}

}  // namespace
}  // namespace kv::test

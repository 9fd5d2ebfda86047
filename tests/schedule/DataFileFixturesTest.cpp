// Data files saved by an earlier build open with the values they hold and
// are saved again byte for byte.
#include <functional>

#include "schedule/DataFile.h"
#include "schedule/Edits.h"
#include "tests/schedule/ScheduleFixture.h"
#include "tests/support/TempDir.h"

namespace kv::test {
namespace {

struct FixtureCase {
  const char* file;
  const char* locale;
  std::function<void(const KvState&)> expect;
};

TEST(DataFileFixturesTest, OpenAndSaveAgainKeepsEveryByte) {
  const FixtureCase cases[] = {
      {"plain-en_US.kvp", "en_US",
       [](const KvState& S) {
         EXPECT_EQ(S.settings.FreqOfPmt, PayFreq::Monthly);
         EXPECT_EQ(S.settings.K, compounding::kSemiAnnual);
         EXPECT_EQ(S.settings.ExactDayMode, DayCount::Days360);
         EXPECT_EQ(S.settings.LDM, MonthEnd::LastDay);
         EXPECT_EQ(S.sched.LastN, 48);
         EXPECT_FALSE(S.sched.IntChanged);
         EXPECT_EQ(S.sched.LLR, 0);
         EXPECT_EQ(S.sched.LoanLineStr, "Loan / Mortgage with Monthly Payments");
         EXPECT_EQ(S.sched.AnnualRateStr, "  5.75 %");
         EXPECT_EQ(S.sched.StartDateStr, "01/31/2024");
         EXPECT_EQ(S.sched.Date[1], "02/29/2024");
         EXPECT_TRUE(FootnoteLines(S).empty());
       }},
      {"edited-en_US.kvp", "en_US",
       [](const KvState& S) {
         EXPECT_EQ(S.settings.ExactDayMode, DayCount::ExactActual);
         EXPECT_TRUE(S.sched.IntChanged);
         EXPECT_EQ(S.sched.AnnualRateStr, "Variable");
         EXPECT_EQ(S.sched.LLR, 6);
         EXPECT_EQ(S.sched.PresentValue, 60000);
         EXPECT_EQ(S.display.Customer[1], "Ann Lee");
         EXPECT_EQ(S.display.Customer[12], "04105");
         EXPECT_EQ(S.sched.CustomerLineStr, "Name:  Ann Lee" + std::string(20, ' ') + "Mortgage No.:  M-2024-117");
         EXPECT_EQ(FootnoteLines(S),
                   (Texts{"   1.  06/10/2024    Extra payment from bonus", "   2.  01/15/2025    Rate reset by lender",
                          "   3.  09/01/2024    Called about escrow"}));
       }},
      {"edited-de_DE.kvp", "de_DE",
       [](const KvState& S) {
         EXPECT_EQ(S.settings.FreqOfPmt, PayFreq::BiWeekly);
         EXPECT_EQ(S.settings.K, compounding::kAtPayment);
         EXPECT_EQ(S.settings.ExactDayMode, DayCount::Exact365);
         EXPECT_EQ(S.settings.LDM, MonthEnd::SameDay);
         EXPECT_EQ(S.sched.LLR, 10);
         EXPECT_EQ(S.sched.LastN, 54);
         EXPECT_EQ(S.sched.StartBalanceStr, "         45.000,00\u00A0\u20AC");
         EXPECT_EQ(S.sched.StartDateStr, "31.01.2024");
         EXPECT_EQ(S.display.Customer[5], "M\u00FCnchen");
         EXPECT_EQ(FootnoteLines(S).back(), "   2.  24.12.2024    Zinsbindung gepr\u00FCft");
       }},
  };
  for (const FixtureCase& c : cases) {
    SCOPED_TRACE(c.file);
    KvState S;
    ScriptedPlatform P;
    ScheduleSession session{S, P, {}};
    InitializeVariables(S);
    P.UseLocale(c.locale);
    InternationalVariables(S, P);
    const std::string fixture = std::string(KV_FIXTURES_DIR) + "/" + c.file;
    const Outcome<> opened = OpenDataFile(session, fixture);
    ASSERT_TRUE(opened.accepted());
    c.expect(S);

    TempDir dir;
    S.sched.FileName1 = dir.File(c.file);
    const Outcome<> saved = SaveProc(session);
    ASSERT_TRUE(saved.accepted());
    EXPECT_EQ(ReadFileText(S.sched.FileName1), ReadFileText(fixture));
    EXPECT_TRUE(opened.messages.empty());
    EXPECT_TRUE(saved.messages.empty());
  }
}

}  // namespace
}  // namespace kv::test

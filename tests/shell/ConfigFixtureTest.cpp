// A settings file written by an earlier build is read with the values it
// holds and written again byte for byte.
#include "schedule/Locking.h"
#include "tests/shell/ShellFixture.h"

namespace kv::test {
namespace {

TEST_F(ShellTest, SettingsFileIsReadAndWrittenAgainUnchanged) {
  const std::string fixture = std::string(KV_FIXTURES_DIR) + "/kv.cfg";
  WriteFileText(CfgPath(), ReadFileText(fixture));
  const ConfigLoadOutcome loaded = LoadConfig(S, P);
  ASSERT_EQ(loaded.how, ConfigLoad::Loaded);
  EXPECT_TRUE(loaded.outcome.messages.empty());

  EXPECT_EQ(S.settings.K, compounding::kSemiAnnual);
  EXPECT_EQ(S.settings.FreqOfPmt, PayFreq::BiWeekly);
  EXPECT_EQ(S.settings.Mode, CalcMode::Amount);
  EXPECT_EQ(S.settings.WeeklyExactDayMode, DayCount::ExactActual);
  EXPECT_EQ(S.settings.MonthlyExactdayMode, DayCount::Days360);
  EXPECT_EQ(S.display.AmortSheetFont, 12);
  EXPECT_EQ(S.display.YearEndReportFont, 8.5);
  EXPECT_EQ(S.display.PrintOptions, (Numbers{0, 0, 1, 4, 0}));
  EXPECT_EQ(S.display.Hdr[1], "LL");
  EXPECT_EQ(S.display.LineStr[4], "Welcome to Harbor Savings");
  EXPECT_TRUE(PasswordProtected(S));
  EXPECT_TRUE(AnswerMatches(S, "rex"));
  EXPECT_TRUE(PasswordMatches(S, "1412"));

  // The window where it was when the file was written.
  S.handles.ScreenWidth = 1000;
  S.handles.ScreenHeight = 800;
  P.window = {125, 56, 800, 600};
  ASSERT_TRUE(SaveConfig(S, P).accepted());
  EXPECT_EQ(ReadFileText(CfgPath()), ReadFileText(fixture));
}

}  // namespace
}  // namespace kv::test

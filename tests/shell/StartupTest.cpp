#include "platform/Dates.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ShownOutcome.h"

using namespace kv;
using kv::test::ShellTest;

struct LocaleCase {
  const char* locale;
  const char* dateFmtStr;
  const char* intDateFmt;
  const char* firstField;
  const char* startDate;  // 1 January 2027
};

class InternationalVariablesTest : public ShellTest, public ::testing::WithParamInterface<LocaleCase> {};

TEST_P(InternationalVariablesTest, BuildsTheDatePictureFromTheRegionalOrder) {
  const LocaleCase& c = GetParam();
  P.UseLocale(c.locale);
  P.today = DayNumber(2026, 12, 15);
  InternationalVariables(S, P);
  EXPECT_EQ(S.intl.DateFmtStr, c.dateFmtStr);
  EXPECT_EQ(S.intl.IntDateFmt, c.intDateFmt);
  EXPECT_EQ(S.intl.FirstDateField, c.firstField);
  EXPECT_EQ(S.intl.IntDecSep, P.regional.decimalSep);
  EXPECT_EQ(S.intl.Int1000Sep, P.regional.thousandsSep);
  EXPECT_EQ(S.intl.IntCurSym, P.regional.currencySymbol);
  // A start in mid-December gives the first of January and one year later.
  EXPECT_EQ(S.setup.StartDateVal, DayNumber(2027, 1, 1));
  EXPECT_EQ(S.setup.StartDate, c.startDate);
  EXPECT_EQ(S.setup.FundsReqdDate, c.startDate);
  EXPECT_EQ(S.setup.LastDateVal, DayNumber(2028, 1, 1));
}

INSTANTIATE_TEST_SUITE_P(Locales, InternationalVariablesTest,
                         ::testing::Values(LocaleCase{"en_US", "mm/dd/yyyy", "D(m1/d1/y2)", "m", "01/01/2027"},
                                           LocaleCase{"de_DE", "dd.mm.yyyy", "D(d1.m1.y2)", "d", "01.01.2027"},
                                           LocaleCase{"fr_FR", "dd/mm/yyyy", "D(d1/m1/y2)", "d", "01/01/2027"},
                                           LocaleCase{"ja_JP", "yyyy/mm/dd", "D(y2/m1/d1)", "y", "2027/01/01"},
                                           LocaleCase{"sv_SE", "yyyy-mm-dd", "D(y2-m1-d1)", "y", "2027-01-01"},
                                           LocaleCase{"en_CA", "yyyy-mm-dd", "D(y2-m1-d1)", "y", "2027-01-01"}),
                         [](const auto& test) { return std::string(test.param.locale); });

TEST_F(ShellTest, DefaultStartDateIsFirstOfNextMonth) {
  P.today = DayNumber(2027, 1, 31);
  InternationalVariables(S, P);
  EXPECT_EQ(S.setup.StartDateVal, DayNumber(2027, 3, 1));  // 31 Jan + 1 month runs into March
  P.today = DayNumber(2027, 5, 1);
  InternationalVariables(S, P);
  EXPECT_EQ(S.setup.StartDateVal, DayNumber(2027, 6, 1));
}

TEST_F(ShellTest, FontSizeMultiplierFollowsTheMeasuredText) {
  P.textWidthOfTenX = 80;
  CalculateFontSizeMultiplier(S, P);
  EXPECT_DOUBLE_EQ(S.display.FSM, 1.0);
  P.textWidthOfTenX = 125;
  CalculateFontSizeMultiplier(S, P);
  EXPECT_DOUBLE_EQ(S.display.FSM, 1.5);
}

TEST(FontScaling, FormsUseWidthAndHeightChartsTheWidth) {
  EXPECT_DOUBLE_EQ(FontMultiplier(632, 452, false), 640.0 / 1280 + 452.0 / 904);
  EXPECT_DOUBLE_EQ(FontMultiplier(632, 452, true), 1.0);
  EXPECT_DOUBLE_EQ(ScaledFontSize(9, 2, 1.5), 12);
}

TEST_F(ShellTest, InitialScreenParamsRecordsTheDefaultPlacement) {
  P.screenWidth = 1000;
  P.screenHeight = 800;
  P.window = {100, 80, 1000, 800};
  InitialScreenParams(S, P);
  EXPECT_EQ(S.handles.ScreenWidth, 1000);
  EXPECT_EQ(P.window.width, 640);
  EXPECT_EQ(P.window.height, 452);
  EXPECT_EQ(S.display.ScreenPos, (Numbers{0, 10, 10 - 3, 640, 452}));
}

TEST_F(ShellTest, StoredSmallWindowOpensAtTheMinimumSize) {
  S.handles.ScreenWidth = 1000;
  S.handles.ScreenHeight = 800;
  S.display.ScreenPos = {0, 10, 5, 500, 300};
  PlaceMainWindow(S, P);
  EXPECT_EQ(P.window.left, 100);
  EXPECT_EQ(P.window.top, 40);
  EXPECT_EQ(P.window.width, 640);
  EXPECT_EQ(P.window.height, 452);
}

TEST_F(ShellTest, StoredWindowIsFittedToTheScreen) {
  S.handles.ScreenWidth = 1000;
  S.handles.ScreenHeight = 800;
  const struct {
    Numbers pos;
    WindowRect placed;
  } cases[] = {
      {{0, 0, 0, 60000, 60000}, {0, 0, 1000, 800}},   // larger than the screen
      {{0, 90, 90, 640, 452}, {360, 348, 640, 452}},  // partly off the right and bottom
      {{0, -50, -20, 700, 500}, {0, 0, 700, 500}},    // off the left and top
      {{0, 1e6, 1e6, 1e6, 1e6}, {0, 0, 1000, 800}},   // the largest a settings file holds
      {{0, 10, 10, 800, 600}, {100, 80, 800, 600}},   // fits as it is
  };
  for (const auto& c : cases) {
    S.display.ScreenPos = c.pos;
    PlaceMainWindow(S, P);
    EXPECT_EQ(P.window.left, c.placed.left) << c.pos[3];
    EXPECT_EQ(P.window.top, c.placed.top) << c.pos[3];
    EXPECT_EQ(P.window.width, c.placed.width) << c.pos[3];
    EXPECT_EQ(P.window.height, c.placed.height) << c.pos[3];
  }
}

TEST_F(ShellTest, ResizeSnapsBackToTheMinimumUnlessMaximizedOrMinimized) {
  ShellHooks hooks;
  std::vector<std::string> calls;
  for (const char* name : {"YearEndReportResize", "CalculatorResize", "ScheduleResize"})
    hooks.resize[name] = [&calls, name] { calls.push_back(name); };

  P.window = {5, 6, 500, 700};
  ResizeAll(S, P, hooks);
  EXPECT_EQ(P.window.left, 5);
  EXPECT_EQ(P.window.width, 640);
  EXPECT_EQ(P.window.height, 700);
  EXPECT_EQ(calls, (std::vector<std::string>{"CalculatorResize", "ScheduleResize", "YearEndReportResize"}));

  for (auto state : {WindowState::Maximized, WindowState::Minimized}) {
    P.windowState = state;
    P.window = {0, 0, 300, 200};
    ResizeAll(S, P, hooks);
    EXPECT_EQ(P.window.width, 300);
  }
}

TEST_F(ShellTest, CustomerPicturesReplaceTheBuiltInOnes) {
  P.existingFiles[P.programFolder + "CLogo2.bmp"] = true;
  P.existingFiles[P.dataFolder + "cbanner.bmp"] = true;
  KVPSetup(S, P);
  EXPECT_EQ(P.windowTitle, "Korvell Plus");
  EXPECT_EQ(S.display.kvlogo1, "kv4big.bmp");
  EXPECT_EQ(S.display.kvlogo2, P.programFolder + "CLogo2.bmp");
  EXPECT_EQ(S.display.kvlogo3, "kv64x64.bmp");
  EXPECT_EQ(S.display.kvbanner, P.dataFolder + "cbanner.bmp");
}

TEST(StartupSequence, RunsStepsInOrderAndModulesInTheirOrder) {
  ProcedureRegistry reg;
  std::vector<std::string> calls;
  for (const auto& step : StartupSteps()) reg.Register(step, [&calls, step] { calls.push_back(step); });
  EXPECT_TRUE(RunStartup(reg).empty());
  EXPECT_EQ(calls, StartupSteps());
  // Configuration is read after the regional settings and before the windows.
  auto pos = [&](const char* s) { return std::find(calls.begin(), calls.end(), s) - calls.begin(); };
  EXPECT_LT(pos("InitializeVariables"), pos("InternationalVariables"));
  EXPECT_LT(pos("InternationalVariables"), pos("LoadConfig"));
  EXPECT_LT(pos("LoadConfig"), pos("MakeSplash"));
  EXPECT_LT(pos("RunFiles2"), pos("Makecmc"));

  ShellHooks hooks;
  std::vector<std::string> modules;
  hooks.runModule = [&modules](const std::string& m) { modules.push_back(m); };
  RunFiles1(hooks);
  RunFiles2(hooks);
  ASSERT_EQ(modules.size(), 3u + 31u);
  EXPECT_EQ(modules.front(), "f4");
  EXPECT_EQ(modules[3], "qtvstdxp6");
  EXPECT_EQ(modules.back(), "lockrows");
}

TEST(StartupSequence, ProceduresAreFoundWhateverTheLetterCase) {
  ProcedureRegistry reg;
  int n = 0;
  reg.Register("ScheduleWindowProc", [&n] { ++n; });
  EXPECT_TRUE(reg.Call("schedulewindowPROC"));
  EXPECT_FALSE(reg.Call("schedulewindowpro"));
  EXPECT_EQ(n, 1);
}

// Start-up reads the settings itself and tells the user through the shell's
// callback, once, what it found wrong with them.
TEST_F(ShellTest, StartUpTellsOfUnreadableSettingsOnce) {
  ProcedureRegistry reg;
  ShellHooks hooks;
  hooks.tell = kv::test::Asker(P);
  RegisterShellProcedures(reg, S, P, hooks);
  kv::test::WriteFileText(CfgPath(), "\x01\x02 not a settings file");
  ASSERT_TRUE(reg.Call("LoadConfig"));
  ASSERT_EQ(P.messages.size(), 1u);
  EXPECT_NE(P.messages[0].text.find("kv.cfg.bad"), std::string::npos) << P.messages[0].text;
  EXPECT_EQ(P.messages[0].caption, "Korvell Plus");
  EXPECT_EQ(P.messages[0].icon, kIconExclamation);
  // The fresh file written in its place reads without a word.
  ASSERT_TRUE(reg.Call("LoadConfig"));
  EXPECT_EQ(P.messages.size(), 1u);
}

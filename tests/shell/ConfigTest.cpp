/*
 * Tests how the settings file is created, loaded, saved and set aside, and how the password record
 * is read alone. Each test writes or damages kv.cfg at CfgPath() and calls LoadConfig, SaveConfig,
 * WriteConfigFile or LoadPasswordRecord. ReadCfg then parses the file into named records, which
 * Num and FindStored look up. Fresh KvState objects pass through InitializeVariables first, so any
 * value that differs from a default must have come from the file.
 */
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include "tests/shell/ShellFixture.h"

using namespace kv;
using kv::test::ShellTest;

// With no file yet, LoadConfig reports Created and writes the defaults; the record names must
// appear in exactly this order.
TEST_F(ShellTest, FirstStartWritesTheDefaultsInOrder) {
  const ConfigLoadOutcome loaded = LoadConfig(S, P);
  ASSERT_EQ(loaded.how, ConfigLoad::Created);
  auto v = ReadCfg();
  std::vector<std::string> names;
  for (const auto& s : v) names.push_back(s.name);
  EXPECT_EQ(names, (std::vector<std::string>{"K", "Hdr", "FreqOfPmt", "Freq$", "Mode", "SPwd$", "LogoSize", "CustLogo",
                                             "FWTxt", "Line$", "ScreenPos", "AmortSheetFont", "YearEndReportFont",
                                             "AmortSheetColWidth", "YearEndRepColWidth", "PrintOptions",
                                             "WeeklyExactDayMode", "MonthlyExactdayMode", "SealedPwd$"}));
  EXPECT_EQ(Num(v, "K"), 0);
  EXPECT_EQ(Num(v, "FreqOfPmt"), 5);
  // The stored text for the frequency agrees with the stored code 5.
  EXPECT_EQ(std::get<std::string>(FindStored(v, "Freq$")->value), "Monthly");
  EXPECT_EQ(Num(v, "Mode"), 1);
  EXPECT_EQ(Num(v, "AmortSheetFont"), 9);
  EXPECT_EQ(Num(v, "YearEndRepColWidth"), 3);
  EXPECT_EQ(std::get<Numbers>(FindStored(v, "PrintOptions")->value), (Numbers{0, 1, 1, 2, 1}));
  const auto& hdr = std::get<Texts>(FindStored(v, "Hdr")->value);
  EXPECT_EQ(hdr[1], "B");
  EXPECT_EQ(hdr[2], "B");
  EXPECT_EQ(hdr[3], "N");
  // "K" is the default in this slot; the password-record test below uses it to tell an unread
  // record from a read one.
  EXPECT_EQ(std::get<Texts>(FindStored(v, "SPwd$")->value)[4], "K");
  EXPECT_TRUE(loaded.outcome.accepted());
  EXPECT_TRUE(loaded.outcome.messages.empty());
}

TEST_F(ShellTest, LoadedStartupChoicesBecomeTheExitValues) {
  S.settings.K = 2;
  S.settings.FreqOfPmt = PayFreq::Weekly;
  S.settings.FreqStr = "Weekly";
  S.settings.Mode = CalcMode::Balance;
  S.display.AmortSheetFont = 12;
  std::string err;
  ASSERT_TRUE(WriteConfigFile(S, CfgPath(), &err)) << err;

  // A second state shows that loading copies the stored choices into the *OnExit fields, which are
  // the values written back at exit.
  KvState fresh;
  InitializeVariables(fresh);
  ASSERT_EQ(LoadConfig(fresh, P).how, ConfigLoad::Loaded);
  EXPECT_EQ(fresh.settings.KForSavingOnExit, 2);
  EXPECT_EQ(fresh.settings.FreqOfPmtOnExit, PayFreq::Weekly);
  EXPECT_EQ(fresh.settings.FreqStrOnExit, "Weekly");
  EXPECT_EQ(fresh.settings.CalcModeOnExit, CalcMode::Balance);
  EXPECT_EQ(fresh.display.AmortSheetFont, 12);
}

// Choices made while running are not written: K is saved from KForSavingOnExit, so 365 becomes 2,
// and the frequency stays 5 instead of Daily.
TEST_F(ShellTest, OnlyCanadianOrUsCompoundingIsEverStored) {
  LoadConfig(S, P);
  S.settings.K = 365;  // daily compounding chosen while running
  S.settings.KForSavingOnExit = 2;
  S.settings.FreqOfPmt = PayFreq::Daily;  // a frequency chosen without "Default Selection"
  S.settings.FreqStr = "Daily";
  ASSERT_TRUE(SaveConfig(S, P).accepted());
  auto v = ReadCfg();
  EXPECT_EQ(Num(v, "K"), 2);
  EXPECT_EQ(Num(v, "FreqOfPmt"), 5);
}

TEST_F(ShellTest, SaveConfigStoresTheWindowPlacement) {
  S.handles.ScreenWidth = 1000;
  S.handles.ScreenHeight = 800;
  P.window = {250, 80, 700, 500};
  ASSERT_TRUE(SaveConfig(S, P).accepted());
  // The position is stored as a percentage of the screen: 250 of 1000 is 25 and 80 of 800 is 10,
  // and the size is kept as is.
  EXPECT_EQ(std::get<Numbers>(FindStored(ReadCfg(), "ScreenPos")->value), (Numbers{0, 25, 10, 700, 500}));
}

// Each damaged file makes LoadConfig report Replaced with a FileError message. The bytes are moved
// to kv.cfg.bad unchanged, and a file of defaults takes their place.
TEST_F(ShellTest, UnreadableSettingsAreKeptAsideAndDefaultsUsed) {
  KvState other;
  InitializeVariables(other);
  other.settings.K = 365;  // never a stored value
  std::string err;
  std::string valid;
  ASSERT_TRUE(WriteConfigFile(other, CfgPath(), &err));
  // badK is a whole, well-formed file whose only fault is K = 365.
  const std::string badK = kv::test::ReadFileText(CfgPath());

  ASSERT_TRUE(WriteConfigFile(S, CfgPath(), &err));
  const std::string defaults = kv::test::ReadFileText(CfgPath());
  // The defaults with one stored number replaced.
  auto withValue = [&defaults](const std::string& name, const std::string& value) {
    // Finds the name's key, then the `"value": ` after it (9 characters), and replaces the rest of
    // that line. For example, withValue("FreqOfPmt", "2.5") gives the defaults with frequency 2.5.
    const auto at = defaults.find("\"value\": ", defaults.find("\"" + name + "\"")) + 9;
    return defaults.substr(0, at) + value + defaults.substr(defaults.find('\n', at));
  };
  const std::pair<const char*, std::string> cases[] = {
      {"garbage", "\x01\x02 not a settings file"},
      {"truncated", badK.substr(0, badK.size() / 3)},
      {"compounding 365", badK},
      {"frequency 2.5", withValue("FreqOfPmt", "2.5")},
      {"mode beyond any code", withValue("Mode", "1e300")},
      {"day-count method 3", withValue("MonthlyExactdayMode", "3.0")},
      {"day-count method not a number", withValue("WeeklyExactDayMode", "\"NaN\"")},
  };
  for (const auto& [what, bytes] : cases) {
    kv::test::WriteFileText(CfgPath(), bytes);
    // A new state for each case, so nothing loaded by an earlier case is left over.
    KvState s;
    InitializeVariables(s);
    const ConfigLoadOutcome loaded = LoadConfig(s, P);
    EXPECT_EQ(loaded.how, ConfigLoad::Replaced) << what;
    EXPECT_EQ(s.settings.K, 0) << what;
    EXPECT_EQ(s.settings.FreqOfPmt, PayFreq::Monthly) << what;
    EXPECT_EQ(loaded.outcome.kind, OutcomeKind::FileError) << what;
    ASSERT_EQ(loaded.outcome.messages.size(), 1u) << what;
    EXPECT_NE(loaded.outcome.messages[0].text.find("kv.cfg.bad"), std::string::npos);
    EXPECT_EQ(loaded.outcome.messages[0].caption, "Korvell Plus");
    EXPECT_EQ(loaded.outcome.messages[0].icon, kIconExclamation);
    EXPECT_EQ(kv::test::ReadFileText(CfgPath() + ".bad"), bytes) << what;
    // A usable file with the defaults took its place.
    EXPECT_EQ(Num(ReadCfg(), "Mode"), 1) << what;
  }
}

// A folder already named kv.cfg.bad cannot be replaced, so the file stays where it is, LoadConfig
// reports Unreadable and the message says it could not be set aside.
TEST_F(ShellTest, UnreadableSettingsThatCannotBeSetAsideAreLeftInPlace) {
  // Something that cannot be replaced already holds the name of the copy.
  std::filesystem::create_directories(CfgPath() + ".bad/keep");
  const std::string bytes = "\x01\x02 not a settings file";
  kv::test::WriteFileText(CfgPath(), bytes);
  const ConfigLoadOutcome loaded = LoadConfig(S, P);
  EXPECT_EQ(loaded.how, ConfigLoad::Unreadable);
  EXPECT_EQ(S.settings.FreqOfPmt, PayFreq::Monthly);
  EXPECT_EQ(kv::test::ReadFileText(CfgPath()), bytes);
  ASSERT_EQ(loaded.outcome.messages.size(), 1u);
  const std::string& told = loaded.outcome.messages[0].text;
  EXPECT_EQ(told.find("was kept as"), std::string::npos) << told;
  EXPECT_NE(told.find("could not be set aside"), std::string::npos) << told;
}

// Locking from the command line reads only the password record. Only a path
// with nothing there means "no settings"; whatever else cannot be read is an
// error, found without opening it (a named pipe would block the open).
TEST_F(ShellTest, PasswordRecordOnlyFromAReadableSettingsFile) {
  KvState protectedState;
  InitializeVariables(protectedState);
  // Slot 4 is "V" here, against the default "K", so a read record can be told from one that was
  // not read.
  protectedState.sched.SPwdStr = {"", "6b", "6c", "$argon2id$x", "V", "$argon2id$y"};
  std::string err;
  const std::string sound = dir.File("sound.cfg");
  ASSERT_TRUE(WriteConfigFile(protectedState, sound, &err)) << err;

  const std::string target = dir.File("kv.cfg");
  // make builds what sits at the path, loads is the expected result, and why is a word the error
  // text must contain; an empty why matches any text.
  const struct {
    const char* what;
    std::function<void()> make;
    bool loads;
    const char* why;
  } cases[] = {
      {"nothing there", [] {}, true, ""},
      {"a settings file", [&] { std::filesystem::copy_file(sound, target); }, true, ""},
      {"a link to one", [&] { std::filesystem::create_symlink(sound, target); }, true, ""},
      {"a folder", [&] { std::filesystem::create_directory(target); }, false, "folder"},
      {"a named pipe", [&] { ASSERT_EQ(mkfifo(target.c_str(), 0600), 0); }, false, "named pipe"},
      {"a dangling link", [&] { std::filesystem::create_symlink(dir.File("gone"), target); }, false, "link"},
      {"mode 000",
       [&] {
         std::filesystem::copy_file(sound, target);
         chmod(target.c_str(), 0);
       },
       false, "permissions"},
      {"write-only",
       [&] {
         std::filesystem::copy_file(sound, target);
         chmod(target.c_str(), 0200);
       },
       false, "permissions"},
  };
  for (const auto& c : cases) {
    // Clears whatever the previous case left at the path, a folder or link included.
    std::filesystem::remove_all(target);
    c.make();
    KvState s;
    InitializeVariables(s);
    std::string why;
    EXPECT_EQ(LoadPasswordRecord(s, target, &why), c.loads) << c.what;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
    // "nothing there" succeeds without reading anything, so slot 4 keeps its default.
    const bool wasRead = std::string(c.what) != "nothing there" && c.loads;
    EXPECT_EQ(s.sched.SPwdStr[4], wasRead ? "V" : "K") << c.what;
  }
}

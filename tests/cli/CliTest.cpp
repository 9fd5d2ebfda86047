#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "schedule/Locking.h"
#include "shell/Config.h"
#include "shell/Startup.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace kv::test {
namespace {

std::vector<std::string> Monthly25(const char* compounding) {
  return {"--locale", "en_US", "--format", "json",    "schedule",      "--amount",  "100000",  "--rate",    "6",
          "--years",  "25",    "--freq",   "monthly", "--compounding", compounding, "--start", "2004-01-01"};
}

TEST(CliTest, BuildsTheMonthlyScheduleOfBothCompoundings) {
  struct Case {
    const char* compounding;
    double payment, last, balance;
  };
  for (const Case& c : {Case{"semi-annual", 639.81, 637.50, 0}, Case{"payment", 644.30, 644.30, 0.97}}) {
    const ProgramRun r = RunCli(Monthly25(c.compounding));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_DOUBLE_EQ(j["Pmt"].get<double>(), c.payment);
    ASSERT_EQ(j["rows"].size(), 300u);
    EXPECT_NEAR(j["rows"][299]["Payment"].get<double>(), c.last, 1e-9);
    EXPECT_NEAR(j["rows"][299]["Balance"].get<double>(), c.balance, 0.005);
    EXPECT_EQ(j["rows"][0]["DateISO"], "2004-02-01");
  }
}

TEST(CliTest, ComputesEachMode) {
  const struct {
    std::vector<std::string> args;
    const char* key;
    double value, tolerance;
  } cases[] = {
      {{"--mode", "payment", "--amount", "100000", "--rate", "6", "--years", "30"}, "Pmt", 599.55, 1e-9},
      {{"--mode", "period", "--amount", "100000", "--rate", "6", "--payment", "599.55"}, "NP", 360, 0.01},
      {{"--mode", "balance", "--amount", "100000", "--rate", "6", "--payment", "599.55", "--years", "30"},
       "FVal",
       0,
       1},
      {{"--mode", "amount", "--payment", "599.55", "--rate", "6", "--years", "30"}, "PVal", 100000, 1},
      {{"--mode", "rate", "--amount", "100000", "--payment", "599.55", "--years", "30"}, "IntRate", 6, 1e-9},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"--format", "json", "calc", "--freq", "monthly"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProgramRun r = RunCli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NEAR(nlohmann::json::parse(r.out)[c.key].get<double>(), c.value, c.tolerance) << c.key;
  }
}

// Payments far beyond the loan repay it: the remaining balance is 0 with the
// note of the payment that suffices, even where the formula's figure would be
// beyond the largest amount.
TEST(CliTest, OvershootingPaymentsLeaveNoBalance) {
  const std::vector<std::string> calc = {"calc",    "--mode",   "balance", "--freq", "monthly", "--compounding",
                                         "payment", "--amount", "100000",  "--rate", "25",      "--payment",
                                         "100000",  "--years",  "50"};
  ProgramRun r = RunCli(calc);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "The remaining balance is: $0.00\n");
  EXPECT_NE(r.err.find("A Monthly payment of $2,083.34 is sufficient to reduce the remaining balance to about 0"),
            std::string::npos)
      << r.err;
  std::vector<std::string> json = {"--format", "json"};
  json.insert(json.end(), calc.begin(), calc.end());
  r = RunCli(json);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out)["FVal"], 0.0);
}

TEST(CliTest, EditsSaveOpenAndLocales) {
  TempDir dir;
  const std::string file = dir.File("s.kvp");
  ProgramRun r = RunCli({"--locale",
                         "en_US",
                         "schedule",
                         "--amount",
                         "100000",
                         "--rate",
                         "6",
                         "--years",
                         "10",
                         "--freq",
                         "monthly",
                         "--method",
                         "exact2",
                         "--start",
                         "2004-01-01",
                         "--first",
                         "2004-02-01",
                         "--note",
                         "extra",
                         "--lumpsum",
                         "2004-03-10",
                         "1,000.00",
                         "--rate-change-payments",
                         "06/15/2004",
                         "7",
                         "--config-dir",
                         dir.path(),
                         "--lock",
                         "3",
                         "--save",
                         file});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("   1.  03/10/2004    extra"), std::string::npos);

  r = RunCli({"--locale", "de_DE", "--format", "csv", "schedule", "--open", file});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("10.03.2004"), std::string::npos);
  EXPECT_NE(r.out.find(";1000,00;"), std::string::npos);
  r = RunCli({"--locale", "de_DE", "--format", "json", "schedule", "--open", file});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out)["Notes"][0], "   1.  10.03.2004    extra");

  // A locked row refuses the edit with the program's message.
  r = RunCli({"schedule", "--open", file, "--series", "2", "500"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("Rows 1 to 3 are locked and cannot be edited."), std::string::npos);
}

TEST(CliTest, LockingUsesThePasswordOfTheSettingsFile) {
  TempDir dir;
  const std::string file = dir.File("s.kvp"), cfgDir = dir.path() + "/cfg";
  ASSERT_TRUE(RunCli({"schedule", "--amount", "100000", "--rate", "6", "--years", "10", "--start", "2004-01-01",
                      "--save", file})
                  .status == 0);
  // The settings file of a program whose user asked for password protection.
  KvState S;
  InitializeVariables(S);
  const std::string number = CreatePwdDiaProc(S, "Anne Smith", "Pet", "Rex").number;
  ASSERT_EQ(number.size(), 4u);
  std::string error;
  ASSERT_EQ(mkdir(cfgDir.c_str(), 0700), 0);
  ASSERT_TRUE(WriteConfigFile(S, cfgDir + "/kv.cfg", &error)) << error;

  const std::string wrong = number == "1111" ? "2222" : "1111";
  struct Case {
    std::vector<std::string> extra;
    int status;
  } cases[] = {
      {{"--config-dir", cfgDir, "--lock", "3", "--password", wrong}, 2},
      {{"--config-dir", cfgDir, "--lock", "3"}, 2},
      {{"--config-dir", cfgDir, "--lock", "3", "--password", number}, 0},
      {{"--config-dir", cfgDir, "--unlock", "--password", number}, 0},
      // Without protection any password, or none, will do.
      {{"--config-dir", dir.path() + "/none", "--lock", "3"}, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"--format", "json", "schedule", "--open", file};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const ProgramRun r = RunCli(args);
    EXPECT_EQ(r.status, c.status) << c.extra[3] << " " << r.err;
    if (c.status == 2) {
      EXPECT_NE(r.err.find("Incorrect password."), std::string::npos) << r.err;
    } else {
      EXPECT_EQ(nlohmann::json::parse(r.out)["LLR"], c.extra[2] == "--lock" ? 3 : 0);
    }
  }
  // The same comes from the environment when no folder is named.
  setenv("KVPLUS_CONFIG_DIR", cfgDir.c_str(), 1);
  const ProgramRun r = RunCli({"schedule", "--open", file, "--lock", "3", "--password", wrong});
  unsetenv("KVPLUS_CONFIG_DIR");
  EXPECT_EQ(r.status, 2);
  // A damaged settings file is not taken for "no password".
  WriteFileText(cfgDir + "/kv.cfg", "not a settings file");
  const ProgramRun damaged = RunCli({"schedule", "--open", file, "--config-dir", cfgDir, "--lock", "3"});
  EXPECT_EQ(damaged.status, 3);
  EXPECT_NE(damaged.err.find("password record"), std::string::npos);
}

// kv.cfg protecting locking with a password; returns the number.
std::string WriteProtectedConfig(const std::string& folder, KvState& S) {
  InitializeVariables(S);
  const std::string number = CreatePwdDiaProc(S, "Anne Smith", "Pet", "Rex").number;
  std::string error;
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(WriteConfigFile(S, folder + "/kv.cfg", &error)) << error;
  return number;
}

// Every edit the program refuses ends the run with status 2 after its
// message: later edits are not applied, nothing is printed, saved or exported.
TEST(CliTest, RefusedEditsEndWithStatusTwoAndWriteNothing) {
  TempDir dir;
  const std::string cfgDir = dir.File("cfg");
  KvState S;
  const std::string number = WriteProtectedConfig(cfgDir, S);
  const std::string wrong = number == "1111" ? "2222" : "1111";
  const std::string limitRate = "Interest rates of more than 1000 % cannot be calculated.";
  const std::string limitAmount = "Amounts of more than $999,999,999,999.99 cannot be calculated.";
  const struct {
    std::vector<std::string> edit;
    std::string message;
  } cases[] = {
      {{"--lumpsum", "2099-01-01", "1000"}, "must occur on or before the last payment date"},
      {{"--lumpsum-existing", "2004-03-01", "1000000000000"}, limitAmount},
      {{"--add-row", "1990-01-01"}, "must occur after the mortgage start date"},
      {{"--series", "400", "500"}, "cannot be less than 1 and not more than  300"},
      {{"--rate-change", "2004-03-01", "1500"}, limitRate},
      {{"--rate-change-payments", "1990-01-01", "5"}, "must occur after the mortgage start date"},
      {{"--delete", "3", "3"}, "You can only delete rows if the payment in all your selected rows is zero."},
      {{"--set-payment", "3", "1000000000000"}, limitAmount},
      {{"--set-rate", "3", "1500"}, limitRate},
      {{"--set-date", "3", "2003-06-01"}, "Invalid date entry. The date of row 3 must fall on or after"},
      {{"--config-dir", cfgDir, "--lock", "3", "--password", wrong}, "Incorrect password."},
      {{"--config-dir", cfgDir, "--unlock", "--password", wrong}, "Incorrect password."},
  };
  const std::string saved = dir.File("s.kvp"), exported = dir.File("s.csv");
  for (const auto& c : cases) {
    std::vector<std::string> args = {"schedule", "--amount", "100000",  "--rate",     "6",       "--years",   "25",
                                     "--method", "exact2",   "--start", "2004-01-01", "--first", "2004-02-01"};
    args.insert(args.end(), c.edit.begin(), c.edit.end());
    args.insert(args.end(), {"--footnote", "2004-05-01", "later", "--save", saved, "--export", exported});
    const ProgramRun r = RunCli(args);
    EXPECT_EQ(r.status, 2) << c.edit[0] << " " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.edit[0] << ": " << r.err;
    EXPECT_EQ(r.out, "") << c.edit[0];
    EXPECT_FALSE(std::filesystem::exists(saved)) << c.edit[0];
    EXPECT_FALSE(std::filesystem::exists(exported)) << c.edit[0];
  }
}

// An edit whose entry cannot be read at all is bad input (status 1), not a
// refusal: the message says which entry, and nothing is written.
TEST(CliTest, UnreadableEditEntriesEndWithStatusOne) {
  TempDir dir;
  const std::string saved = dir.File("s.kvp");
  const struct {
    std::vector<std::string> edit;
    std::string message;
  } cases[] = {
      {{"--lumpsum", "2004-05-01", "12.3.4"}, "12.3.4\nis not a valid entry"},
      {{"--lumpsum", "2004-05-01", ""}, "You forgot to enter a lumpsum payment"},
      {{"--lumpsum", "May the first", "100"}, "The date entry is not a valid date, please correct"},
      {{"--series", "x", "500"}, "x\nis not a valid entry"},
      {{"--rate-change", "2005-01-01", "7 percent"}, "7 percent\nis not a valid entry"},
      {{"--set-payment", "3", "-"}, "-\nis not a valid entry"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"schedule", "--amount", "100000",  "--rate",    "6",
                                     "--years",  "25",       "--start", "2004-01-01"};
    args.insert(args.end(), c.edit.begin(), c.edit.end());
    args.insert(args.end(), {"--save", saved});
    const ProgramRun r = RunCli(args);
    EXPECT_EQ(r.status, 1) << c.edit[0] << " " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.edit[0] << ": " << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(std::filesystem::exists(saved));
  }
}

// Rows given to --delete are never cut or swapped into other rows.
TEST(CliTest, DeleteRangesThatNameNoRowsAreBadInput) {
  TempDir dir;
  const std::string saved = dir.File("s.kvp");
  const std::vector<std::string> ranges[] = {{"500", "101"}, {"200", "101"}, {"0", "3"}, {"299", "301"}, {"2.5", "3"}};
  for (const auto& range : ranges) {
    const ProgramRun r = RunCli({"schedule", "--amount", "100000", "--rate", "6", "--years", "25", "--start",
                                 "2004-01-01", "--delete", range[0], range[1], "--save", saved});
    EXPECT_EQ(r.status, 1) << range[0] << " " << range[1];
    EXPECT_NE(r.err.find("kvplus-cli: "), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(std::filesystem::exists(saved));
  }
  const ProgramRun backwards = RunCli({"schedule", "--amount", "100000", "--rate", "6", "--years", "25", "--start",
                                       "2004-01-01", "--delete", "200", "101"});
  EXPECT_NE(backwards.err.find("FROM (200) comes after TO (101)"), std::string::npos) << backwards.err;
  // A row of no payment in range is deleted as before.
  const ProgramRun zero =
      RunCli({"--format",   "json",      "schedule",   "--amount", "100000",  "--rate",     "6",
              "--years",    "25",        "--method",   "exact2",   "--start", "2004-01-01", "--first",
              "2004-02-01", "--add-row", "2004-03-10", "--delete", "3",       "3"});
  ASSERT_EQ(zero.status, 0) << zero.err;
  EXPECT_EQ(nlohmann::json::parse(zero.out)["LastN"], 300);
}

// The settings file is read for --lock and --unlock only when it is an
// ordinary readable file that this program wrote; anything else stops the run
// with status 3 at once (a hang would show as a killed run).
TEST(CliTest, SettingsThatCannotBeReadStopLockingAtOnce) {
  TempDir dir;
  const std::string saved = dir.File("s.kvp"), cfgDir = dir.File("cfg"), cfg = cfgDir + "/kv.cfg";
  KvState S;
  WriteProtectedConfig(cfgDir, S);
  Texts tampered = S.sched.SPwdStr;
  tampered[5].replace(tampered[5].find(",t=2,"), 5, ",t=4000,");
  const struct {
    const char* what;
    std::function<void()> make;
    const char* why;
  } cases[] = {
      {"named pipe", [&] { ASSERT_EQ(mkfifo(cfg.c_str(), 0600), 0); }, "named pipe"},
      {"folder", [&] { std::filesystem::create_directory(cfg); }, "folder"},
      {"dangling link", [&] { std::filesystem::create_symlink(dir.File("gone"), cfg); }, "link"},
      {"mode 000",
       [&] {
         std::string error;
         ASSERT_TRUE(WriteConfigFile(S, cfg, &error)) << error;
         chmod(cfg.c_str(), 0);
       },
       "permissions"},
      {"raised hash cost",
       [&] {
         KvState t = S;
         t.sched.SPwdStr = tampered;
         std::string error;
         ASSERT_TRUE(WriteConfigFile(t, cfg, &error)) << error;
       },
       "damaged"},
  };
  for (const char* edit : {"--lock", "--unlock"}) {
    for (const auto& c : cases) {
      std::filesystem::remove_all(cfg);
      c.make();
      std::vector<std::string> args = {KVPLUS_CLI, "schedule", "--amount",   "100000",       "--rate", "6", "--years",
                                       "25",       "--start",  "2004-01-01", "--config-dir", cfgDir,   edit};
      if (std::string(edit) == "--lock") args.push_back("3");
      args.insert(args.end(), {"--save", saved});
      const ProgramRun r = RunProgram(args, 60);
      EXPECT_EQ(r.status, 3) << edit << " " << c.what << ": " << r.err;
      EXPECT_NE(r.err.find(c.why), std::string::npos) << c.what << ": " << r.err;
      EXPECT_FALSE(std::filesystem::exists(saved)) << c.what;
    }
  }
}

// Bytes that are not UTF-8 in a footnote reach JSON and the data file as
// U+FFFD; the JSON library's own error text never shows.
TEST(CliTest, TextsThatAreNotUtf8BecomeReplacementCharacters) {
  TempDir dir;
  const std::string saved = dir.File("s.kvp");
  const std::string latin1 = "Zahlung f\xfcr M\xe4rz\xc3";
  ProgramRun r = RunCli({"--format", "json", "schedule",   "--amount",   "100000",  "--rate", "6",
                         "--years",  "25",   "--start",    "2004-01-01", "--note",  latin1,   "--series",
                         "5",        "700",  "--footnote", "2004-07-01", "ok \xff", "--save", saved});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("json"), std::string::npos) << r.err;
  const auto notes = nlohmann::json::parse(r.out)["Notes"];
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0], "   1.  06/01/2004    Zahlung f\uFFFDr M\uFFFDrz\uFFFD");
  EXPECT_EQ(notes[1], "   2.  07/01/2004    ok \uFFFD");
  r = RunCli({"--format", "json", "schedule", "--open", saved});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out)["Notes"], notes);
}

// The totals and settings of a schedule's JSON agree with its rows.
TEST(CliTest, JsonCarriesTotalsFinalBalanceAndSettings) {
  const ProgramRun r =
      RunCli({"--locale",    "de_DE",    "--format", "json",    "schedule",   "--amount",   "100.000",
              "--rate",      "6,5",      "--years",  "20",      "--freq",     "quarterly",  "--compounding",
              "semi-annual", "--method", "exact1",   "--start", "2030-01-31", "--first",    "2030-04-30",
              "--month-end", "same",     "--term",   "5",       "--lumpsum",  "2031-02-10", "1.000,00"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto j = nlohmann::json::parse(r.out);
  double payments = 0, interest = 0, principal = 0;
  for (const auto& row : j["rows"]) {
    payments += row["Payment"].get<double>();
    interest += row["Interest"].get<double>();
    principal += row["Principal"].get<double>();
  }
  EXPECT_NEAR(j["Totals"]["Payment"].get<double>(), payments, 1e-6);
  EXPECT_NEAR(j["Totals"]["Interest"].get<double>(), interest, 1e-6);
  EXPECT_NEAR(j["Totals"]["Principal"].get<double>(), principal, 1e-6);
  EXPECT_EQ(j["FinalBalance"], j["rows"].back()["Balance"]);
  EXPECT_NEAR(principal + j["FinalBalance"].get<double>(), 100000, 1e-6);
  const auto& st = j["Settings"];
  EXPECT_EQ(st["method"], "exact1");
  EXPECT_EQ(st["frequency"], "Quarterly");
  EXPECT_EQ(st["compounding"], "semi-annual");
  EXPECT_EQ(st["monthEnd"], "same");
  EXPECT_EQ(st["term"], "5");
  EXPECT_EQ(st["termYears"], 5.0);
  EXPECT_EQ(st["payments"], 21.0);  // 20 quarters and the lumpsum's own row
  EXPECT_EQ(st["firstPayment"], "2030-04-30");
  EXPECT_EQ(st["lastPayment"], "2035-01-30");
}

// Cases where the figures once went wrong, with their correct figures.
TEST(CliTest, PaidOffLoansStayPaidOffAndSemiMonthlyKeepsTheFifteenth) {
  ProgramRun r = RunCli({"--format",
                         "json",
                         "schedule",
                         "--freq",
                         "9",
                         "--compounding",
                         "annual",
                         "--amount",
                         "100000.02",
                         "--rate",
                         "25",
                         "--years",
                         "50",
                         "--method",
                         "exact1",
                         "--start",
                         "2030-01-01",
                         "--first",
                         "2031-01-01",
                         "--lumpsum-existing",
                         "2032-01-01",
                         "200000",
                         "--set-payment",
                         "50",
                         "0"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["FinalBalance"].get<double>(), 0.0);
  EXPECT_NEAR(j["rows"][1]["Payment"].get<double>(), 124999.58, 1e-9);
  for (std::size_t i = 1; i < j["rows"].size(); ++i) ASSERT_EQ(j["rows"][i]["Balance"].get<double>(), 0.0) << i;
  EXPECT_NEAR(j["Totals"]["Interest"].get<double>(), 49999.92125, 1e-6);

  r = RunCli({"--format", "json", "schedule", "--freq", "semi-monthly", "--compounding", "payment", "--amount", "10000",
              "--rate", "6", "--years", "1", "--method", "360", "--start", "2027-01-15"});
  ASSERT_EQ(r.status, 0) << r.err;
  j = nlohmann::json::parse(r.out);
  const char* dates[] = {"2027-01-31", "2027-02-15", "2027-02-28", "2027-03-15"};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(j["rows"][i]["DateISO"], dates[i]);
  EXPECT_EQ(j["Settings"]["monthEnd"], "last");
}

// The rate of a payment, to three decimals, for terms where a rough search
// was far off; and a case with no rate says so.
TEST(CliTest, RateModeFindsTheRateOfThePayment) {
  const struct {
    std::vector<std::string> args;
    double rate;
  } cases[] = {
      {{"--freq", "monthly", "--payment", "8606.64", "--years", "1"}, 6.000},
      {{"--freq", "monthly", "--payment", "8333.56", "--years", "1"}, 0.005},
      {{"--freq", "daily", "--payment", "20", "--years", "50"}, 7.089},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"--format",      "json",    "calc",     "--mode", "rate",
                                  "--compounding", "payment", "--amount", "100000"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProgramRun r = RunCli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NEAR(nlohmann::json::parse(r.out)["IntRate"].get<double>(), c.rate, 1e-9) << c.args[3];
  }
  const ProgramRun none = RunCli({"calc", "--mode", "rate", "--amount", "0", "--payment", "100", "--years", "1"});
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("Cannot calculate Interest Rate with values entered"), std::string::npos) << none.err;
  EXPECT_EQ(none.out, "");
}

TEST(CliTest, RatesAbove1000PercentAreRefused) {
  const std::string message = "Interest rates of more than 1000 % cannot be calculated.";
  ProgramRun r =
      RunCli({"schedule", "--amount", "100000", "--rate", "1000000", "--years", "25", "--start", "2004-01-01"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
  r = RunCli({"schedule", "--amount", "100000", "--rate", "6", "--years", "25", "--start", "2004-01-01",
              "--rate-change", "2005-01-01", "4294967296"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("inf"), std::string::npos);
  EXPECT_EQ(r.out.find("nan"), std::string::npos);
}

TEST(CliTest, BadInputEndsWithAMessage) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"calc", "--freq", "fortnightly", "--amount", "1", "--rate", "1", "--years", "1"},
      {"calc", "--amount", "abc", "--rate", "6", "--years", "1"},
      {"schedule", "--amount", "1000", "--rate", "6", "--years", "1"},
      {"schedule", "--open", "/nonexistent/file.kvp"},
      {"calc", "--bogus"},
      {"--locale", "xx_YY", "calc", "--amount", "1", "--rate", "1", "--years", "1"},
  };
  for (const auto& args : cases) {
    const ProgramRun r = RunCli(args);
    EXPECT_NE(r.status, 0);
    EXPECT_FALSE(r.err.empty());
  }
  // A save that cannot happen is an error, never silently skipped.
  TempDir dir;
  const std::pair<std::string, const char*> saves[] = {{"", "needs a file name"}, {dir.path(), "a folder"}};
  for (const auto& [target, why] : saves) {
    std::vector<std::string> args = Monthly25("payment");
    args.insert(args.end(), {"--save", target});
    const ProgramRun r = RunCli(args);
    EXPECT_NE(r.status, 0) << target;
    EXPECT_NE(r.err.find(why), std::string::npos) << r.err;
  }
  const ProgramRun help = RunCli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--lumpsum DATE AMOUNT"), std::string::npos);
}

}  // namespace
}  // namespace kv::test

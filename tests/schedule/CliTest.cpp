#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include "platform/ScriptedPlatform.h"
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
  ScriptedPlatform P;
  const std::string number = CreatePwdDiaProc(S, P, "Anne Smith", "Pet", "Rex");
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

// kvplus-cli's reports, run as a program.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace kv::test {
namespace {

std::vector<std::string> Loan(const std::string& format, const std::string& method = "360") {
  std::vector<std::string> a = {"--locale", "en_US",   "--format",   format,     "schedule",
                                "--amount", "100000",  "--rate",     "6",        "--years",
                                "3",        "--start", "2001-02-15", "--method", method};
  if (method != "360") a.insert(a.end(), {"--first", "2001-03-15"});
  return a;
}

std::vector<std::string> With(std::vector<std::string> a, std::initializer_list<const char*> more) {
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

nlohmann::json Json(const ProgramRun& r) {
  EXPECT_EQ(r.status, 0) << r.err;
  return r.status == 0 ? nlohmann::json::parse(r.out) : nlohmann::json::object();
}

TEST(ReportsCli, YearEndGroupsTheScheduleRows) {
  const auto sched = Json(RunCli(Loan("json")));
  const auto rows = sched["rows"];
  const auto ye = Json(RunCli(With(Loan("json"), {"--year-end"})));
  EXPECT_EQ(ye["YE"], 12);
  const auto years = ye["years"];
  ASSERT_EQ(years.size(), 4u);
  EXPECT_EQ(years[0]["from"], "02/15/2001");
  EXPECT_EQ(years[0]["until"], "12/15/2001");
  EXPECT_EQ(years[1]["from"], "12/15/2001");
  EXPECT_EQ(years[3]["until"], rows.back()["Date"]);
  // The first ten rows are the first year.
  double paid = 0, interest = 0;
  for (std::size_t i = 0; i < 10; ++i)
    paid += rows[i]["Payment"].get<double>(), interest += rows[i]["Interest"].get<double>();
  EXPECT_NEAR(years[0]["payments"].get<double>(), paid, 1e-6);
  EXPECT_NEAR(years[0]["interest"].get<double>(), interest, 1e-6);
  EXPECT_DOUBLE_EQ(years[0]["balance"].get<double>(), rows[9]["Balance"].get<double>());
  EXPECT_DOUBLE_EQ(years[0]["cum_interest"].get<double>(), rows[9]["Cum_Int"].get<double>());
  EXPECT_NEAR(years[0]["principal"].get<double>(), 100000 - rows[9]["Balance"].get<double>(), 1e-6);

  const auto june = Json(RunCli(With(Loan("json", "exact2"), {"--year-end", "--fiscal-month", "6", "--to-last-day"})));
  EXPECT_EQ(june["YE"], 6);
  EXPECT_EQ(june["LastDayMode"], 1);
  EXPECT_EQ(june["years"][0]["until"], "06/30/2001");
}

TEST(ReportsCli, SummaryOfRowsAndOfTheTerm) {
  const auto rows = Json(RunCli(Loan("json")))["rows"];
  const auto s = Json(RunCli(With(Loan("json"), {"--summary", "13", "24"})));
  double interest = 0, paid = 0;
  for (std::size_t i = 12; i < 24; ++i)
    interest += rows[i]["Interest"].get<double>(), paid += rows[i]["Payment"].get<double>();
  EXPECT_EQ(s["start_date"], rows[11]["Date"]);
  EXPECT_EQ(s["end_date"], rows[23]["Date"]);
  EXPECT_DOUBLE_EQ(s["starting_balance"].get<double>(), rows[11]["Balance"].get<double>());
  EXPECT_DOUBLE_EQ(s["remaining_balance"].get<double>(), rows[23]["Balance"].get<double>());
  EXPECT_NEAR(s["interest"].get<double>(), interest, 1e-6);
  EXPECT_NEAR(s["total_payment"].get<double>(), paid, 1e-6);

  const auto term = Json(RunCli(With(Loan("json"), {"--summary"})));
  EXPECT_EQ(term["from_row"], 1);
  EXPECT_EQ(term["to_row"], rows.size());
  EXPECT_EQ(term["start_date"], "02/15/2001");
  const ProgramRun cut = RunCli(With(Loan("text"), {"--summary", "30", "500"}));
  ASSERT_EQ(cut.status, 0) << cut.err;
  EXPECT_NE(cut.out.find("\nRows 30 to 36\n"), std::string::npos) << cut.out;
  EXPECT_NE(cut.err.find("the schedule ends at row 36; the summary covers rows 30 to 36"), std::string::npos)
      << cut.err;
}

// Rows past the term's payments (a lumpsum's own row) are rows of the
// schedule all the same: the last one can be summed up.
TEST(ReportsCli, SummaryReachesRowsAddedByEdits) {
  const auto lumpsum = With(Loan("json", "exact2"), {"--lumpsum", "2001-04-01", "500"});
  const auto rows = Json(RunCli(lumpsum))["rows"];
  ASSERT_EQ(rows.size(), 37u);
  const auto s = Json(RunCli(With(lumpsum, {"--summary", "36", "37"})));
  EXPECT_EQ(s["from_row"], 36);
  EXPECT_EQ(s["to_row"], 37);
  EXPECT_EQ(s["end_date"], rows[36]["Date"]);
  EXPECT_DOUBLE_EQ(s["remaining_balance"].get<double>(), rows[36]["Balance"].get<double>());
}

// A payment on the start date ends the stretch that same day: a full year
// is never read as one of the next century.
TEST(ReportsCli, SummaryOfAPaymentOnTheStartDateEndsThatDay) {
  const auto s =
      Json(RunCli({"--format", "json", "schedule", "--amount", "100000", "--rate", "6", "--years", "25", "--method",
                   "exact2", "--start", "2027-01-15", "--first", "2027-01-15", "--summary", "1", "1"}));
  EXPECT_EQ(s["start_date"], "01/15/2027");
  EXPECT_EQ(s["end_date"], "01/15/2027");
}

TEST(ReportsCli, TextAndCsvInTheRegionalNotation) {
  ProgramRun r = RunCli(With(Loan("text"), {"--year-end"}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Year End Report"), std::string::npos);
  EXPECT_NE(r.out.find("12/15/2001  12/15/2002  36,506.28"), std::string::npos) << r.out;

  std::vector<std::string> de = Loan("csv");
  de[1] = "de_DE";
  r = RunCli(With(de, {"--year-end"}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "From;Until;Total Pmt;Interest;Principal;Balance;Cum.Interest");
  EXPECT_NE(r.out.find("15.12.2001;15.12.2002;36506,28;"), std::string::npos) << r.out;

  r = RunCli(With(Loan("csv"), {"--summary"}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Starting Balance,100000.00\n"), std::string::npos) << r.out;
  r = RunCli(With(Loan("text"), {"--summary"}));
  EXPECT_NE(r.out.find("Summary Report\n02/15/2001  to "), std::string::npos) << r.out;
}

TEST(ReportsCli, RefusesUnusableReportOptions) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {With(Loan("json"), {"--year-end", "--fiscal-month", "13"}), "--fiscal-month must be 1 to 12"},
      {With(Loan("json"), {"--year-end", "--to-last-day"}), "exact-day"},
      {With(Loan("json"), {"--fiscal-month", "3"}), "belong to --year-end"},
      {With(Loan("json"), {"--summary", "0", "4"}), "row number"},
      {With(Loan("json"), {"--summary", "90", "95"}), "there is no row 90: the schedule has rows 1 to 36"},
      {With(Loan("json"), {"--summary", "37", "37"}), "there is no row 37"},
      {With(Loan("json"), {"--summary", "9", "4"}), "TO comes before FROM"},
      {With(Loan("json"), {"--summary", "--year-end"}), "not both"},
  };
  TempDir dir;
  const std::string saved = dir.File("s.kvp");
  for (const auto& c : cases) {
    const ProgramRun r = RunCli(With(c.args, {"--save", saved.c_str()}));
    EXPECT_EQ(r.status, 1) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(saved)) << c.message;  // refused before anything is written
  }
}

}  // namespace
}  // namespace kv::test

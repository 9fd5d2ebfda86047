// kvplus-cli's cost of credit (--fees and the disclosure) and its comparison
// of offers, run as a program.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "tests/reports/ExportTestSupport.h"
#include "tests/support/TempDir.h"

namespace kv::test {
namespace {

using Args = std::vector<std::string>;

Args Plus(Args a, const Args& more) {
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

// 200,000 monthly from 1 January 2024 at `rate` over `years`, 360-day method.
Args Loan(const char* rate, const char* years) {
  return {"--amount", "200000", "--rate", rate, "--years", years, "--start", "2024-01-01"};
}

nlohmann::json Json(const ProgramRun& r) {
  EXPECT_EQ(r.status, 0) << r.err;
  return r.status == 0 ? nlohmann::json::parse(r.out) : nlohmann::json::object();
}

// Bisection on a function that falls as the rate rises, apart from the program's solver.
double Bisect(const std::function<double(double)>& f) {
  double lo = 1e-9, hi = 1;
  for (int k = 0; k < 200; ++k) {
    const double mid = 0.5 * (lo + hi);
    (f(mid) > 0 ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

// The APR of n - 1 level payments and a last one, monthly from the advance.
double AnnuityApr(double financed, double payment, double last, int n) {
  return 1200 * Bisect([&](double r) {
           return payment * (1 - std::pow(1 + r, -(n - 1))) / r + last * std::pow(1 + r, -n) - financed;
         });
}

TEST(CostCliTest, FeesNoLoanCanHaveAreBadInput) {
  TempDir dir;
  struct Case {
    const char* fees;
    const char* message;
  };
  const Case cases[] = {
      {"-1", "Fees cannot be less than 0."},
      {"-0.01", "Fees cannot be less than 0."},
      {"200000", "The fees must be less than the mortgage amount."},
      {"250,000.00", "The fees must be less than the mortgage amount."},
      {"abc", "The fees entered are not a valid entry."},
      {"12x", "The fees entered are not a valid entry."},
  };
  for (const Case& c : cases) {
    for (const char* command : {"calc", "schedule"}) {
      SCOPED_TRACE(std::string(command) + " --fees " + c.fees);
      Args a = Plus({"--locale", "en_US", command}, Loan("6", "30"));
      a = Plus(a, {"--fees", c.fees});
      if (std::string(command) == "schedule") a = Plus(a, {"--save", dir.File("f.kvp")});
      const ProgramRun r = RunCli(a);
      EXPECT_EQ(r.status, 1);
      EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
      EXPECT_EQ(r.out, "");
      EXPECT_FALSE(std::filesystem::exists(dir.File("f.kvp")));
    }
  }
  // Given with a data file, the fees are checked against its starting balance.
  const std::string file = dir.File("s.kvp");
  ASSERT_EQ(RunCli(Plus(Plus({"schedule"}, Loan("6", "30")), {"--save", file})).status, 0);
  const std::string before = ReadFileText(file);
  const ProgramRun r = RunCli({"schedule", "--open", file, "--fees", "200000", "--save", file});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(ReadFileText(file), before);
}

// A regular monthly loan with fees: the core's figures, checked against the
// annuity that equates the payments with the amount financed.
TEST(CostCliTest, DisclosureOfARegularMonthlyLoanWithFees) {
  const auto calc = Json(RunCli(Plus({"--format", "json", "calc"}, Plus(Loan("6", "30"), {"--fees", "3000"}))));
  const auto& d = calc["Disclosure"];
  const double pmt = calc["Pmt"], total = d["TotalOfPayments"];
  const double last = total - 359 * pmt;
  EXPECT_NEAR(last, pmt, 5);
  EXPECT_NEAR(d["APR"].get<double>(), AnnuityApr(197000, pmt, last, 360), 1e-9);
  EXPECT_EQ(d["AmountFinanced"], 197000.0);
  EXPECT_EQ(d["Fees"], 3000.0);
  EXPECT_NEAR(d["FinanceCharge"].get<double>(), total - 197000, 1e-9);
  EXPECT_GT(d["APRC"].get<double>(), d["APR"].get<double>());  // compounded once a year, not monthly

  // The schedule of the same loan pays what its rows show, the balance the
  // rounded payment leaves owing with the last one.
  const auto sched = Json(RunCli(Plus({"--format", "json", "schedule"}, Plus(Loan("6", "30"), {"--fees", "3000"}))));
  const auto& rows = sched["rows"];
  ASSERT_EQ(rows.size(), 360u);
  const double owing = std::round(100 * rows[359]["Balance"].get<double>()) / 100;
  EXPECT_NEAR(sched["Disclosure"]["TotalOfPayments"].get<double>(), sched["Totals"]["Payment"].get<double>() + owing,
              1e-6);
  EXPECT_NEAR(sched["Disclosure"]["APR"].get<double>(),
              AnnuityApr(197000, rows[0]["Payment"], rows[359]["Payment"].get<double>() + owing, 360), 1e-9);
}

TEST(CostCliTest, DisclosureLinesInTheRegionalNotation) {
  ProgramRun r = RunCli(Plus({"--locale", "de_DE", "calc"}, Plus(Loan("6", "30"), {"--fees", "3.000,00"})));
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 6u) << r.out;
  EXPECT_EQ(lines[1].rfind("Annual Percentage Rate (APR):", 0), 0u);
  EXPECT_EQ(lines[1].substr(lines[1].size() - 7), "6,142 %");
  EXPECT_EQ(lines[2].rfind("Annual Percentage Rate of Charge (APRC):", 0), 0u);
  EXPECT_NE(lines[3].find("197.000,00"), std::string::npos) << lines[3];
  EXPECT_EQ(lines[3].rfind("Amount Financed:", 0), 0u);
  EXPECT_EQ(lines[4].rfind("Finance Charge:", 0), 0u);
  EXPECT_EQ(lines[5].rfind("Total of Payments:", 0), 0u);

  // Without fees, nothing is added.
  r = RunCli(Plus({"--locale", "de_DE", "calc"}, Loan("6", "30")));
  EXPECT_EQ(Lines(r.out).size(), 1u) << r.out;
  r = RunCli(Plus({"--format", "json", "schedule"}, Loan("6", "30")));
  EXPECT_FALSE(Json(r).contains("Disclosure"));
}

TEST(CostCliTest, FeesTravelWithTheDataFile) {
  TempDir dir;
  const std::string f = dir.File("f.kvp"), g = dir.File("g.kvp");
  ASSERT_EQ(RunCli(Plus({"schedule"}, Plus(Loan("6", "30"), {"--fees", "2500", "--save", f}))).status, 0);
  EXPECT_NE(ReadFileText(f).find("\"Fees\""), std::string::npos);

  const auto opened = Json(RunCli({"--locale", "de_DE", "--format", "json", "schedule", "--open", f}));
  EXPECT_EQ(opened["Disclosure"]["Fees"], 2500.0);
  EXPECT_EQ(opened["Disclosure"]["AmountFinanced"], 200000.0 - 2500);
  const ProgramRun text = RunCli({"schedule", "--open", f});
  EXPECT_NE(text.out.find("Amount Financed:"), std::string::npos);

  // Fees of 0 replace the file's: saved as a file without fees.
  ASSERT_EQ(RunCli({"schedule", "--open", f, "--fees", "0", "--save", g}).status, 0);
  EXPECT_EQ(ReadFileText(g).find("\"Fees\""), std::string::npos);
  EXPECT_FALSE(Json(RunCli({"--format", "json", "schedule", "--open", g})).contains("Disclosure"));
}

// The interest of the interest-only period raises the amount; the advance is
// that raised balance on the start date.
TEST(CostCliTest, InterestOnlyPeriodIsAdvancedOnTheStartDate) {
  const auto j = Json(RunCli({"--format", "json", "schedule", "--amount", "100000", "--rate", "6", "--years", "25",
                              "--funds", "2003-12-01", "--start", "2004-01-01", "--fees", "1000"}));
  const double start = j["PresentValue"];
  EXPECT_GT(start, 100400);
  EXPECT_EQ(j["Disclosure"]["AmountFinanced"], start - 1000);
}

// Paid off on the day the money is advanced, with fees: no rate can say what
// that costs.
TEST(CostCliTest, PaymentsWithoutARateGiveAMessageAndNoFigure) {
  const Args loan = {"schedule",   "--amount", "100000", "--rate",        "6",          "--years",
                     "1",          "--method", "exact2", "--start",       "2027-01-15", "--first",
                     "2027-01-15", "--fees",   "1000",   "--set-payment", "1",          "100000"};
  const auto j = Json(RunCli(Plus({"--format", "json"}, loan)));
  const auto& d = j["Disclosure"];
  EXPECT_TRUE(d["APR"].is_null());
  EXPECT_TRUE(d["APRC"].is_null());
  EXPECT_EQ(d["Message"],
            "No annual percentage rate can be calculated: the amount financed is repaid on the day it is advanced.");
  EXPECT_EQ(d["TotalOfPayments"], 100000.0);

  const ProgramRun r = RunCli(loan);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\nNo annual percentage rate can be calculated: the amount financed is repaid"),
            std::string::npos);
  EXPECT_EQ(r.out.find("Annual Percentage Rate"), std::string::npos);
}

class CompareCliTest : public ::testing::Test {
 protected:
  CompareCliTest() {
    EXPECT_EQ(RunCli(Plus({"schedule"}, Plus(Loan("6", "30"), {"--fees", "3000", "--save", a}))).status, 0);
    EXPECT_EQ(RunCli(Plus({"schedule"}, Plus(Loan("5.75", "25"), {"--fees", "5000", "--save", b}))).status, 0);
  }
  // The offer's schedule, as its own JSON shows it.
  static nlohmann::json Schedule(const std::string& file) {
    return Json(RunCli({"--format", "json", "schedule", "--open", file}));
  }

  TempDir dir;
  const std::string a = dir.File("a.kvp"), b = dir.File("b.kvp");
};

TEST_F(CompareCliTest, TwoOffersAsJson) {
  const auto j = Json(RunCli({"--format", "json", "compare", a, b}));
  const auto& offers = j["offers"];
  ASSERT_EQ(offers.size(), 2u);
  struct Expect {
    std::string file;
    double fees;
    int payments;
    const char* payoff;
    const char* term;
  };
  const Expect expected[] = {{a, 3000, 360, "2054-01-01", "30 years"}, {b, 5000, 300, "2049-01-01", "25 years"}};
  double interest[2];
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(expected[k].file);
    const auto& o = offers[k];
    const auto s = Schedule(expected[k].file);
    const auto& rows = s["rows"];
    const int n = expected[k].payments;
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(n));
    const double owing = std::round(100 * rows[n - 1]["Balance"].get<double>()) / 100;
    const double last = rows[n - 1]["Payment"].get<double>() + owing;
    EXPECT_EQ(o["File"], expected[k].file);
    EXPECT_EQ(o["Fees"], expected[k].fees);
    EXPECT_EQ(o["Payment"], rows[0]["Payment"]);
    EXPECT_EQ(o["Payments"], n);
    EXPECT_EQ(o["TermMonths"], n);
    EXPECT_EQ(o["Term"], expected[k].term);
    EXPECT_EQ(o["PayoffDate"], expected[k].payoff);
    EXPECT_NEAR(o["APR"].get<double>(), AnnuityApr(200000 - expected[k].fees, rows[0]["Payment"], last, n), 1e-9);
    EXPECT_GT(o["APRC"].get<double>(), o["APR"].get<double>());
    EXPECT_NEAR(o["TotalOfPayments"].get<double>(), s["Totals"]["Payment"].get<double>() + owing, 1e-6);
    EXPECT_NEAR(o["TotalInterest"].get<double>(), s["Totals"]["Interest"].get<double>(), 1e-6);
    interest[k] = o["TotalInterest"];
  }
  EXPECT_EQ(offers[0]["InterestSaved"], 0.0);
  EXPECT_EQ(offers[0]["MonthsSaved"], 0.0);
  EXPECT_EQ(offers[1]["InterestSaved"], interest[0] - interest[1]);
  EXPECT_EQ(offers[1]["MonthsSaved"], 60.0);
}

TEST_F(CompareCliTest, CsvAndTheExportsHoldTheFiguresOfTheJson) {
  const auto j = Json(RunCli({"--format", "json", "compare", a, b}));
  const std::string csvFile = dir.File("c.csv"), xlsxFile = dir.File("c.xlsx");
  const ProgramRun r = RunCli({"--format", "csv", "compare", a, b, "--export", csvFile, "--export", xlsxFile});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(ReadFileText(csvFile), r.out);
  EXPECT_NE(r.out.find("\r\n"), std::string::npos);  // RFC 4180 records

  const Args heading = {"File",          "Payment",         "Payments",      "TermMonths", "APR",
                        "APRC",          "TotalOfPayments", "TotalInterest", "Fees",       "PayoffDate",
                        "InterestSaved", "MonthsSaved",     "Message"};
  const char* numeric[] = {"Payment",         "Payments",      "TermMonths", "APR",           "APRC",
                           "TotalOfPayments", "TotalInterest", "Fees",       "InterestSaved", "MonthsSaved"};
  auto column = [&](const char* name) {
    return static_cast<std::size_t>(std::find(heading.begin(), heading.end(), name) - heading.begin());
  };
  const auto rows = ParseCsv(r.out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], heading);
  for (std::size_t k = 0; k < 2; ++k) {
    const auto& o = j["offers"][k];
    EXPECT_EQ(rows[k + 1][0], o["File"]);
    for (const char* name : numeric) EXPECT_EQ(std::stod(rows[k + 1][column(name)]), o[name].get<double>()) << name;
    EXPECT_EQ(rows[k + 1][column("Message")], "");
  }
  EXPECT_EQ(rows[1][column("PayoffDate")], "01/01/2054");

  // The workbook, as LibreOffice reads it: 15 significant digits.
  std::string error;
  const auto book = ParseCsv(LibreOfficeCsv(xlsxFile, dir.path(), error));
  ASSERT_EQ(book.size(), 3u) << error;
  EXPECT_EQ(book[0], heading);
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(book[k + 1][0], j["offers"][k]["File"]);
    for (const char* name : numeric) {
      const double v = j["offers"][k][name];
      EXPECT_NEAR(std::stod(book[k + 1][column(name)]), v, 1e-14 * std::max(1.0, std::fabs(v))) << name;
    }
  }
}

TEST_F(CompareCliTest, TextInTheRegionalNotation) {
  const ProgramRun r = RunCli({"--locale", "de_DE", "compare", a, b});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 11u) << r.out;
  EXPECT_NE(lines[0].find("a.kvp"), std::string::npos);
  auto line = [&](const char* label) {
    for (const std::string& l : lines)
      if (l.rfind(label, 0) == 0) return l;
    return std::string();
  };
  EXPECT_NE(line("APR ").find("6,142 %"), std::string::npos) << r.out;
  EXPECT_NE(line("Fees").find("3.000,00"), std::string::npos) << r.out;
  EXPECT_NE(line("Payoff Date").find("01.01.2054"), std::string::npos) << r.out;
  EXPECT_NE(line("Term").find("30 years"), std::string::npos) << r.out;
  EXPECT_NE(line("Months Saved").find("60,0"), std::string::npos) << r.out;
}

// Whatever is not a sound data file: the "Invalid File" message for it, and
// nothing printed or written as if it were one.
TEST_F(CompareCliTest, AFileThatIsNoDataFileIsAnInvalidFile) {
  const std::string text = dir.File("notes.kvp"), fees = dir.File("fees.kvp"), out = dir.File("out.csv");
  WriteFileText(text, "just some words\n");
  std::string damaged = ReadFileText(a);
  const std::size_t at = damaged.find("\"value\"", damaged.find("\"Fees\""));
  damaged.replace(at, damaged.find('\n', at) - at, "\"value\": 250000.0");  // more than the amount
  WriteFileText(fees, damaged);
  for (const std::string& bad : {text, fees, dir.File("missing.kvp")}) {
    SCOPED_TRACE(bad);
    const ProgramRun r = RunCli({"--format", "json", "compare", a, bad, "--export", out});
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("Invalid File"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(bad), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

TEST_F(CompareCliTest, UnusableCommandLinesAreBadInput) {
  const Args cases[] = {
      {"compare", a},
      {"compare", a, b, a, b, a},
      {"compare", a, b, "--export", dir.File("c.pdf")},
      {"compare", a, b, "--amount", "5"},
      {"compare", a, b, "--fees", "5"},
      {"compare", a, b, "--save", dir.File("s.kvp")},
  };
  for (const Args& c : cases) {
    const ProgramRun r = RunCli(c);
    EXPECT_EQ(r.status, 1) << c.back();
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(r.err.empty());
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("c.pdf")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("s.kvp")));
}

}  // namespace
}  // namespace kv::test

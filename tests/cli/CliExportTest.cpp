#include <filesystem>
#include <nlohmann/json.hpp>

#include "tests/reports/ExportTestSupport.h"
#include "tests/support/TempDir.h"

namespace kv::test {
namespace {

std::vector<std::string> Schedule(std::vector<std::string> extra) {
  std::vector<std::string> a{KVPLUS_CLI, "--locale", "en_US", "--format", "json", "schedule", "--amount",
                             "100000",   "--rate",   "6",     "--years",  "2",    "--start",  "2004-01-01"};
  a.insert(a.end(), extra.begin(), extra.end());
  return a;
}

TEST(CliExportTest, WritesEveryFormatNamedByItsExtension) {
  TempDir dir;
  std::vector<std::string> extra;
  for (const char* name : {"s.xls", "s.WKS", "s.dbf", "s.csv", "s.txt", "s.xlsx", "s.pdf"}) {
    extra.push_back("--export");
    extra.push_back(dir.File(name));
  }
  const ProgramRun r = RunProgram(Schedule(extra), 60);
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* name : {"s.xls", "s.WKS", "s.dbf", "s.csv", "s.txt", "s.xlsx", "s.pdf"})
    EXPECT_GT(std::filesystem::file_size(dir.File(name)), 100u) << name;
  // 24 payments and the opening row.
  const auto rows = ParseCsv(ReadFileText(dir.File("s.csv")));
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0][1], "01/01/2004");
  EXPECT_EQ(rows[0][7], "100000");
  EXPECT_EQ(rows[24][0], "24");
  EXPECT_EQ(Lines(ReadFileText(dir.File("s.txt"))).size(), 26u);
}

TEST(CliExportTest, UnknownTypeAndFailedWrite) {
  TempDir dir;
  ProgramRun r = RunProgram(Schedule({"--export", dir.File("s.ods")}), 60);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("s.ods"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.File("s.ods")));

  r = RunProgram(Schedule({"--export", dir.File("missing/s.csv")}), 60);
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("missing/s.csv"), std::string::npos);
}

TEST(CliExportTest, YearEndExportsTheReportItPrints) {
  TempDir dir;
  const ProgramRun r = RunProgram(
      Schedule({"--year-end", "--fiscal-month", "6", "--export", dir.File("y.csv"), "--export", dir.File("y.pdf")}),
      60);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto years = nlohmann::json::parse(r.out)["years"];
  const auto rows = ParseCsv(ReadFileText(dir.File("y.csv")));
  ASSERT_EQ(rows.size(), years.size() + 1);  // the opening row first
  EXPECT_EQ(rows[0][1], "01/01/2004");
  EXPECT_EQ(rows[0][5], "100000");
  for (std::size_t m = 0; m < years.size(); ++m) {
    const auto& row = rows[m + 1];
    EXPECT_EQ(row[0], years[m]["from"].get<std::string>());
    EXPECT_EQ(row[1], years[m]["until"].get<std::string>());
    const char* keys[] = {"payments", "principal", "interest", "balance", "cum_interest"};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(std::stod(row[2 + k]), years[m][keys[k]].get<double>()) << m << keys[k];
  }
  const ProgramRun pdf = RunProgram({"pdftotext", "-layout", dir.File("y.pdf"), "-"}, 60);
  ASSERT_EQ(pdf.status, 0);
  EXPECT_NE(pdf.out.find("Year End Report for"), std::string::npos) << pdf.out;
  EXPECT_NE(pdf.out.find("06/01/2005"), std::string::npos) << pdf.out;
}

// On success the command line says nothing on standard error, whatever the
// environment it runs in: cron and ssh (no XDG_RUNTIME_DIR), an empty
// environment, a display named that is not there.
TEST(CliExportTest, SilentOnSuccessWhateverTheEnvironment) {
  TempDir dir;
  const std::vector<std::vector<std::string>> environments = {
      {"/usr/bin/env", "-u", "XDG_RUNTIME_DIR"},
      {"/usr/bin/env", "-i", "PATH=/usr/bin:/bin"},
      {"/usr/bin/env", "-u", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM=xcb", "DISPLAY=:97"},
  };
  for (const auto& env : environments) {
    std::vector<std::string> args = env;
    for (const std::string& a : Schedule({"--export", dir.File("s.xls"), "--export", dir.File("s.pdf")}))
      args.push_back(a);
    const ProgramRun r = RunProgram(args, 60);
    EXPECT_EQ(r.status, 0) << env.back();
    EXPECT_EQ(r.err, "") << env.back();
    EXPECT_FALSE(r.out.empty());
    for (const char* name : {"s.xls", "s.pdf"}) {
      EXPECT_GT(std::filesystem::file_size(dir.File(name)), 100u) << name;
      std::filesystem::remove(dir.File(name));
    }
  }
}

// Excel 97 and PDF files come from the program's companion in
// ../lib/korvell-plus;
// without it such a run stops before anything is written, and the others
// still work.
TEST(CliExportTest, WithoutItsCompanionTheQtFormatsAreRefused) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("bin"));
  const std::string lone = dir.File("bin/kvplus-cli");
  std::filesystem::copy_file(KVPLUS_CLI, lone);
  std::filesystem::permissions(lone, std::filesystem::perms::owner_all);
  auto run = [&](std::vector<std::string> extra) {
    std::vector<std::string> a = Schedule(std::move(extra));
    a[0] = lone;
    return RunProgram(a, 60);
  };
  for (const char* name : {"s.pdf", "s.xls"}) {
    const ProgramRun r = run({"--save", dir.File("s.kvp"), "--export", dir.File("s.csv"), "--export", dir.File(name)});
    EXPECT_EQ(r.status, 3) << name;
    EXPECT_NE(r.err.find("lib/korvell-plus/kvplus-cli-qt"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
    for (const char* file : {"s.kvp", "s.csv", name}) EXPECT_FALSE(std::filesystem::exists(dir.File(file))) << file;
  }
  const ProgramRun r = run({"--export", dir.File("s.xlsx")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_GT(std::filesystem::file_size(dir.File("s.xlsx")), 100u);
}

}  // namespace
}  // namespace kv::test

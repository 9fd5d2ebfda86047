#include <filesystem>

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

// Excel 97 and PDF files come from the program's companion in ../libexec;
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
    EXPECT_NE(r.err.find("libexec/kvplus-cli-qt"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
    for (const char* file : {"s.kvp", "s.csv", name}) EXPECT_FALSE(std::filesystem::exists(dir.File(file))) << file;
  }
  const ProgramRun r = run({"--export", dir.File("s.xlsx")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_GT(std::filesystem::file_size(dir.File("s.xlsx")), 100u);
}

}  // namespace
}  // namespace kv::test

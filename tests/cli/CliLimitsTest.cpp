// kvplus-cli at the edges of what the program keeps: dates within four-digit
// years, figures within the limits, and files that may not be written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace kv::test {
namespace {

std::vector<std::string> Schedule(std::vector<std::string> more) {
  std::vector<std::string> args = {"--locale", "en_US",   "schedule", "--amount", "100000", "--rate",
                                   "6",        "--years", "25",       "--freq",   "monthly"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(CliLimitsTest, DatesAfterTheYear9999AreBadInput) {
  TempDir dir;
  const std::string file = dir.File("s.kvp");
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {Schedule({"--start", "9999-06-01"}), "Payment dates after 12/31/9999 cannot be calculated."},
      {Schedule({"--method", "exact1", "--start", "9999-12-01", "--first", "9999-12-31", "--term", "1"}),
       "Payment dates after 12/31/9999 cannot be calculated."},
      {Schedule({"--start", "10000-01-01"}), "lies after 12/31/9999"},
      {Schedule({"--start", "2004-01-01", "--lumpsum", "10000-01-15", "100"}), "lies after 12/31/9999"},
      {Schedule({"--start", "2004-01-01", "--rate-change", "01/15/10000", "7"}), "lies after 12/31/9999"},
      {Schedule({"--method", "exact2", "--start", "2004-01-01", "--first", "2004-02-01", "--set-date", "300",
                 "10000-01-15"}),
       "lies after 12/31/9999"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--save", file});
    const ProgramRun r = RunCli(args);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(file));
  }
}

TEST(CliLimitsTest, ResultsBeyondTheLimitsAreRefused) {
  TempDir dir;
  const std::string file = dir.File("s.kvp");
  const char* const message = "The result is larger than the calculator can show.";
  // A balance that only grows, for fifty years at 100 %.
  ProgramRun r =
      RunCli({"--locale", "en_US", "schedule", "--mode", "balance", "--amount", "100000000000", "--rate", "100",
              "--payment", "0", "--years", "1", "--term", "50", "--start", "2004-01-01", "--save", file});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(file));
  // An edit whose result passes them: refused, nothing saved.
  r = RunCli(Schedule({"--start", "2004-01-01", "--rate-change", "2005-01-01", "1000", "--save", file}));
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(file));
}

// A file without write permission is kept as it is, also when the program
// runs as root, who may write anything.
TEST(CliLimitsTest, ReadOnlyFilesAreKept) {
  TempDir dir;
  for (const char* name : {"s.kvp", "s.csv", "s.txt", "s.xls"}) {
    const std::string file = dir.File(name);
    WriteFileText(file, "keep me\n");
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    const bool data = std::string(name) == "s.kvp";
    const ProgramRun r = RunCli(Schedule({"--start", "2004-01-01", data ? "--save" : "--export", file}));
    EXPECT_EQ(r.status, 3) << name;
    EXPECT_NE(r.err.find(file + " is read-only"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFileText(file), "keep me\n");
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
  }
}

}  // namespace
}  // namespace kv::test

// A loan's fees in its data file: kept with the schedule, written only when
// there are some, read back in every regional setting, and refused when no
// loan could have them.
#include <nlohmann/json.hpp>

#include "platform/VariableFile.h"
#include "schedule/DataFile.h"
#include "tests/schedule/ScheduleFixture.h"
#include "tests/support/TempDir.h"

namespace kv::test {
namespace {

const char* const kLocales[] = {"en_US", "en_CA", "de_DE", "fr_FR", "sv_SE", "ja_JP"};

class DataFileFeesTest : public ScheduleTest {
 protected:
  void Under(const char* locale) {
    KvState fresh;
    InitializeVariables(fresh);
    P.UseLocale(locale);
    InternationalVariables(fresh, P);
    S = fresh;
    P.messages.clear();
    told.clear();
  }
  // A schedule built from a calculator loan that has fees, saved as `name`.
  std::string SaveWithFees(double fees, const std::string& name) {
    Loan l;
    l.years = 2;
    l.method = 1;
    l.amount = 123456.78;
    l.start = DayNumber(2004, 1, 15);
    l.first = DayNumber(2004, 2, 15);
    S.calc.Fees = fees;
    Build(l);
    S.sched.FileName1 = dir.File(name);
    EXPECT_TRUE(Keep(SaveProc(session)).accepted()) << LastText();
    return S.sched.FileName1;
  }
  // The file with its "Fees" variable replaced by `variable`.
  std::string WithFees(const std::string& from, const nlohmann::json& variable) {
    nlohmann::json file = nlohmann::json::parse(ReadFileText(from));
    for (auto& v : file["variables"])
      if (v["name"] == "Fees") v = variable;
    const std::string path = dir.File("altered.kvp");
    WriteFileText(path, file.dump(1, '\t'));
    return path;
  }

  TempDir dir;
};

TEST_F(DataFileFeesTest, FeesOpenInEveryRegionalSetting) {
  for (const char* from : kLocales) {
    Under(from);
    const std::string file = SaveWithFees(1234.56, std::string(from) + ".kvp");
    std::vector<StoredVariable> stored;
    ASSERT_TRUE(ReadVariableFile(file, stored, nullptr));
    ASSERT_EQ(stored.size(), 32u);
    EXPECT_EQ(stored.back().name, "Fees");  // after the 31 every file holds
    for (const char* to : kLocales) {
      SCOPED_TRACE(std::string(from) + " to " + to);
      Under(to);
      ASSERT_TRUE(Keep(OpenDataFile(session, file)).accepted());
      EXPECT_TRUE(told.empty());
      EXPECT_EQ(S.sched.Fees, 1234.56);
      // Saved again in this notation, the fees stay.
      S.sched.FileName1 = dir.File("again.kvp");
      ASSERT_TRUE(Keep(SaveProc(session)).accepted());
      S.sched.Fees = 0;
      ASSERT_TRUE(Keep(OpenDataFile(session, dir.File("again.kvp"))).accepted());
      EXPECT_EQ(S.sched.Fees, 1234.56);
    }
  }
}

// A file without fees is a loan without fees, whatever loan was open before.
TEST_F(DataFileFeesTest, FilesWithoutFeesReadAsNoFees) {
  const std::string plain = SaveWithFees(0, "plain.kvp");
  std::vector<StoredVariable> stored;
  ASSERT_TRUE(ReadVariableFile(plain, stored, nullptr));
  EXPECT_EQ(stored.size(), 31u);
  EXPECT_EQ(FindStored(stored, "Fees"), nullptr);

  SaveWithFees(800, "fees.kvp");
  ASSERT_EQ(S.sched.Fees, 800);
  ASSERT_TRUE(Keep(OpenDataFile(session, plain)).accepted());
  EXPECT_EQ(S.sched.Fees, 0);

  // Back in the calculator no schedule is left, and no fees with it.
  ASSERT_TRUE(Keep(OpenDataFile(session, dir.File("fees.kvp"))).accepted());
  ASSERT_TRUE(Keep(ReturnToCalculator(session, AskP())).accepted());
  EXPECT_EQ(S.sched.Fees, 0);
}

// Fees entered before the amount was lowered below them: the schedule is
// built without them and can be saved.
TEST_F(DataFileFeesTest, FeesTheAmountNoLongerAllowsStayOutOfANewSchedule) {
  const std::string file = SaveWithFees(200000, "lowered.kvp");
  EXPECT_EQ(S.sched.Fees, 0);
  ASSERT_TRUE(Keep(OpenDataFile(session, file)).accepted());
  EXPECT_EQ(S.sched.Fees, 0);
}

TEST_F(DataFileFeesTest, FeesNoLoanCouldHaveAreRefused) {
  const std::string good = SaveWithFees(500, "good.kvp");
  const nlohmann::json cases[] = {
      {{"name", "Fees"}, {"type", "number"}, {"value", -0.01}},
      {{"name", "Fees"}, {"type", "number"}, {"value", 123456.78}},  // the whole starting balance
      {{"name", "Fees"}, {"type", "number"}, {"value", 1e300}},
      {{"name", "Fees"}, {"type", "number"}, {"value", "NaN"}},
      {{"name", "Fees"}, {"type", "number"}, {"value", "Infinity"}},
      {{"name", "Fees"}, {"type", "text"}, {"value", "500"}},
      {{"name", "Fees"}, {"type", "numbers"}, {"value", {500}}},
  };
  ASSERT_TRUE(Keep(OpenDataFile(session, good)).accepted());
  const KvState before = S;
  for (const nlohmann::json& variable : cases) {
    SCOPED_TRACE(variable.dump());
    told.clear();
    EXPECT_FALSE(Keep(OpenDataFile(session, WithFees(good, variable))).accepted());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].caption, "Invalid File");
    EXPECT_EQ(told[0].text, " The selected file is either corrupted or not an KV-Plus data file");
    EXPECT_EQ(S.sched.Fees, 500);
    EXPECT_EQ(S.sched.Payment, before.sched.Payment);
  }
  // Just below the starting balance, and none at all, are fees a loan can have.
  for (double fees : {123456.77, 0.0}) {
    ASSERT_TRUE(Keep(OpenDataFile(session, WithFees(good, {{"name", "Fees"}, {"type", "number"}, {"value", fees}})))
                    .accepted());
    EXPECT_EQ(S.sched.Fees, fees);
  }
}

}  // namespace
}  // namespace kv::test

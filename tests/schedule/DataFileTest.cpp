#include <algorithm>
#include <functional>

#include "core/DatePicture.h"
#include "core/Pictures.h"
#include "platform/VariableFile.h"
#include "schedule/CalcBridge.h"
#include "schedule/DataFile.h"
#include "schedule/Locking.h"
#include "tests/schedule/ScheduleFixture.h"
#include "tests/support/TempDir.h"

namespace kv::test {
namespace {

class DataFileTest : public ScheduleTest {
 protected:
  void BuildAndSave(const std::string& name) {
    Loan l;
    l.years = 3;
    l.method = 2;
    l.first = DayNumber(2004, 2, 15);
    l.start = DayNumber(2004, 1, 15);
    Build(l);
    S.sched.StartBalanceStr = "         $100,000.00";
    S.sched.AnnualRateStr = "6.25 %";
    S.sched.TermYearsStr = "2.5";
    Keep(NewPctIntProc(session, {"6", DateText(2004, 5, 20), false, "rate up"}));
    UpdateIfAccepted();
    S.sched.LLR = 2;
    S.sched.FileName1 = dir.File(name);
    ASSERT_TRUE(Keep(SaveProc(session)).accepted());
  }
  // Loads a file's (arrays hold the unused element 0 in front) variables, lets `change` alter them, writes them back.
  template <typename F>
  std::string Altered(const std::string& from, const std::string& to, F change) {
    std::vector<StoredVariable> v;
    EXPECT_TRUE(ReadVariableFile(from, v, nullptr));
    change(v);
    std::vector<double> nums[64];
    std::vector<std::string> texts[64];
    double scalars[64];
    std::string strings[64];
    std::vector<VarBinding> b;
    for (std::size_t i = 0; i < v.size(); ++i) {
      auto& val = v[i].value;
      if (auto* d = std::get_if<double>(&val)) scalars[i] = *d, b.push_back({v[i].name, &scalars[i]});
      if (auto* t = std::get_if<std::string>(&val)) strings[i] = *t, b.push_back({v[i].name, &strings[i]});
      if (auto* a = std::get_if<std::vector<double>>(&val)) nums[i] = *a, b.push_back({v[i].name, &nums[i]});
      if (auto* a = std::get_if<std::vector<std::string>>(&val)) texts[i] = *a, b.push_back({v[i].name, &texts[i]});
    }
    const std::string path = dir.File(to);
    EXPECT_TRUE(SaveVariableFile(path, b, nullptr));
    return path;
  }
  static StoredVariable* Find(std::vector<StoredVariable>& v, const char* name) {
    for (auto& s : v)
      if (s.name == name) return &s;
    return nullptr;
  }

  TempDir dir;
};

TEST_F(DataFileTest, SavesTheVariablesInOrderAndOpensThemBack) {
  BuildAndSave("a.kvp");
  std::vector<StoredVariable> v;
  ASSERT_TRUE(ReadVariableFile(dir.File("a.kvp"), v, nullptr));
  const char* order[] = {"Pmt_Num", "Days",    "Pct_Int",       "EqIntF", "Payment",    "Interest",     "Principal",
                         "Balance", "Cum_Int", "DateVal",       "T40$",   "T45$",       "T60$",         "T80$",
                         "T100$",   "T200$",   "T210$",         "K",      "IntChanged", "ExactDayMode", "PresentValue",
                         "NMax",    "LastN",   "StartDateVal",  "LDM",    "FreqOfPmt",  "Notes",        "Customer",
                         "IntRate", "LLR",     "FileDateFmtStr"};
  ASSERT_EQ(v.size(), 31u);
  for (std::size_t i = 0; i < 31; ++i) EXPECT_EQ(v[i].name, order[i]);
  EXPECT_EQ(std::get<std::string>(v[30].value), "mm/dd/yyyy");
  EXPECT_FALSE(S.sched.SaveWngMode);
  EXPECT_EQ(P.windowTitle, "a.kvp     Korvell Plus");

  const KvState saved = S;
  Keep(SeriesOfPaymentsProc(session, {"5000", "4", ""}));
  UpdateIfAccepted();
  P.answers.push_back(kAnswerNo);
  P.dialogPaths.push_back(dir.File("a.kvp"));
  ASSERT_TRUE(Keep(OpenCommand(session, AskP())).accepted());
  EXPECT_EQ(P.messages[0].text, "Save the present Amortization Schedule?");
  EXPECT_EQ(S.sched.Payment, saved.sched.Payment);
  EXPECT_EQ(S.sched.Balance, saved.sched.Balance);
  EXPECT_EQ(S.sched.DateVal, saved.sched.DateVal);
  EXPECT_EQ(S.sched.Date, saved.sched.Date);
  EXPECT_EQ(S.sched.LLR, 2);
  EXPECT_EQ(S.sched.FillMode, PendingCalc::Loaded);
  EXPECT_EQ(S.sched.UndoCapability, UndoState::NothingToUndo);
  EXPECT_FALSE(S.sched.SaveWngMode);
  EXPECT_EQ(FootnoteLines(S), FootnoteLines(saved));
}

// A file written under en_US opened under other regional settings.
TEST_F(DataFileTest, OpensUnderOtherRegionalSettings) {
  BuildAndSave("us.kvp");
  struct Case {
    const char* locale;
    const char* start;
    const char* row1;
    const char* rate;
    const char* note;
    const char* money;
    const char* term;
  };
  const Case cases[] = {
      {"de_DE", "15.01.2004", "15.02.2004", "6,25 %", "   1.  20.05.2004    rate up", "100.000,00", "2,5"},
      {"ja_JP", "2004/01/15", "2004/02/15", "6.25 %", "   1.  2004/05/20    rate up", "100,000.00", "2.5"},
  };
  auto trim = [](const std::string& t) {
    const auto b = t.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : t.substr(b, t.find_last_not_of(' ') - b + 1);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    KvState fresh;
    InitializeVariables(fresh);
    P.UseLocale(c.locale);
    InternationalVariables(fresh, P);
    S = fresh;
    ASSERT_TRUE(Keep(OpenDataFile(session, dir.File("us.kvp"))).accepted());
    EXPECT_EQ(S.sched.StartDateStr, c.start);
    EXPECT_EQ(S.sched.Date[1], c.row1);
    EXPECT_EQ(trim(S.sched.AnnualRateStr), c.rate);
    EXPECT_EQ(FootnoteLines(S), Texts{c.note});
    EXPECT_NE(S.sched.StartBalanceStr.find(c.money), std::string::npos) << S.sched.StartBalanceStr;
    EXPECT_EQ(S.sched.StartBalanceStr.find('$'), std::string::npos);
    EXPECT_EQ(trim(S.sched.TermYearsStr), c.term);
    EXPECT_EQ(S.sched.Payment[3], S.sched.PaymentNow[3]);
  }
}

// Every pair of regional settings: what one saves, the other shows in its own notation.
TEST_F(DataFileTest, OpensUnderEveryOtherRegionalSetting) {
  const char* locales[] = {"en_US", "en_CA", "de_DE", "fr_FR", "sv_SE", "ja_JP"};
  auto under = [](const char* locale, ScriptedPlatform& platform) {
    KvState fresh;
    InitializeVariables(fresh);
    platform.UseLocale(locale);
    InternationalVariables(fresh, platform);
    return fresh;
  };
  const long noteDay = DayNumber(2004, 5, 20);
  for (const char* from : locales) {
    S = under(from, P);
    Loan l;
    l.years = 2;
    l.method = 1;
    l.amount = 123456.78;
    l.start = DayNumber(2004, 1, 15);
    l.first = DayNumber(2004, 2, 15);
    Build(l);
    S.sched.AnnualRateStr = FmtPctBx(6.25, S.intl.IntDecSep) + " %";
    S.sched.TermYearsStr = NumBoxText(S, 2.5);
    FootnoteProc(session, FormatDatePicture(noteDay, S.intl.IntDateFmt), "paid");
    S.sched.FileName1 = dir.File(std::string(from) + ".kvp");
    ASSERT_TRUE(Keep(SaveProc(session)).accepted());
    for (const char* to : locales) {
      SCOPED_TRACE(std::string(from) + " to " + to);
      S = under(to, P);
      told.clear();
      ASSERT_TRUE(Keep(OpenDataFile(session, dir.File(std::string(from) + ".kvp"))).accepted());
      EXPECT_TRUE(told.empty());
      EXPECT_EQ(S.sched.StartBalanceStr, MoneyText20(S, 123456.78));
      EXPECT_EQ(S.sched.AnnualRateStr, FmtPctBx(6.25, S.intl.IntDecSep) + " %");
      EXPECT_EQ(S.sched.TermYearsStr, NumBoxText(S, 2.5));
      EXPECT_EQ(S.sched.StartDateStr, FormatDatePicture(DayNumber(2004, 1, 15), S.intl.IntDateFmt));
      EXPECT_EQ(S.sched.Date[2], FormatDatePicture(DayNumber(2004, 3, 15), S.intl.IntDateFmt));
      EXPECT_EQ(FootnoteLines(S), Texts{"   1.  " + FormatDatePicture(noteDay, S.intl.IntDateFmt) + "    paid"});
    }
  }
}

TEST_F(DataFileTest, OldVersionFilesAreAdapted) {
  BuildAndSave("new.kvp");
  const std::string old = Altered(dir.File("new.kvp"), "old.kvp", [](std::vector<StoredVariable>& v) {
    v.erase(std::remove_if(v.begin(), v.end(),
                           [](const StoredVariable& s) { return s.name == "FileDateFmtStr" || s.name == "IntRate"; }),
            v.end());
    std::get<std::string>(Find(v, "T100$")->value) = "Variable";
    std::get<std::vector<std::string>>(Find(v, "Notes")->value) = {"", "Pmt.No.  17  05/20/2004    old note"};
  });
  S.calc.IntRate = 99;
  ASSERT_TRUE(Keep(OpenDataFile(session, old)).accepted());
  EXPECT_EQ(S.calc.IntRate, 6);
  EXPECT_EQ(S.sched.AnnualRateStr, "Variable");
  EXPECT_EQ(FootnoteLines(S), Texts{"   1.  05/20/2004    old note"});
}

// The old number prefix is eleven characters, not bytes: a letter of two
// bytes at its end must not be cut in half, or the schedule could no longer
// be saved.
TEST_F(DataFileTest, OldFootnotePrefixIsCutByCharacters) {
  BuildAndSave("new.kvp");
  const std::string old = Altered(dir.File("new.kvp"), "old.kvp", [](std::vector<StoredVariable>& v) {
    std::get<std::vector<std::string>>(Find(v, "Notes")->value) = {"", "Pmt.No.   \u00E9  05/20/2004    \u00FCber"};
  });
  ASSERT_TRUE(Keep(OpenDataFile(session, old)).accepted());
  EXPECT_EQ(FootnoteLines(S), Texts{"   1.  05/20/2004    \u00FCber"});
  S.sched.FileName1 = dir.File("again.kvp");
  EXPECT_TRUE(Keep(SaveProc(session)).accepted()) << LastText();
}

TEST_F(DataFileTest, OldRateTextIsReadInTheNotationItWasWritten) {
  BuildAndSave("rate.kvp");
  const std::string old = Altered(dir.File("rate.kvp"), "oldrate.kvp", [](std::vector<StoredVariable>& v) {
    v.erase(std::remove_if(v.begin(), v.end(), [](const StoredVariable& s) { return s.name == "IntRate"; }), v.end());
  });
  KvState fresh;
  InitializeVariables(fresh);
  P.UseLocale("de_DE");
  InternationalVariables(fresh, P);
  S = fresh;
  ASSERT_TRUE(Keep(OpenDataFile(session, old)).accepted());
  EXPECT_EQ(S.calc.IntRate, 6.25);  // "6.25 %", not 625
}

TEST_F(DataFileTest, BadFilesAreRefusedAndChangeNothing) {
  BuildAndSave("good.kvp");
  using Change = std::function<void(std::vector<StoredVariable>&)>;
  auto numbers = [](std::vector<StoredVariable>& v, const char* n) -> std::vector<double>& {
    return std::get<std::vector<double>>(Find(v, n)->value);
  };
  auto number = [](std::vector<StoredVariable>& v, const char* n) -> double& {
    return std::get<double>(Find(v, n)->value);
  };
  const std::pair<const char*, Change> cases[] = {
      {"no probe texts", [](auto& v) { v.erase(v.begin() + 10); }},
      {"rows of different lengths", [&](auto& v) { numbers(v, "Balance").pop_back(); }},
      {"LastN beyond the rows", [&](auto& v) { number(v, "LastN") += 1; }},
      {"LLR beyond the rows", [&](auto& v) { number(v, "LLR") = 500; }},
      {"not finite", [&](auto& v) { numbers(v, "Payment")[3] = std::nan(""); }},
      {"infinite scalar", [&](auto& v) { number(v, "PresentValue") = INFINITY; }},
      {"frequency code", [&](auto& v) { number(v, "FreqOfPmt") = 12; }},
      {"compounding code", [&](auto& v) { number(v, "K") = 3; }},
      {"method code", [&](auto& v) { number(v, "ExactDayMode") = 7; }},
      {"month-end code", [&](auto& v) { number(v, "LDM") = 2; }},
      {"short DateVal", [&](auto& v) { numbers(v, "DateVal").resize(3); }},
      {"day that is no date", [&](auto& v) { numbers(v, "DateVal")[2] = -40; }},
      {"absurd size", [&](auto& v) { numbers(v, "DateVal").resize(100000, 40000); }},
      {"wrong type", [&](auto& v) { Find(v, "LastN")->value = std::string("many"); }},
      // figures beyond what the program calculates with
      {"rate of 1e308", [&](auto& v) { numbers(v, "Pct_Int")[2] = 1e308; }},
      {"rate above 1000 %", [&](auto& v) { number(v, "IntRate") = 1000.5; }},
      {"negative rate", [&](auto& v) { numbers(v, "Pct_Int")[1] = -1; }},
      {"payment of a trillion", [&](auto& v) { numbers(v, "Payment")[4] = -1e12; }},
      {"starting balance of 1e300", [&](auto& v) { number(v, "PresentValue") = 1e300; }},
      {"old rate text above 1000 %",
       [&](auto& v) {
         v.erase(std::find_if(v.begin(), v.end(), [](const StoredVariable& x) { return x.name == "IntRate"; }));
         std::get<std::string>(Find(v, "T100$")->value) = "4294967296 %";
       }},
      // every other figure of a row beyond what a calculation can leave
      {"interest of 1e308", [&](auto& v) { numbers(v, "Interest")[3] = 1e308; }},
      {"principal of -1e308", [&](auto& v) { numbers(v, "Principal")[3] = -1e308; }},
      {"balance of 1e300", [&](auto& v) { numbers(v, "Balance")[5] = 1e300; }},
      {"cumulative interest of 1e308", [&](auto& v) { numbers(v, "Cum_Int")[6] = 1e308; }},
      {"factor of 1e300", [&](auto& v) { numbers(v, "EqIntF")[2] = 1e300; }},
      {"negative factor", [&](auto& v) { numbers(v, "EqIntF")[2] = -0.001; }},
      {"days of a billion", [&](auto& v) { numbers(v, "Days")[2] = 1e9; }},
      {"interest that is no number", [&](auto& v) { numbers(v, "Interest")[2] = std::nan(""); }},
      {"infinite balance", [&](auto& v) { numbers(v, "Balance")[2] = INFINITY; }},
      {"cumulative interest of minus infinity", [&](auto& v) { numbers(v, "Cum_Int")[4] = -INFINITY; }},
      // order
      {"payment numbers out of order", [&](auto& v) { std::swap(numbers(v, "Pmt_Num")[2], numbers(v, "Pmt_Num")[3]); }},
      {"dates reversed", [&](auto& v) { std::swap(numbers(v, "DateVal")[3], numbers(v, "DateVal")[4]); }},
      {"first payment before the start", [&](auto& v) { numbers(v, "DateVal")[1] = number(v, "StartDateVal") - 1; }},
      {"a date after 9999", [&](auto& v) { numbers(v, "DateVal").back() = DayNumber(10000, 1, 31); }},
      {"days that do not match the dates", [&](auto& v) { numbers(v, "Days")[4] += 1; }},
      // each row following from the one before it
      {"balance broken by a cent", [&](auto& v) { numbers(v, "Balance")[5] += 0.01; }},
      {"cumulative interest broken", [&](auto& v) { numbers(v, "Cum_Int")[5] += 0.02; }},
      {"interest raised by a dollar", [&](auto& v) { numbers(v, "Interest")[7] += 1; }},
      {"principal raised by a dollar", [&](auto& v) { numbers(v, "Principal")[8] += 1; }},
  };
  const KvState before = S;
  for (const auto& [why, change] : cases) {
    SCOPED_TRACE(why);
    const std::string bad = Altered(dir.File("good.kvp"), "bad.kvp", change);
    told.clear();
    EXPECT_FALSE(Keep(OpenDataFile(session, bad)).accepted());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, " The selected file is either corrupted or not an KV-Plus data file");
    EXPECT_EQ(told[0].caption, "Invalid File");
    EXPECT_EQ(told[0].icon, kIconStop);
    EXPECT_EQ(S.sched.Payment, before.sched.Payment);
    EXPECT_EQ(S.sched.DateVal, before.sched.DateVal);
    EXPECT_EQ(S.sched.FileName1, before.sched.FileName1);
    EXPECT_EQ(S.settings.FreqOfPmt, before.settings.FreqOfPmt);
  }
  // Numbers written as texts no reader takes for a figure.
  const std::string good = ReadFileText(dir.File("good.kvp"));
  const std::size_t interest = good.find("\"value\"", good.find("\"Interest\""));
  const std::size_t first = good.find_first_of("-0123456789", interest);
  const std::size_t end = good.find_first_of(",\n", first);
  for (const char* figure : {"1e999", "-1e999", "NaN", "Infinity", "\"NaN\"", "\"Infinity\""}) {
    SCOPED_TRACE(figure);
    WriteFileText(dir.File("text.kvp"), good.substr(0, first) + figure + good.substr(end));
    told.clear();
    EXPECT_FALSE(Keep(OpenDataFile(session, dir.File("text.kvp"))).accepted());
    EXPECT_EQ(LastMessage().caption, "Invalid File");
    EXPECT_EQ(S.sched.Interest, before.sched.Interest);
  }
  for (const char* text : {"just some words\n", "{\"format\": \"korvell-plus-variables\", \"vari"}) {
    WriteFileText(dir.File("text.kvp"), text);
    told.clear();
    EXPECT_FALSE(Keep(OpenDataFile(session, dir.File("text.kvp"))).accepted());
    EXPECT_EQ(LastMessage().caption, "Invalid File");
    EXPECT_EQ(S.sched.Balance, before.sched.Balance);
  }
}

// Whatever the program can save, it can open again.
TEST_F(DataFileTest, LocksAndLongTextsStayOpenable) {
  BuildAndSave("lock.kvp");
  EXPECT_TRUE(Keep(LockRowsProc(session, false, "999", "")).accepted());
  EXPECT_EQ(S.sched.LLR, Rows());
  S.sched.Payment[Rows() - 1] = 0;
  S.sched.Payment[Rows() - 2] = 0;
  ASSERT_TRUE(Keep(DeleteSelectedRows(session, Rows() - 2, Rows() - 1)).accepted());
  EXPECT_EQ(S.sched.LLR, Rows());
  ASSERT_TRUE(Keep(SaveProc(session)).accepted());
  EXPECT_TRUE(Keep(OpenDataFile(session, S.sched.FileName1)).accepted());

  // A footnote as long as a text box takes (32767 characters, of up to
  // four bytes each in UTF-8) is saved and opened back.
  std::string longest;
  for (int i = 0; i < 32767; ++i) longest += "\u4E2D";
  UpdateFootnotes(session, longest, "05/20/2004");
  ASSERT_TRUE(Keep(SaveProc(session)).accepted()) << LastText();
  ASSERT_TRUE(Keep(OpenDataFile(session, S.sched.FileName1)).accepted());
  EXPECT_EQ(FootnoteLines(S).back(), "   2.  05/20/2004    " + longest);

  S.sched.CustomerLineStr = std::string(1000000, 'x');
  S.sched.SaveWngMode = true;
  told.clear();
  EXPECT_FALSE(Keep(SaveProc(session)).accepted());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].caption, "Error");
  EXPECT_TRUE(S.sched.SaveWngMode);
  EXPECT_TRUE(
      Keep(OpenDataFile(session, S.sched.FileName1)).accepted());  // the file on disk is still the last good one
}

// A schedule whose last payment falls in December 9999 keeps no date after
// it, and saves and opens like any other.
TEST_F(DataFileTest, ScheduleEndingInTheYear9999SavesAndOpens) {
  Loan l;
  l.method = 2;
  l.years = 11.5 / 12;
  l.start = DayNumber(9999, 1, 1);
  l.first = DayNumber(9999, 2, 1);
  Build(l);
  ASSERT_EQ(Rows(), 11);
  EXPECT_EQ(DateAt(11), DayNumber(9999, 12, 1));
  EXPECT_EQ(S.sched.DateVal.back(), DayNumber(9999, 12, 1));
  S.sched.FileName1 = dir.File("9999.kvp");
  ASSERT_TRUE(Keep(SaveProc(session)).accepted()) << LastText();
  const ScheduleRows saved = S.sched.Rows();
  ASSERT_TRUE(Keep(OpenDataFile(session, dir.File("9999.kvp"))).accepted());
  EXPECT_TRUE(S.sched.Rows() == saved);
  EXPECT_EQ(S.sched.Date[11], "12/01/9999");
}

TEST_F(DataFileTest, ReturnToTheCalculatorOffersToSaveAndEmptiesTheSchedule) {
  BuildAndSave("r.kvp");
  Keep(SeriesOfPaymentsProc(session, {"900", "3", ""}));
  UpdateIfAccepted();
  S.settings.SelectedK = 2;
  S.settings.SelectedFreqOfPmt = PayFreq::Weekly;
  S.settings.SelectedFreqStr = "Weekly";
  P.answers.push_back(kAnswerYes);
  Keep(ReturnToCalculator(session, AskP()));
  EXPECT_EQ(P.messages.back().text, "Save the present Amortization Schedule?");
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(S.sched.Date[1], "");
  EXPECT_EQ(S.sched.FileName1, "");
  EXPECT_FALSE(S.sched.SaveWngMode);
  EXPECT_EQ(S.settings.FreqStr, "Weekly");
  EXPECT_EQ(P.windowTitle, "Korvell Plus");
  // The answer Yes saved the edit into the file.
  ASSERT_TRUE(Keep(OpenDataFile(session, dir.File("r.kvp"))).accepted());
  EXPECT_EQ(Pay(3), 900);
}

TEST_F(DataFileTest, TheInterestLineDescribesTheOpenedLoanAfterAnEdit) {
  // A weekly loan with semi-annual compounding, saved ...
  Loan weekly;
  weekly.years = 5;
  weekly.freq = 2;
  weekly.k = 2;
  weekly.first = DayNumber(2004, 1, 8);
  Build(weekly);
  S.sched.FileName1 = dir.File("w.kvp");
  ASSERT_TRUE(Keep(SaveProc(session)).accepted());
  const std::string factor = FormatPicture(S, PeriodRate(6, 2, 2), "#Intl(###.################)");

  // ... and opened over a monthly schedule made in the calculator.
  Build(Loan{});
  S.calc.EIF = PeriodRate(6, 5, 0);
  ASSERT_TRUE(Keep(OpenDataFile(session, dir.File("w.kvp"))).accepted());
  S.sched.Payment[3] = 1000;
  Keep(SheetCellChanged(session, 3, SheetColumn::Payment));
  EXPECT_EQ(S.sched.InterestLineStr,
            "The equivalent Weekly interest factor based on semi annual compounding is: " + factor);

  // Back in the calculator its own words and factor return.
  S.settings.SelectedK = 0;
  S.settings.SelectedFreqOfPmt = PayFreq::Monthly;
  S.settings.SelectedFreqStr = "Monthly";
  P.answers.push_back(kAnswerNo);
  Keep(ReturnToCalculator(session, AskP()));
  EXPECT_EQ(S.calc.TOMStr, "Monthly compounding");
  EXPECT_EQ(S.calc.IFStr, FormatPicture(S, PeriodRate(6, 5, 0), "#Intl(###.################)"));
}

TEST_F(DataFileTest, AnsweringYesNeverLosesTheSchedule) {
  // Yes to "Save the present Amortization Schedule?" and then no file written,
  // because the name was not given or the write failed: the schedule stays.
  BuildAndSave("kept.kvp");
  const std::string unwritable = dir.File("no such folder/loan.kvp");
  for (const std::string& name : {std::string(), unwritable}) {
    S.sched.FileName1 = name;
    Keep(SeriesOfPaymentsProc(session, {"900", "3", ""}));
    UpdateIfAccepted();
    const ScheduleRows rows = S.sched.Rows();
    const std::size_t dialogs = P.dialogs.size();

    P.answers = {kAnswerYes};
    P.dialogPaths = {""};
    EXPECT_FALSE(Keep(ReturnToCalculator(session, AskP())).accepted()) << name;
    EXPECT_TRUE(S.sched.Rows() == rows) << name;
    EXPECT_TRUE(S.sched.SaveWngMode) << name;

    P.answers = {kAnswerYes};
    P.dialogPaths = {"", dir.File("kept.kvp")};
    EXPECT_FALSE(Keep(OpenCommand(session, AskP())).accepted()) << name;
    EXPECT_TRUE(S.sched.Rows() == rows) << name;
    // Only the save dialog was shown, not the open dialog.
    EXPECT_EQ(P.dialogs.size() - dialogs, name.empty() ? 2u : 0u) << name;
  }
}

TEST_F(DataFileTest, CancelledSaveAsTakesTheSnapshotOnly) {
  BuildAndSave("x.kvp");
  Keep(SeriesOfPaymentsProc(session, {"700", "3", ""}));
  UpdateIfAccepted();
  P.dialogPaths.push_back("");
  EXPECT_FALSE(Keep(SaveAsCommand(session)).accepted());
  EXPECT_EQ(S.sched.FileName1, "");
  EXPECT_EQ(S.sched.UndoCapability, UndoState::NothingToUndo);
  EXPECT_TRUE(S.sched.SaveWngMode);
}

}  // namespace
}  // namespace kv::test

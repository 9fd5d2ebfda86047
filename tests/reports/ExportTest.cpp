#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "reports/ExportWriters.h"
#include "schedule/CalcBridge.h"
#include "schedule/TxtTable.h"
#include "tests/reports/ExportTestSupport.h"
#include "tests/support/TempDir.h"

namespace kv::test {
namespace {

class ExportTest : public ScheduleTest {
 protected:
  void BuildYear(DayCount method) {
    Loan l;
    l.years = 1;
    l.method = ToCode(method);
    if (method != DayCount::Days360) l.first = DayNumber(2004, 2, 1);
    Build(l);
    S.sched.StartBalanceStr = MoneyText20(S, 100000);
  }
  YearEndHeader header{"01/01/2004", "         $100,000.00"};
};

TEST_F(ExportTest, ScheduleTableHasTheOpeningRowAndEveryScheduleRow) {
  BuildYear(DayCount::Days360);
  const ExportTable t = ScheduleExportTable(S);
  ASSERT_EQ(t.columns.size(), 9u);
  ASSERT_EQ(t.Rows(), static_cast<std::size_t>(Rows()) + 1);
  struct Field {
    const char* name;
    bool text;
    int length, decimals;
  };
  const Field fields[] = {{"PMT", false, 10, 0},       {"DATE", true, 10, 0},     {"DAYS", false, 10, 0},
                          {"PCT_INT", false, 15, 3},   {"PAYMENT", false, 15, 2}, {"INTEREST", false, 15, 4},
                          {"PRINCIPAL", false, 15, 4}, {"BALANCE", false, 20, 4}, {"CUM_INT", false, 20, 4}};
  for (std::size_t c = 0; c < 9; ++c) {
    EXPECT_EQ(t.columns[c].name, fields[c].name);
    EXPECT_EQ(t.columns[c].text, fields[c].text) << fields[c].name;
    EXPECT_EQ(t.columns[c].length, fields[c].length) << fields[c].name;
    EXPECT_EQ(t.columns[c].decimals, fields[c].decimals) << fields[c].name;
  }
  using enum CellLook;
  const CellLook looks[] = {Whole, Date, Whole, Rate, Money, Money, Money, Money, Money};
  for (std::size_t c = 0; c < 9; ++c) EXPECT_EQ(t.columns[c].look, looks[c]) << fields[c].name;
  // Opening row: payment 0, start date, zeros, the starting balance.
  EXPECT_EQ(t.columns[1].texts[0], "01/01/2004");
  EXPECT_EQ(t.columns[1].days[0], DayNumber(2004, 1, 1));
  for (std::size_t c : {0u, 2u, 3u, 4u, 5u, 6u, 8u}) EXPECT_EQ(t.columns[c].numbers[0], 0) << c;
  EXPECT_EQ(t.columns[7].numbers[0], 100000);
  // Schedule rows at full precision; every DAYS 1 under the 360 Day Method.
  for (std::size_t r = 1; r <= static_cast<std::size_t>(Rows()); ++r) {
    EXPECT_EQ(t.columns[0].numbers[r], S.sched.Pmt_Num[r]);
    EXPECT_EQ(t.columns[1].texts[r], S.sched.Date[r]);
    EXPECT_EQ(t.columns[1].days[r], S.sched.DateVal[r]);  // the day each date text names
    EXPECT_EQ(t.columns[2].numbers[r], 1);
    EXPECT_EQ(t.columns[5].numbers[r], S.sched.Interest[r]);
    EXPECT_EQ(t.columns[7].numbers[r], S.sched.Balance[r]);
    EXPECT_EQ(t.columns[8].numbers[r], S.sched.Cum_Int[r]);
  }
}

TEST_F(ExportTest, YearEndTableAndTextTable) {
  BuildYear(DayCount::Exact365);
  FillYears(S, 3);
  const ExportTable t = YearEndExportTable(S, header);
  ASSERT_EQ(t.Rows(), 4u);
  const char* names[] = {"FROM", "TO_", "PAYMENTS", "PRINCIPAL", "INTEREST", "BALANCE", "CUM_INT"};
  for (std::size_t c = 0; c < 7; ++c) EXPECT_EQ(t.columns[c].name, names[c]);
  EXPECT_EQ(t.columns[0].texts[0], "");
  EXPECT_EQ(t.columns[0].days[0], 0);  // no date: an empty cell
  EXPECT_EQ(t.columns[1].texts[0], "01/01/2004");
  EXPECT_EQ(t.columns[1].days[0], DayNumber(2004, 1, 1));
  EXPECT_EQ(t.columns[1].days[1], DayNumber(2004, 12, 31));
  EXPECT_EQ(t.columns[5].numbers[0], 100000);
  EXPECT_EQ(t.columns[3].numbers[2], S.reports.Yearly_PrPmt[2]);  // principal before interest
  EXPECT_EQ(t.columns[4].numbers[2], S.reports.Yearly_IntPmt[2]);

  S.reports.Yearly_Pmt[1] = 1234.5;
  const auto lines = YearEndTxtTable(S, header);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "   From     Until    Tot. Pmt  Principal   Interest      Balance    Cum. Int.");
  EXPECT_EQ(lines[1],
            std::string(10, ' ') + "01/01/2004" + std::string(33, ' ') + "    100000.00" + std::string(13, ' '));
  EXPECT_EQ(lines[2].substr(0, 33), "01/01/2004  12/31/2004    1234.50");

  const std::string clip = JoinYearEndClipText(lines);
  EXPECT_EQ(clip.substr(0, 3), "\r\n ");
  EXPECT_EQ(clip.substr(3, lines[0].size()), lines[0]);
  EXPECT_NE(clip.substr(clip.size() - 2), "\r\n");
  EXPECT_EQ(TextLinesBytes(lines).substr(0, lines[0].size() + 2), lines[0] + "\r\n");  // the file: no blank

  P.UseLocale("de_DE");
  InternationalVariables(S, P);
  const auto de = YearEndTxtTable(S, {"01.01.2004", "        100.000,00 €"});
  EXPECT_EQ(de[1].substr(53, 13), "    100000,00");
  EXPECT_EQ(de[2].substr(22, 11), "    1234,50");
}

TEST_F(ExportTest, ScheduleClipboardTextJoinsTheTextTableWithCrLf) {
  BuildYear(DayCount::Exact365);
  CopyAmortSched(S, P);
  const auto lines = TxtTable(S);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(Rows()) + 2);
  std::string expected = lines[0];
  for (std::size_t i = 1; i < lines.size(); ++i) expected += "\r\n" + lines[i];
  EXPECT_EQ(P.clipboard, expected);
  EXPECT_EQ(P.beeps, 1);
  EXPECT_EQ(P.busyDepth, 0);

  FillYears(S, 2);
  CopyYearEndSummary(S, P, header);
  EXPECT_EQ(P.clipboard, JoinYearEndClipText(YearEndTxtTable(S, header)));
  EXPECT_EQ(P.beeps, 2);
}

// A header whose starting balance no longer reads as money: the copy still
// goes to the clipboard, and the reader's message comes back to be shown
// instead of being shown by the logic.
TEST_F(ExportTest, UnreadableStartingBalanceIsSaidNotShown) {
  BuildYear(DayCount::Days360);
  S.sched.StartBalanceStr = "12x";
  const Outcome<> copied = CopyAmortSched(S, P);
  EXPECT_TRUE(copied.accepted());
  ASSERT_EQ(copied.messages.size(), 1u);
  EXPECT_NE(copied.messages[0].text.find("12x"), std::string::npos);
  EXPECT_TRUE(P.messages.empty());
  EXPECT_FALSE(P.clipboard.empty());

  FillYears(S, 2);
  const Outcome<> yearEnd = CopyYearEndSummary(S, P, {"01/01/2004", "oops"});
  ASSERT_EQ(yearEnd.messages.size(), 1u);
  EXPECT_TRUE(P.messages.empty());
}

// Date cells show the date as the program writes it, whatever the
// spreadsheet's own settings: the separators are quoted.
TEST(ExportWriterTest, DateFormatFollowsTheDatePicture) {
  const std::pair<const char*, const char*> cases[] = {
      {"D(m1/d1/y2)", R"(mm"/"dd"/"yyyy)"},         {"D(d1.m1.y2)", R"(dd"."mm"."yyyy)"},
      {"D(y2-m1-d1)", R"(yyyy"-"mm"-"dd)"},         {"D(d1/m1/y1)", R"(dd"/"mm"/"yy)"},
      {"D(y2. m1. d1.)", R"(yyyy". "mm". "dd".")"},
  };
  for (const auto& [picture, format] : cases) EXPECT_EQ(SpreadsheetDateFormat(picture), format) << picture;
}

// The dBASE header's last update is the day the file is written.
TEST_F(ExportTest, DbfHeaderIsDatedTheDayItIsWritten) {
  BuildYear(DayCount::Days360);
  TempDir dir;
  for (long today : {DayNumber(2031, 12, 9), 0L}) {  // 0: the real date
    P.today = today;
    const std::string path = dir.File("s.dbf");
    std::string error;
    ASSERT_TRUE(WriteScheduleExport(S, P, ExportFormat::Dbf, path, TestBackends(), error)) << error;
    int y, m, d;
    SplitDate(P.Today(), y, m, d);
    EXPECT_EQ(ReadFileText(path).substr(1, 3), std::string({char(y - 1900), char(m), char(d)})) << today;
  }
}

TEST(ExportWriterTest, CsvQuotesOnlyWhatNeedsItAndKeepsFullPrecision) {
  ExportTable t;
  ExportColumn text;
  text.text = true;
  text.texts = {"01/02/2004", "a,b", "say \"x\"", "two\r\nlines", ""};
  ExportColumn num;
  num.numbers = {0.1 + 0.2, 1234.5, -0.0, 1e-7, 123456789.12345679};
  t.columns = {text, num};
  EXPECT_EQ(CsvBytes(t),
            "01/02/2004,0.30000000000000004\r\n\"a,b\",1234.5\r\n\"say \"\"x\"\"\",0\r\n\"two\r\nlines\",0.0000001\r\n"
            ",123456789.12345679\r\n");
}

TEST(ExportWriterTest, FormatsTooSmallForTheTableFailWithAReason) {
  ExportTable t;
  ExportColumn num;
  num.numbers.assign(70000, 1.5);
  t.columns = {num};
  std::string out, error;
  EXPECT_FALSE(WksBytes(t, out, error));
  EXPECT_NE(error.find("8192"), std::string::npos);
  error.clear();
  EXPECT_FALSE(Biff8WorkbookStream(t, "x", out, error));
  EXPECT_NE(error.find("65536"), std::string::npos);

  ExportTable wide;
  ExportColumn big;
  big.name = "BALANCE";
  big.length = 10;
  big.decimals = 4;
  big.numbers = {123456789.5};  // needs 14 characters
  wide.columns = {big};
  error.clear();
  EXPECT_FALSE(DbfBytes(wide, DayNumber(2024, 5, 17), out, error));
  EXPECT_NE(error.find("BALANCE"), std::string::npos);
}

// dBASE numbers are the fields' "%*.*f" texts: right-aligned, correctly
// rounded (binary ties to even), a full stop, a minus on a value that rounds
// to zero.
TEST(DbfNumbersTest, FieldsHoldThePrintfTextOfEachValue) {
  const std::vector<double> values = {0.125,          2.675,           -0.001, -0.0, 1e10 + 0.00005, 123.45675,
                                      99999999.99995, -1234567.890123, 0,      1e-9, 5e-5,           999999999.9999};
  ExportTable t;
  for (int decimals : {2, 4}) {
    ExportColumn c;
    c.name = decimals == 2 ? "PAYMENT" : "BALANCE";
    c.length = decimals == 2 ? 15 : 20;
    c.decimals = decimals;
    c.numbers = values;
    t.columns.push_back(c);
  }
  std::string out, error;
  ASSERT_TRUE(DbfBytes(t, DayNumber(2031, 12, 9), out, error)) << error;
  EXPECT_EQ(out.substr(1, 3), std::string({char(131), char(12), char(9)}));  // last update: years since 1900
  const std::size_t header = 32 + 32 * t.columns.size() + 1, record = 1 + 15 + 20;
  ASSERT_GE(out.size(), header + values.size() * record);
  for (std::size_t r = 0; r < values.size(); ++r) {
    std::size_t at = header + r * record + 1;
    for (const ExportColumn& c : t.columns) {
      char expected[64];
      std::snprintf(expected, sizeof expected, "%*.*f", c.length, c.decimals, values[r]);
      EXPECT_EQ(out.substr(at, static_cast<std::size_t>(c.length)), expected) << values[r];
      at += static_cast<std::size_t>(c.length);
    }
  }
}

TEST_F(ExportTest, DialogsNameTheFormatAndCancelWritesNothing) {
  BuildYear(DayCount::Days360);
  TempDir dir;
  const ExportBackends b = TestBackends();
  struct Case {
    ExportFormat f;
    const char* caption;
    const char* firstPattern;
    const char* ext;
  };
  const Case cases[] = {
      {ExportFormat::Xls, "Save as a Microsoft Excel spreadsheet file", "*.XLS", "xls"},
      {ExportFormat::Wks, "Save as a Lotus 123 spreadsheet file", "*.WKS", "wks"},
      {ExportFormat::Csv, "Save as a Comma Separated Variables file", "*.CSV", "csv"},
      {ExportFormat::Dbf, "Save as a data base file", "*.DBF", "dbf"},
      {ExportFormat::Txt, "Save as a Text file", "*.TXT", "txt"},
      {ExportFormat::Xlsx, "Save as an Excel workbook file", "*.XLSX", "xlsx"},
  };
  for (const Case& c : cases) {
    P.dialogs.clear();
    P.dialogPaths = {""};
    const Outcome<> cancelled = ExportSchedule(S, P, c.f, b);
    EXPECT_EQ(cancelled.kind, OutcomeKind::Cancelled);
    EXPECT_TRUE(cancelled.messages.empty());
    ASSERT_EQ(P.dialogs.size(), 1u);
    EXPECT_EQ(P.dialogs[0].caption, c.caption);
    EXPECT_EQ(P.dialogs[0].filters.at(0).pattern, c.firstPattern);
    EXPECT_EQ(P.dialogs[0].filters.at(1).pattern, "*.*");
    // A name typed without extension gets the format's own.
    P.dialogPaths = {dir.File(std::string("sched-") + c.ext)};
    const Outcome<> written = ExportSchedule(S, P, c.f, b);
    EXPECT_TRUE(written.accepted()) << c.ext;
    EXPECT_TRUE(written.messages.empty()) << c.ext;
    EXPECT_TRUE(std::filesystem::exists(dir.File(std::string("sched-") + c.ext + "." + c.ext))) << c.ext;
  }
  // Only the files of the accepted dialogs exist.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 6);

  // The Year End exports use the same dialogs.
  FillYears(S, 2);
  P.dialogs.clear();
  P.dialogPaths = {""};
  EXPECT_EQ(ExportYearEnd(S, P, header, ExportFormat::Dbf, b).kind, OutcomeKind::Cancelled);
  EXPECT_EQ(P.dialogs.at(0).caption, "Save as a data base file");
}

TEST_F(ExportTest, AFailedWriteSaysSoAndKeepsTheEarlierFile) {
  BuildYear(DayCount::Days360);
  TempDir dir;
  const std::string earlier = "earlier contents\n";
  // A table too long for the format.
  const std::string wks = dir.File("s.wks");
  WriteFileText(wks, earlier);
  S.sched.LastN = 9000;
  for (auto* a : {&S.sched.Pmt_Num, &S.sched.Days, &S.sched.Pct_Int, &S.sched.Payment, &S.sched.Interest,
                  &S.sched.Principal, &S.sched.Balance, &S.sched.Cum_Int})
    a->resize(9001, 1.0);
  S.sched.Date.resize(9001, "01/01/2004");
  P.dialogPaths = {wks};
  const Outcome<> tooLong = ExportSchedule(S, P, ExportFormat::Wks, TestBackends());
  EXPECT_EQ(tooLong.kind, OutcomeKind::FileError);
  ASSERT_EQ(tooLong.messages.size(), 1u);
  EXPECT_EQ(tooLong.messages[0].text.rfind("The file could not be written:\r\n" + wks + "\r\n", 0), 0u);
  EXPECT_EQ(tooLong.messages[0].caption, "Export");
  EXPECT_EQ(tooLong.messages[0].icon, kIconStop);
  EXPECT_EQ(ReadFileText(wks), earlier);

  // A folder that cannot be written (root writes anyway, so only as a user).
  if (geteuid() != 0) {
    const std::string folder = dir.File("locked");
    std::filesystem::create_directory(folder);
    const std::string csv = folder + "/s.csv";
    WriteFileText(csv, earlier);
    chmod(folder.c_str(), 0555);
    P.dialogPaths = {csv};
    const Outcome<> locked = ExportSchedule(S, P, ExportFormat::Csv, TestBackends());
    EXPECT_EQ(locked.kind, OutcomeKind::FileError);
    EXPECT_EQ(locked.messages.size(), 1u);
    EXPECT_EQ(ReadFileText(csv), earlier);
    chmod(folder.c_str(), 0755);
  }
  // A folder that does not exist.
  P.dialogPaths = {dir.File("no-such-folder/s.csv")};
  const Outcome<> noFolder = ExportSchedule(S, P, ExportFormat::Csv, TestBackends());
  EXPECT_EQ(noFolder.kind, OutcomeKind::FileError);
  EXPECT_EQ(noFolder.messages.size(), 1u);
}

TEST(ExportCommandTest, MenuItemsAndExtensionsNameTheFormats) {
  EXPECT_EQ(ScheduleExportFormat(710), ExportFormat::Xls);
  EXPECT_EQ(ScheduleExportFormat(714), ExportFormat::Txt);
  EXPECT_EQ(YearEndExportFormat(1952), ExportFormat::Csv);
  EXPECT_EQ(YearEndExportFormat(1956), ExportFormat::Wks);
  EXPECT_FALSE(ScheduleExportFormat(1952).has_value());
  EXPECT_EQ(FormatOfPath("/a/b.XLSX"), ExportFormat::Xlsx);
  EXPECT_EQ(FormatOfPath("b.Pdf"), ExportFormat::Pdf);
  EXPECT_FALSE(FormatOfPath("/a.xls/b").has_value());
  EXPECT_FALSE(FormatOfPath("b.ods").has_value());
}

}  // namespace
}  // namespace kv::test

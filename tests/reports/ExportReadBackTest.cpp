/*
 * Checks schedule exports of a weekly 51-year loan, more than 2,600 rows, by reading them back
 * with reader scripts, LibreOffice conversions and the suite's own parsers. `SetUp` builds the
 * loan and takes an `ExportTable` snapshot of it. `Write` saves one format into the fixture's
 * temporary directory, and `ExpectTable` compares the rows read back with the snapshot, cell by
 * cell, at a precision chosen per reader. Further tests swap in the year-end table, add fees for
 * the cost-of-credit rows, and check cell types, formats and column widths as LibreOffice shows
 * them.
 */
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "schedule/CalcBridge.h"
#include "schedule/TxtTable.h"
#include "tests/reports/ExportTestSupport.h"
#include "tests/support/TempDir.h"

namespace kv::test {
namespace {

// Every export of a schedule of more than 2,600 rows, read back by programs
// that share no code with the writers.
class ExportReadBackTest : public ScheduleTest {
 protected:
  // How close a value read back must be: exact, to the dBASE field's
  // decimals, or to a number of significant digits (what a reader keeps).
  static constexpr int kExact = 0, kDecimals = -1;

  // Weekly for 51 years is about 52 × 51 = 2,652 rows, which the ASSERT_GT requires to stay above
  // 2,600.
  void SetUp() override {
    Loan l;
    l.freq = ToCode(PayFreq::Weekly);
    l.years = 51;
    l.rate = 6.17;
    l.method = ToCode(DayCount::Exact365);
    l.first = DayNumber(2004, 1, 8);
    Build(l);
    S.sched.StartBalanceStr = MoneyText20(S, 100000);
    ASSERT_GT(Rows(), 2600);
    // Taken after the start balance text is set; later changes to `S` do not reach the table
    // unless it is rebuilt.
    table = ScheduleExportTable(S);
  }

  // Named "schedule-<ext>.<ext>", one file per format; writing a format again overwrites it. A
  // write failure is reported, but the path is still returned.
  std::string Write(ExportFormat f) {
    const std::string path =
        dir.File(std::string("schedule-") + FormatInfo(f).extension + "." + FormatInfo(f).extension);
    std::string error;
    EXPECT_TRUE(WriteScheduleExport(S, P, f, path, TestBackends(), error)) << error;
    return path;
  }

  // Compares rows of cell texts with the table, from `firstRow` of `rows`.
  // `isoDates`: the reader gives date cells as yyyy-mm-dd.
  void ExpectTable(const std::vector<std::vector<std::string>>& rows, std::size_t firstRow, int precision,
                   const char* reader, bool isoDates = false) {
    // `firstRow` skips a reader's title or header row; the rest must match the table's rows one
    // for one.
    ASSERT_EQ(rows.size(), firstRow + table.Rows()) << reader;
    int mismatches = 0;
    // Stops after 5 mismatching cells, to keep a systematic fault from flooding the output.
    for (std::size_t r = 0; r < table.Rows() && mismatches < 5; ++r) {
      const auto& cells = rows[firstRow + r];
      ASSERT_EQ(cells.size(), table.columns.size()) << reader << " row " << r;
      for (std::size_t c = 0; c < cells.size(); ++c) {
        const ExportColumn& col = table.columns[c];
        bool same;
        // Only date columns with a positive day number are compared as ISO text; other date cells
        // fall through to the text compare.
        if (col.text && isoDates && col.look == CellLook::Date && col.days[r] > 0) {
          int y, m, d;
          SplitDate(col.days[r], y, m, d);
          char iso[16];
          std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", y, m, d);
          same = cells[c] == iso;
        } else if (col.text) {
          same = cells[c] == col.texts[r];
        } else {
          const double v = col.numbers[r];
          const double got = std::strtod(cells[c].c_str(), nullptr);
          // The expected value is rounded to the column's decimals and reparsed, then compared
          // exactly: 644.296 at 2 decimals must read back as 644.30.
          if (precision == kDecimals) {
            char b[64];
            std::snprintf(b, sizeof b, "%.*f", col.decimals, v);
            same = got == std::strtod(b, nullptr);
          } else if (precision > 0) {
            // Within one unit of the last digit kept (the reader may round twice).
            same = std::fabs(got - v) <= std::pow(10.0, 1 - precision) * std::fabs(v);
          } else {
            // `kExact` needs the reader to return the very same double.
            same = got == v;
          }
        }
        if (!same) {
          ++mismatches;
          ADD_FAILURE() << reader << " row " << r << " column " << col.name << ": read '" << cells[c] << "'";
        }
      }
    }
  }

  // One row per output line, with cells split on tabs.
  std::vector<std::vector<std::string>> TabRows(const std::string& out) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : Lines(out)) rows.push_back(Split(line, '\t'));
    return rows;
  }

  TempDir dir;
  ExportTable table;
};

TEST_F(ExportReadBackTest, XlrdReadsTheExcelFile) {
  const ProgramRun r = RunReader("read_xls.py", Write(ExportFormat::Xls));
  ASSERT_EQ(r.status, 0) << r.err;
  auto rows = TabRows(r.out);
  ASSERT_FALSE(rows.empty());
  // xlrd gives the title first and dates as ISO text.
  EXPECT_EQ(rows[0][0], "Amortization Schedule");
  ExpectTable(rows, 1, kExact, "xlrd", true);
}

TEST_F(ExportReadBackTest, DbfreadReadsTheDbaseTable) {
  const ProgramRun r = RunReader("read_dbf.py", Write(ExportFormat::Dbf));
  ASSERT_EQ(r.status, 0) << r.err;
  auto rows = TabRows(r.out);
  ASSERT_FALSE(rows.empty());
  // The reader's first row describes each field and is compared as a whole.
  EXPECT_EQ(rows[0],
            (std::vector<std::string>{"PMT:N:10:0", "DATE:C:10:0", "DAYS:N:10:0", "PCT_INT:N:15:3", "PAYMENT:N:15:2",
                                      "INTEREST:N:15:4", "PRINCIPAL:N:15:4", "BALANCE:N:20:4", "CUM_INT:N:20:4"}));
  // The values are compared at each field's decimals.
  ExpectTable(rows, 1, kDecimals, "dbfread");
}

TEST_F(ExportReadBackTest, TheLotusRecordsHoldEveryValue) {
  const ProgramRun r = RunReader("read_wks.py", Write(ExportFormat::Wks));
  ASSERT_EQ(r.status, 0) << r.err;
  auto rows = TabRows(r.out);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0][0], "0406");  // more than 2,048 rows: the Release 2 mark
  ExpectTable(rows, 1, kExact, "wks records");
}

TEST_F(ExportReadBackTest, YearEndReportReadsBackWithItsFieldDescriptions) {
  // Fills the year rows, then replaces `table` so that `ExpectTable` checks against the year-end
  // table.
  FillYears(S, 51);
  const YearEndHeader h{"01/01/2004", MoneyText20(S, 100000)};
  table = YearEndExportTable(S, h);
  auto write = [&](ExportFormat f) {
    // Each format gets its own "year-end.<ext>" file.
    const std::string path = dir.File(std::string("year-end.") + FormatInfo(f).extension);
    std::string error;
    EXPECT_TRUE(WriteYearEndExport(S, P, h, f, path, TestBackends(), error)) << error;
    return path;
  };
  ProgramRun r = RunReader("read_dbf.py", write(ExportFormat::Dbf));
  ASSERT_EQ(r.status, 0) << r.err;
  auto rows = TabRows(r.out);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0], (std::vector<std::string>{"FROM:C:10:0", "TO_:C:10:0", "PAYMENTS:N:15:2", "PRINCIPAL:N:15:4",
                                               "INTEREST:N:15:4", "BALANCE:N:20:4", "CUM_INT:N:20:4"}));
  ExpectTable(rows, 1, kDecimals, "dbfread");

  r = RunReader("read_xls.py", write(ExportFormat::Xls));
  ASSERT_EQ(r.status, 0) << r.err;
  rows = TabRows(r.out);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0][0], "Year End Report");
  ExpectTable(rows, 1, kExact, "xlrd", true);
  // The text export must match the year-end text table line for line.
  EXPECT_EQ(Lines(ReadFileText(write(ExportFormat::Txt))), YearEndTxtTable(S, h));
}

TEST_F(ExportReadBackTest, OwnCsvAndTextFiles) {
  // The CSV has no title row, so the comparison starts at row 0.
  ExpectTable(ParseCsv(ReadFileText(Write(ExportFormat::Csv))), 0, kExact, "csv");
  const auto lines = Lines(ReadFileText(Write(ExportFormat::Txt)));
  EXPECT_EQ(lines, TxtTable(S));
}

TEST_F(ExportReadBackTest, LibreOfficeOpensEverySpreadsheetFormat) {
  struct Case {
    ExportFormat f;
    int precision;
  };
  // LibreOffice keeps 15 significant digits, and 8 of a Lotus worksheet.
  for (const Case& c : {Case{ExportFormat::Xls, 15}, Case{ExportFormat::Wks, 8}, Case{ExportFormat::Dbf, kDecimals},
                        Case{ExportFormat::Xlsx, 15}}) {
    const std::string file = Write(c.f);
    std::string error;
    const std::string csv = LibreOfficeCsv(file, dir.path(), error);
    ASSERT_FALSE(csv.empty()) << FormatInfo(c.f).extension << ": " << error;
    auto rows = ParseCsv(csv);
    // A dBASE table opens with its field names as the first row.
    const bool named = c.f == ExportFormat::Dbf;
    if (named) {
      ASSERT_FALSE(rows.empty());
      EXPECT_EQ(rows[0][0].substr(0, 3), "PMT");
    }
    ExpectTable(rows, named ? 1 : 0, c.precision, FormatInfo(c.f).extension);
  }
}

// What a user sees on opening the spreadsheets in LibreOffice: dates as date
// cells in the regional order (XLSX, XLS; texts in WKS), amounts to the cent
// with thousands separators, rates to three decimals, whole numbers, and
// every column as wide as its widest cell needs and no wider.
// A loan with fees: its cost of credit in rows of their own after an empty
// one, below a table whose rows keep their columns.
TEST_F(ExportReadBackTest, XlsxCarriesTheCostOfCreditBelowTheTable) {
  // Set after `table` was taken; the table is used here only for its row count.
  S.sched.Fees = 1500;
  std::string error;
  const std::string csv = LibreOfficeCsv(Write(ExportFormat::Xlsx), dir.path(), error);
  ASSERT_FALSE(csv.empty()) << error;
  const auto rows = ParseCsv(csv);
  ASSERT_GT(rows.size(), table.Rows() + 6);
  // Column 1 of every table row is filled, so the notes never land inside the table.
  for (std::size_t r = 0; r < table.Rows(); ++r) ASSERT_FALSE(rows[r][1].empty()) << "row " << r;
  // Gives "" for an empty CSV line, so an empty row and an empty first cell read alike.
  const auto first = [&](std::size_t r) { return rows[r].empty() ? std::string() : rows[r][0]; };
  EXPECT_EQ(first(table.Rows()), "");
  EXPECT_EQ(first(table.Rows() + 1), "Cost of credit:");
  EXPECT_EQ(first(table.Rows() + 2).rfind("Annual Percentage Rate (APR): ", 0), 0u) << first(table.Rows() + 2);
  // 100,000 less 1,500 in fees is 98,500 financed.
  EXPECT_EQ(first(table.Rows() + 4), "Amount Financed: $98,500.00");
}

TEST_F(ExportReadBackTest, SpreadsheetsShowEachColumnInItsFormat) {
  // Two decimals with comma groups: "98500.00" has its point at 5, so a comma goes before index 2,
  // giving "98,500.00".
  auto grouped = [](double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.2f", v);
    std::string digits = b, out;
    const std::size_t point = digits.find('.');
    for (std::size_t i = 0; i < point; ++i) {
      if (i > 0 && (point - i) % 3 == 0) out += ',';
      out += digits[i];
    }
    return out + digits.substr(point);
  };
  for (ExportFormat f : {ExportFormat::Xlsx, ExportFormat::Xls, ExportFormat::Wks}) {
    const char* ext = FormatInfo(f).extension;
    // The output is one line of column widths in inches, then one line per row of
    // "type|format|shown" cells.
    const ProgramRun r = LibreOfficeCells(Write(f), dir.path(), static_cast<int>(table.Rows()));
    ASSERT_EQ(r.status, 0) << ext << ": " << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), table.Rows() + 1) << ext;
    const std::vector<std::string> widths = Split(lines[0], '\t');
    ASSERT_EQ(widths.size(), table.columns.size()) << ext;
    std::vector<std::size_t> widest(table.columns.size(), 0);
    int faults = 0;
    for (std::size_t row = 0; row < table.Rows() && faults < 5; ++row) {
      const std::vector<std::string> cells = Split(lines[row + 1], '\t');
      ASSERT_EQ(cells.size(), table.columns.size()) << ext << " row " << row;
      for (std::size_t c = 0; c < cells.size(); ++c) {
        const ExportColumn& col = table.columns[c];
        const std::vector<std::string> cell = Split(cells[c], '|');  // type, format, shown text
        ASSERT_EQ(cell.size(), 3u) << cells[c];
        widest[c] = std::max(widest[c], cell[2].size());
        // By default the shown text is the cell's own, so only its type and format are checked
        // unless a case below sets it.
        std::string type = "float", format, shown = cell[2];
        switch (col.look) {
          case CellLook::Date:
            type = f == ExportFormat::Wks ? "string" : "date";
            format = f == ExportFormat::Wks ? "" : "date:mm/dd/yyyy";
            shown = col.texts[row];
            break;
          case CellLook::Money:
            format = "number:2:true";
            // LibreOffice reads 8 digits of a Lotus number.
            if (f != ExportFormat::Wks) shown = grouped(col.numbers[row]);
            break;
          case CellLook::Rate: format = "number:3:false"; break;
          default: format = "number:0:false";
        }
        if (cell[0] != type || cell[1] != format || cell[2] != shown) {
          ++faults;
          ADD_FAILURE() << ext << " row " << row << " column " << col.name << ": " << cells[c] << ", not " << type
                        << "|" << format << "|" << shown;
        }
      }
    }
    // Width bounds per column: 10 characters must fit in between 0.75 and (10 + 4) × 0.13 = 1.82
    // inches.
    for (std::size_t c = 0; c < widths.size(); ++c) {
      const double inches = std::stod(widths[c]), chars = static_cast<double>(widest[c]);
      EXPECT_GE(inches, chars * 0.075) << ext << " " << table.columns[c].name << " too narrow";
      EXPECT_LE(inches, (chars + 4) * 0.13) << ext << " " << table.columns[c].name << " too wide";
    }
  }
}

}  // namespace
}  // namespace kv::test

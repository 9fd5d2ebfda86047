#pragma once
// What the exports write: the schedule and Year End tables with their dBASE
// field descriptions, the Year End text table, and the clipboard texts. The
// writers (ExportWriters.h) turn a table into the bytes of a file format.

#include <cstddef>
#include <string>
#include <vector>

#include "core/Outcome.h"
#include "core/State.h"

namespace kv {

// How a spreadsheet shows a column: as its writer pleases, whole numbers,
// money to the cent with thousands separators, rates to three decimals, or
// dates in the regional order.
enum class CellLook { Plain, Whole, Money, Rate, Date };

// One column of an export table, with its dBASE description. A text column
// ("C") uses `texts`, a number column ("N") `numbers`; rows start at 0. A
// date column is a text column that also has the day number of each text in
// `days` (0 where the text is no date): spreadsheets get real dates.
struct ExportColumn {
  std::string name;
  bool text = false;
  int length = 10;
  int decimals = 0;
  CellLook look = CellLook::Plain;
  std::vector<double> numbers;
  std::vector<std::string> texts;
  std::vector<long> days;
};

struct ExportTable {
  std::vector<ExportColumn> columns;
  // A heading row above the rows, one text per column, when given (the CSV
  // and XLSX writers write it; the program's own tables have none).
  std::vector<std::string> headings;
  // Lines below the rows (the loan's cost of credit). CSV writes each as a
  // record of one field, XLSX each in a row of its own after an empty one;
  // XLS, WKS and dBASE have no place for them.
  std::vector<std::string> notes;
  // The date texts' order and separators as a spreadsheet date format.
  std::string dateFormat = "mm\"/\"dd\"/\"yyyy";
  std::size_t Rows() const;
};

// The date format of spreadsheet cells that show dates as the date picture
// `picture` ("D(m1/d1/y2)") does, the separators quoted ("mm\"/\"dd\"/\"yyyy").
std::string SpreadsheetDateFormat(const std::string& picture);

// The cost of credit of the schedule's loan as note lines under an export:
// a heading, then APR, APRC, Amount Financed, Finance Charge and Total of
// Payments (without a rate, why in place of the rates). None for a loan
// without fees, whose files stay as they always were.
std::vector<std::string> CostOfCreditNotes(const KvState& S);

// The schedule: an opening row (payment 0, start date, zeros, starting
// balance from the sheet's header text) and one row per schedule row. Here and
// below, an unreadable starting balance is said in `said`, when given.
ExportTable ScheduleExportTable(KvState& S, Outcome<>* said = nullptr);

// The texts of the Year End Report window's header that the exports use.
struct YearEndHeader {
  std::string startDate;
  std::string startBalance;  // money text
};
// The header as the report window shows it for the schedule in S.
YearEndHeader YearEndHeaderOf(const KvState& S);

// The Year End Report: an opening row (no "From", the start date as "Until",
// the starting balance, zeros) and one row per year of the report.
ExportTable YearEndExportTable(KvState& S, const YearEndHeader& h, Outcome<>* said = nullptr);

// YrNum + 2 lines: headings, opening line, one line per year.
std::vector<std::string> YearEndTxtTable(KvState& S, const YearEndHeader& h, Outcome<>* said = nullptr);

// Clipboard texts. The schedule's lines are joined by CR LF; the Year End
// text puts CR LF and one blank before every line.
std::string JoinScheduleClipText(const std::vector<std::string>& lines);
std::string JoinYearEndClipText(const std::vector<std::string>& lines);

}  // namespace kv

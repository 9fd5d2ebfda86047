#pragma once
// What a printout puts on paper: text blocks, tables, the header picture and
// the rule, at positions in inches from the left and top of the printable
// page. The renderer (PrintRender.h) draws a layout with Qt's printing.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/State.h"
#include "platform/Platform.h"

namespace kv {

struct PrintFont {
  std::string face = "Times New Roman";
  double points = 10;
  bool bold = false;
};

struct PrintText {
  PrintFont font;
  std::vector<std::string> lines;
  double x = 0, y = 0;
  double tabInches = 0;     // width of a tab stop; 0: none
  bool belowTable = false;  // placed under the table before it instead of at y
};

// A table; widths are in characters of the cell font. Row labels, when
// present, form a first column of `labelWidth` characters.
struct PrintTable {
  PrintFont headingFont, cellFont;
  std::vector<std::string> headings;  // empty: no heading row
  std::vector<int> widths;
  std::vector<std::string> rowLabels;
  int labelWidth = 0;
  std::vector<std::vector<std::string>> rows;
  bool grid = false;
  bool rightAligned = false;  // numbers: cells aligned to the right
  double x = 0, y = 0;
};

struct PrintLayout {
  bool banner = false;             // the header picture: centred, 0.5 in from the top, 6 x 1 in
  bool rule = false;               // the rule: centred, 1.65 in from the top, 7 in wide
  std::vector<PrintTable> tables;  // in order: the customer block first, when present
  std::vector<PrintText> texts;
};

// The customer block with the shift it gives the body of the page.
struct CustomerBlock {
  std::vector<std::vector<std::string>> rows;  // two columns
  std::vector<int> widths;
  double moveDown = 0;  // MovePrintingOfSheetDown
};
CustomerBlock BuildCustomerBlock(const KvState& S);

// The three header parts; returns MovePrintingOfSheetDown.
double AddPageHeader(const KvState& S, PrintLayout& L);

// Which schedule rows the printout takes: all rows cut before the first
// paid-off row, or the highlighted rows. 1-based, inclusive; first > last
// when there is none.
struct RowRange {
  long first = 1, last = 0;
};
RowRange ScheduleRowsToPrint(const KvState& S, bool allRows, long selFirst, long selLast);

// The schedule printout (PrintScheduleProc). The header texts are the sheet's.
PrintLayout SchedulePrintout(const KvState& S, bool allRows, long selFirst, long selLast);

// The calculator printout (PrintCalculationProc) from the calculator window's texts
// by control id (core/ids/CalcControls.h).
PrintLayout CalculatorPrintout(const KvState& S, const std::map<int, std::string>& controls);

// The Summary printout (PrintSummaryProc) from the Summary window's texts by
// control id (core/ids/ReportControls.h): the period, the totals, the start
// and end dates and balances.
PrintLayout SummaryPrintout(const KvState& S, const std::map<int, std::string>& controls);

// The Year End printout (PrintYearEndProc): header texts of the report window
// ("for ..." and the loan line, starting balance, start date, term).
struct YearEndPrintHeader {
  std::string loanLine, startBalance, startDate, term;
};
// The header as the report window shows it for the schedule in S.
YearEndPrintHeader YearEndPrintHeaderOf(const KvState& S);
PrintLayout YearEndPrintout(const KvState& S, const YearEndPrintHeader& h);

}  // namespace kv

#pragma once
// What the schedule sheet shows: the columns of each day-count method, their
// headings, number pictures and widths, and the text of a cell.

#include <string>
#include <vector>

#include "core/Codes.h"
#include "schedule/Edits.h"

namespace kv {

// Columns left to right: the 360-day method has no Days column.
const std::vector<SheetColumn>& SheetColumns(DayCount method);
// Widths in characters for a width level (AmortSheetColWidth 1 to 4); an
// unknown level is taken as the default 3.
std::vector<int> SheetColumnWidths(DayCount method, double level);
const char* SheetColumnHeading(SheetColumn c);
// Display picture of a column's numbers; "" for the date texts.
const char* SheetColumnPicture(SheetColumn c);
// The text of row `row` (from 1) in column `c`, without padding blanks.
std::string SheetCellText(const KvState& S, long row, SheetColumn c);
// The value a column shows for a row (the day number for dates).
double SheetCellValue(const KvState& S, long row, SheetColumn c);

// Text typed into a cell (SheetProc, cell changed): the rate, payment or date
// goes into its array, then the engine's cell-edit rules run and the schedule
// is recalculated, so a typed value in a computed column is replaced. A
// payment follows the amount rule of the edit dialogs (ReadAmountEntry). A
// rate or payment that is not a number, or a payment beyond the largest
// amount, is refused with its message and the cell keeps its value.
Outcome<> SheetCellTyped(ScheduleSession& s, long row, SheetColumn c, const std::string& typed);

// The compounding picture of the schedule window for K.
std::string CompoundingPicture(double k);

// "Rows 1 to N" of the selection record: sel(2) first, sel(4) last, both cut to `rows`.
struct RowRange {
  long first;
  long last;
};
RowRange SelectedRows(const KvState& S, long rows);

}  // namespace kv

#pragma once
// Schedule edits: lumpsums and extra rows, series of payments, interest
// changes, footnotes, row insertion and deletion, cell edits, undo. The
// inputs come as arguments so that the edit window, the dialogs, the sheet
// and the command line can all call them. Each edit answers with its outcome
// (accepted, or refused with the messages and the entry to correct) and sets
// `FillMode`; the caller shows the messages and runs Update when FillMode asks.

#include <string>

#include "core/Outcome.h"
#include "schedule/Schedule.h"

namespace kv {

// The entries of the edit window and dialogs a refusal sends the user back to.
enum class EditField { None, AmountOrRate, DateOrRow };
using EditOutcome = Outcome<EditField>;

struct LumpsumInput {
  std::string amount;        // AmountOrRate
  std::string date;          // DateOrRow
  bool existingRow = false;  // add to the row of that date instead of a row of its own
  std::string footnote;
};

struct SeriesInput {
  std::string amount;    // AmountOrRate: the new payment
  std::string startRow;  // DateOrRow: the payment number
  std::string footnote;
};

struct RateChangeInput {
  std::string rate;             // AmountOrRate
  std::string date;             // DateOrRow
  bool changePayments = false;  // recompute the payments to keep the end
  std::string footnote;
};

// The amount rule of the lumpsum and payment boxes and of a typed Payment
// cell: the text trimmed; a leading "-" (not alone) negates the rest, read as
// money. Refused with the reader's "is not a valid entry" (BadInput), or with
// the message for an amount beyond the largest one (Refused).
Outcome<> ReadAmountEntry(const KvState& S, const std::string& text, double& amount);

// The edits of the edit window and dialogs. A refusal changes nothing.
EditOutcome LumpsumPaymentProc(ScheduleSession& s, int add0PmtRow, const LumpsumInput& in);
EditOutcome SeriesOfPaymentsProc(ScheduleSession& s, const SeriesInput& in);
EditOutcome NewPctIntProc(ScheduleSession& s, const RateChangeInput& in);
// Always accepted; an empty footnote adds nothing.
void FootnoteProc(ScheduleSession& s, const std::string& dateText, const std::string& footnote);

// Payment that keeps the schedule's end after a rate change on `date`;
// whole cents, never rounded up. 0 for a date outside the schedule.
double NewPmtCalc(const KvState& S, long date, double rate);
// First row whose balance is below half a cent, or the last row.
long CalcEndOfMtgeIndex(const KvState& S);
// Interest factor from `date` until `nextDate` at the actual year lengths.
double InterestUntilNextPaymentDate(const KvState& S, long nextDate, long date, double rate);
// After a rate change: marks the rate as variable when it differs.
void MarkRateVariable(KvState& S, double rate);

// A date typed in the regional order; refused with "The date entry is not a
// valid date, please correct".
Outcome<> ValidDateEntry(const KvState& S, const std::string& dateText);
// The Add Footnote dialog's Update: the date must be a date (else the
// message); an empty text adds nothing.
Outcome<> AddFootnoteProc(ScheduleSession& s, const std::string& dateText, const std::string& text);
// Appends a numbered footnote line and shows the footnote pane. Footnotes
// are saved with the schedule, so a change marks it unsaved.
void UpdateFootnotes(ScheduleSession& s, const std::string& text, const std::string& dateText);
// "   3.  05/01/2004    text"
std::string FootnoteLine(const KvState& S, long number, const std::string& dateText, const std::string& text);
// Removes footnote line `index` (1-based) and renumbers the numbered lines.
bool DeleteFootnote(KvState& S, long index);
// Footnote lines as a list (Notes without element 0, a lone empty line dropped).
Texts FootnoteLines(const KvState& S);

// Row operations of the sheet.
void AddRow(KvState& S, long insRow, const std::string& insDate, double insPmt, double insInt);
void DeleteRows(KvState& S, long first, long last);
// Deletes rows first..last unless a rule protects them; runs Update when it
// deletes. Accepted when the rows were deleted and the calculation accepted.
Outcome<> DeleteSelectedRows(ScheduleSession& s, long first, long last);
// The edit window's "Delete row(s)": row numbers as typed.
EditOutcome DeleteRowsFromTexts(ScheduleSession& s, const std::string& fromRow, const std::string& toRow);

// The sheet's columns by the array they show.
enum class SheetColumn { Date, Days, Pct_Int, Payment, Interest, Principal, Balance, Cum_Int, EqIntF };
// A cell of row `row` was changed: the sheet has written the typed value into
// the array (Date(row) holds the typed text). Refuses locked rows, restores
// their old value, then recalculates. Refused when a message refused the
// value or the calculation.
Outcome<> SheetCellChanged(ScheduleSession& s, long row, SheetColumn col);
// "Rows 1 to N are locked and cannot be edited."
std::string LockedRowsText(const KvState& S);

// Undo: take the snapshot, and put it back.
void MakeUndoAllData(ScheduleSession& s);
void UndoAllEdits(ScheduleSession& s);

}  // namespace kv

#pragma once
// Schedule edits: lumpsums and extra rows, series of payments, interest
// changes, footnotes, row insertion and deletion, cell edits, undo. The
// inputs come as arguments so that the edit window, the dialogs, the sheet
// and the command line can all call them. Each edit sets `Continue` (1 when
// accepted) and `FillMode`; the caller then runs Update when FillMode asks.

#include <string>

#include "schedule/Schedule.h"

namespace kv {

// Boxes of the edit dialogs, for the focus after a refusal.
enum EditBox { kNoBox = 0, kAmountBox = 1130, kDateBox = 1140, kFootnoteBox = 1180 };

struct LumpsumInput {
  std::string amount;        // box 1130
  std::string date;          // box 1140
  bool existingRow = false;  // option 1120 instead of 1110
  std::string footnote;      // box 1180
};

struct SeriesInput {
  std::string amount;    // box 1130, the new payment
  std::string startRow;  // box 1140, payment number
  std::string footnote;
};

struct RateChangeInput {
  std::string rate;             // box 1130
  std::string date;             // box 1140
  bool changePayments = false;  // option 1120
  std::string footnote;
};

// Amount entry rule of the lumpsum and payment boxes: a leading "-" negates
// the rest, read as money. False after the reader's "not a valid entry", or
// after the message for an amount beyond the largest one.
bool ReadAmountEntry(ScheduleSession& s, const std::string& text, double& amount);

// Each returns the box to focus after a refusal (kNoBox when accepted).
EditBox LumpsumPaymentProc(ScheduleSession& s, int add0PmtRow, const LumpsumInput& in);
EditBox SeriesOfPaymentsProc(ScheduleSession& s, const SeriesInput& in);
EditBox NewPctIntProc(ScheduleSession& s, const RateChangeInput& in);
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

// A date typed in the regional order; false after "The date entry is not a
// valid date, please correct".
bool ValidDateEntry(ScheduleSession& s, const std::string& dateText);
// The Add Footnote dialog's Update: the date must be a date (else the
// message, and false); an empty text adds nothing.
bool AddFootnoteProc(ScheduleSession& s, const std::string& dateText, const std::string& text);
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
// deletes. True when the rows were deleted (and the calculation accepted).
bool DeleteSelectedRows(ScheduleSession& s, long first, long last);
// The edit window's "Delete row(s)": row numbers as typed.
bool DeleteRowsFromTexts(ScheduleSession& s, const std::string& fromRow, const std::string& toRow);

// The sheet's columns by the array they show.
enum class SheetColumn { Date, Days, Pct_Int, Payment, Interest, Principal, Balance, Cum_Int, EqIntF };
// A cell of row `row` was changed: the sheet has written the typed value into
// the array (Date(row) holds the typed text). Refuses locked rows, restores
// their old value, then recalculates. False when a message refused the value.
bool SheetCellChanged(ScheduleSession& s, long row, SheetColumn col);
// "Rows 1 to N are locked and cannot be edited."
std::string LockedRowsText(const KvState& S);

// Undo: take the snapshot, and put it back.
void MakeUndoAllData(ScheduleSession& s);
void UndoAllEdits(ScheduleSession& s);

}  // namespace kv

#pragma once
// Building and recalculating the amortization schedule. The schedule lives in
// the shared state (S.sched); the window shows it without copying.

#include <functional>
#include <string>

#include "core/Outcome.h"
#include "core/State.h"
#include "platform/Platform.h"

namespace kv {

// What the schedule window plugs in. Every hook may be left empty.
struct ScheduleHooks {
  std::function<void(bool on)> pleaseWait;  // the "Please Wait !" notice
  std::function<void()> rebindSheet;        // columns, widths, fonts
  std::function<void()> redrawSheet;
  std::function<void(bool enabled)> undoItems;  // Edit items "&Undo Edits" and "Undo &Reset"
  std::function<void()> showFootnotePane;
  std::function<void()> statusBar;
  std::function<void()> headerTexts;                     // LoanLineStr .. TermYearsStr changed
  std::function<void()> footnoteList;                    // Notes changed: refill the footnote list
  std::function<void(bool enabled)> deleteFootnoteItem;  // Edit item 1005
  std::function<void(bool isProtected)> passwordItems;   // Options items 1011 and 1012
  std::function<void(const std::string& topic)> showHelp;
};

// The logic side of the schedule window: state, platform and hooks.
struct ScheduleSession {
  KvState& S;
  Platform& P;
  ScheduleHooks hooks;
};

// Header texts of a new schedule, then a new schedule built from the
// calculator and set-up values. Call after the set-up dialog accepted.
// BadInput, with the schedule left empty and the message, when its figures
// would lie beyond the program's limits.
Outcome<> AmortSchedSetUp(ScheduleSession& s);

// The calculation that FillMode asks for; leaves nothing pending (None) and
// the schedule marked unsaved (SaveWngMode).
// A result beyond the program's limits (a balance or payment of more than
// kMaxAmount either way, a figure that is no number) is refused with the
// message: the edit that led to it is given back.
Outcome<> Update(ScheduleSession& s);

// Keeps what an edit starts from (S.sched.BeforeEdit) for its calculation;
// an edit calls it before it changes the schedule.
void HoldEditStart(KvState& S);

// Payment dates of a new schedule from FirstPmtDateVal; may change NMax and
// ModifyLastPmt.
void CalcDateValues(KvState& S);

// Fills (FillMode New) or recalculates (the other modes) every row.
void CalculateSheetData(KvState& S);

// Interest factor and day count of row n as the day-count method gives it.
// `rate` is the annual rate to use; `initialFill` selects the 360-day
// method's calculator factor.
struct RowFactor {
  double days;
  double factor;
};
RowFactor RowInterestFactor(const KvState& S, long row, double rate, bool initialFill);
// Factor from `prev` to `date` at the length of each year (365 or 366 by the
// leap-year rule); a period that crosses a new year is split there once.
double ExactDaySplitFactor(const KvState& S, double rate, long prev, long date);

// Number of schedule rows (LastN as an index).
inline long RowCount(const KvState& S) { return static_cast<long>(S.sched.LastN); }
// Number of DateVal elements (index 0 excluded).
inline long DateCount(const KvState& S) { return static_cast<long>(S.sched.DateVal.size()) - 1; }

// True when there are rows to work on: every row has its date.
inline bool HasRows(const KvState& S) { return S.sched.LastN >= 1 && DateCount(S) >= RowCount(S); }

// Resets the schedule to one empty row (return to the calculator).
void ResetSchedule(KvState& S);

}  // namespace kv

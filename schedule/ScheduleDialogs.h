#pragma once
// The schedule window's dialogs: the edit window a double click opens, the
// lumpsum, payment-series and rate-change dialogs of the Edit menu, the lock
// and password dialogs of the Options menu, and the footnote commands.
//
// Each Run... function builds its dialog, runs it modally, applies an
// accepted edit through the engine (FillMode, then Update when an edit is
// pending) and returns true when the schedule, its footnotes, its lock or the
// password record changed. Cancel leaves everything as it was (FillMode Cancelled).
// Menu items that a dialog changes (1005, 1011, 1012, 904, 906) are updated
// through the session's hooks.

#include "schedule/Edits.h"
#include "schedule/Schedule.h"

class QWidget;

namespace kv {

// "Amortization Schedule Editing" for the double-clicked cell of row `row`
// (a row beyond the schedule leaves the date box empty). The column picks
// the first option: Pct_Int the rate change, Payment the payment series,
// any other the lumpsum.
bool RunEditWindow(ScheduleSession& s, QWidget* parent, long row, SheetColumn col);

// Edit items kItemLumpsum, kItemPaymentSeries and kItemRateChange.
bool RunLumpsumDialog(ScheduleSession& s, QWidget* parent);
bool RunSeriesDialog(ScheduleSession& s, QWidget* parent);
bool RunRateChangeDialog(ScheduleSession& s, QWidget* parent);

// Edit item kItemAddFootnote.
bool RunAddFootnoteDialog(ScheduleSession& s, QWidget* parent);

// Options items kItemLockRows, kItemCreatePassword, kItemChangePassword and the
// hidden kItemRemovePasswordKey.
bool RunLockRowsDialog(ScheduleSession& s, QWidget* parent);
bool RunPasswordRequestDialog(ScheduleSession& s, QWidget* parent);
bool RunPasswordRemoveChangeRetrieveDialog(ScheduleSession& s, QWidget* parent);
bool RunHiddenPasswordRemoval(ScheduleSession& s, QWidget* parent);

// The footnote list (kSchedNotesList): a click on line `index` (1-based, 0
// for none) selects it for kItemDeleteFootnote; the beep sounds. True when a
// line is selected (the item enabled).
bool SelectFootnote(ScheduleSession& s, long index);
// kItemDeleteFootnote: deletes the selected footnote and renumbers the rest;
// the item is grayed again. True when a line was deleted.
bool DeleteSelectedFootnote(ScheduleSession& s);

}  // namespace kv

#pragma once
// The commands of the schedule window that other windows carry out: the edit
// window and dialogs, the reports, charts, printing and export. The windows
// that carry them out plug them into this table when the program starts, and
// the schedule window runs each through it. Afterwards the window runs the
// recalculation the command asked for (FillMode) and refreshes its items.
//
// Item (or event)              command
//   double click on a cell     editCell(row, column)       "Amortization Schedule Editing"
//   902 Lumpsum payment        lumpsum                     "Lumpsum payment"
//   903 Series of payments     paymentSeries               "Change a series of payments"
//   908 Change interest rate   rateChange                  "Change in Interest Rate or ..."
//   1004 Add footnote          addFootnote                 "Add Footnote"
//   1010 Lock/Unlock Rows      lockRows
//   1011 Get password ...      createPassword
//   1012 Remove, change ...    removeChangeRetrievePassword
//   1013 (hidden key)          undocumentedPasswordRemoval
//   1006 Mortgagee Info        mortgageeInfo
//   1007 Header Setup          headerSetup
//   750 Print Amort.Sched.     printSchedule
//   910 Copy amort.sched.      copySchedule
//   1203 Year End Report       yearEndReport
//   1201 Summary Report Term   summaryOfTerm
//   1202 Summary Report Rows   summaryOfRows(first, last highlighted row)
//   1103 to 1106 charts        chart(item)
//   710 to 714 export          exportTo(item)

#include <functional>

#include "schedule/Edits.h"

namespace kv {

struct ScheduleCommands {
  std::function<void(long row, SheetColumn column)> editCell;
  std::function<void()> lumpsum;
  std::function<void()> paymentSeries;
  std::function<void()> rateChange;
  std::function<void()> addFootnote;
  std::function<void()> lockRows;
  std::function<void()> createPassword;
  std::function<void()> removeChangeRetrievePassword;
  std::function<void()> undocumentedPasswordRemoval;
  std::function<void()> mortgageeInfo;
  std::function<void()> headerSetup;
  std::function<void()> printSchedule;
  std::function<void()> copySchedule;
  std::function<void()> yearEndReport;
  std::function<void()> summaryOfTerm;
  std::function<void(long first, long last)> summaryOfRows;
  std::function<void(int item)> chart;
  std::function<void(int item)> exportTo;
};

}  // namespace kv

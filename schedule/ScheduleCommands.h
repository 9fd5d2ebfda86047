#pragma once
// The commands of the schedule window that other windows carry out: the edit
// window and dialogs, the reports, charts, printing and export. The windows
// that carry them out plug them into this table when the program starts, and
// the schedule window runs each through it. Afterwards the window runs the
// recalculation the command asked for (FillMode) and refreshes its items.
//
// Item (or event)                    command
//   double click on a cell            editCell(row, column)  "Amortization Schedule Editing"
//   kItemLumpsum                      lumpsum                "Lumpsum payment"
//   kItemPaymentSeries                paymentSeries          "Change a series of payments"
//   kItemRateChange                   rateChange             "Change in Interest Rate or ..."
//   kItemAddFootnote                  addFootnote            "Add Footnote"
//   kItemLockRows                     lockRows
//   kItemCreatePassword               createPassword
//   kItemChangePassword               removeChangeRetrievePassword
//   kItemRemovePasswordKey (hidden)   undocumentedPasswordRemoval
//   kItemSchedMortgageeInfo           mortgageeInfo
//   kItemSchedHeaderSetup             headerSetup
//   kItemPrintSchedule                printSchedule
//   kItemCopySchedule                 copySchedule
//   kItemYearEndReport                yearEndReport
//   kItemSummaryTerm                  summaryOfTerm
//   kItemSummaryRows                  summaryOfRows(first, last highlighted row)
//   the Charts items                  chart(item)
//   the Export items                  exportTo(item)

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

#pragma once
// The menu items by id (object names m<id>), grouped by the popup that holds
// them. The frequency, mode, compounding, sheet font and width and year-end
// month items are numbered in the code tables beside their codes.

namespace kv {

enum MenuItemId : int {
  // Items every window's popups share; the menu system handles them itself.
  kItemPrintWindow = -167,
  kItemPrinterSetup = -168,
  kItemPaste = -182,
  kItemCopyWindow = -193,

  // Calculator: File, its Windows Applications submenu, Edit, Options.
  kItemCalcPrintText = 101,
  kItemCalcExit = 105,
  kItemCalcOpen = 106,
  kItemCalcRunCalculator = 107,
  kItemCalcRunNotepad = 110,
  kItemCalcRunWordpad = 111,
  kItemMtgeAmtEqualsRemBal = 201,  // F7
  kItemClearAll = 202,             // Shift+Esc
  kItemCopyCalcText = 203,
  kItemCalcMortgageeInfo = 301,
  kItemCalcHeaderSetup = 302,

  // Schedule: File and its Windows Applications submenu.
  kItemSchedOpen = 701,
  kItemSchedSaveAs = 702,
  kItemReturnToCalculator = 704,  // F5
  kItemSchedExit = 705,
  kItemSchedSave = 706,
  kItemSheetHeightKey = 715,  // hidden: Ctrl+Shift+F9
  kItemSchedRunCalculator = 717,
  kItemSchedRunNotepad = 720,
  kItemSchedRunWordpad = 721,
  kItemPrintSchedule = 750,

  // Schedule: Export.
  kItemExportXls = 710,
  kItemExportWks = 711,
  kItemExportCsv = 712,
  kItemExportDbf = 713,
  kItemExportTxt = 714,
  kItemExportXlsx = 718,
  kItemExportPdf = 719,

  // Schedule: Edit.
  kItemLumpsum = 902,
  kItemPaymentSeries = 903,
  kItemUndoEdits = 904,
  kItemUndoReset = 906,
  kItemRateChange = 908,
  kItemDeleteRows = 909,
  kItemCopySchedule = 910,
  kItemStatusKey = 940,  // hidden: Ctrl+Shift+F10
  kItemAddFootnote = 1004,
  kItemDeleteFootnote = 1005,

  // Schedule: Options.
  kItemShowFootnotes = 1001,  // F9
  kItemSchedMortgageeInfo = 1006,
  kItemSchedHeaderSetup = 1007,
  kItemLockRows = 1010,
  kItemCreatePassword = 1011,
  kItemChangePassword = 1012,     // remove, change or retrieve
  kItemRemovePasswordKey = 1013,  // hidden: Ctrl+Alt+Shift+P

  // Schedule: Charts.
  kItemAmortBarChart = 1103,
  kItemAmortLineChart = 1104,
  kItemPaymentsBarChart = 1105,
  kItemPaymentsPieChart = 1106,

  // Schedule: Report.
  kItemSummaryTerm = 1201,
  kItemSummaryRows = 1202,
  kItemYearEndReport = 1203,

  // Help, on every bar, and its documentation submenu.
  kItemHelpCalcKeys = 1301,
  kItemHelpCalcMenus = 1302,
  kItemHelpSchedKeys = 1303,
  kItemHelpSchedMenus = 1304,
  kItemAbout = 1305,
  kItemHelpEditing = 1306,
  kItemHelpContents = 1309,  // F1
  kItemReadmeFile = 1331,
  kItemInfoFile = 1333,
  kItemHomePage = 1340,

  // Chart and Facts.
  kItemCafHideKey = 1403,
  kItemCafReturn = 1405,  // F4
};

}  // namespace kv

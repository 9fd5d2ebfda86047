#pragma once
// Every menu item by id, grouped by the popup that holds it. The menus
// (shell/MenuModel.cpp) build each item once and name its action m<id>;
// tests and automation find the items by these names, so the numbers never
// change. The code tables (core/CodeTables.cpp) pair the frequency, mode,
// compounding, sheet font and width items with their codes.

namespace kv {

enum MenuItemId : int {
  // Standard commands on several popups; the menu system carries them out itself.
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
  kItemCalcCompareOffers = 112,
  kItemMtgeAmtEqualsRemBal = 201,  // F7
  kItemClearAll = 202,             // Shift+Esc
  kItemCopyCalcText = 203,
  kItemLoanFees = 204,  // the "Loan Fees" dialog
  kItemCalcMortgageeInfo = 301,
  kItemCalcHeaderSetup = 302,

  // Freq. Of Pmt.
  kItemFreqDaily = 401,
  kItemFreqWeekly = 402,
  kItemFreqBiWeekly = 403,
  kItemFreqSemiMonthly = 404,
  kItemFreqMonthly = 405,
  kItemFreqBiMonthly = 406,
  kItemFreqQuarterly = 407,
  kItemFreqSemiAnnual = 408,
  kItemFreqAnnual = 409,
  kItemFreqDefault = 410,  // "D&efault Selection"

  // Calc. Mode.
  kItemModePayment = 501,
  kItemModePeriod = 502,
  kItemModeBalance = 503,
  kItemModeAmount = 504,
  kItemModeRate = 505,
  kItemModeDefault = 510,  // "&Default Selection"

  // Country and its Other Compounding submenu.
  kItemCanada = 601,  // semi-annual compounding
  kItemUsa = 602,     // compounding at the payment frequency
  kItemCompoundDaily = 603,
  kItemCompoundWeekly = 604,
  kItemCompoundMonthly = 605,
  kItemCompoundQuarterly = 606,
  kItemCompoundAnnual = 607,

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

  // Schedule: Options, with its Spreadsheet Font and Column Width submenus.
  kItemShowFootnotes = 1001,  // F9
  kItemSchedMortgageeInfo = 1006,
  kItemSchedHeaderSetup = 1007,
  kItemLockRows = 1010,
  kItemCreatePassword = 1011,
  kItemChangePassword = 1012,     // remove, change or retrieve
  kItemRemovePasswordKey = 1013,  // hidden: Ctrl+Alt+Shift+P
  kItemSchedFontLargest = 1021,
  kItemSchedFontLarger = 1022,
  kItemSchedFontMedium = 1023,
  kItemSchedFontSmaller = 1024,
  kItemSchedFontSmallest = 1025,
  kItemSchedWidthWidest = 1030,
  kItemSchedWidthWider = 1031,
  kItemSchedWidthMedium = 1032,
  kItemSchedWidthNarrower = 1033,

  // Schedule: Charts.
  kItemAmortBarChart = 1103,
  kItemAmortLineChart = 1104,
  kItemPaymentsBarChart = 1105,
  kItemPaymentsPieChart = 1106,

  // Schedule: Report.
  kItemSummaryTerm = 1201,
  kItemSummaryRows = 1202,
  kItemYearEndReport = 1203,
  kItemSchedCompareOffers = 1204,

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

  // The chart windows.
  kItemChartHideKey = 1503,
  kItemChartExit = 1505,
  kItemChartAmortBar = 1513,
  kItemChartAmortLine = 1514,
  kItemChartPaymentsBar = 1515,
  kItemChartPaymentsPie = 1516,

  // Summary report.
  kItemSummaryPrintWindow = 1601,
  kItemSummaryPrintText = 1604,
  kItemSummaryExit = 1605,

  // Offers compared: Select.
  kItemCompareAddOffer = 1701,
  kItemCompareRemoveOffer = 1702,
  kItemComparePrint = 1703,
  kItemCompareExportCsv = 1704,
  kItemCompareExportXlsx = 1705,
  kItemCompareExportPdf = 1706,
  kItemCompareExit = 1709,

  // Year End Report: File, Edit.
  kItemYerClose = 1902,
  kItemYerPrint = 1905,
  kItemYerCopyText = 1911,
  kItemYerCopyWindow = 1912,

  // Year End Report: Options, Year End Month (January .. December in order).
  kItemYerJanuary = 1921,
  kItemYerFebruary = 1922,
  kItemYerMarch = 1923,
  kItemYerApril = 1924,
  kItemYerMay = 1925,
  kItemYerJune = 1926,
  kItemYerJuly = 1927,
  kItemYerAugust = 1928,
  kItemYerSeptember = 1929,
  kItemYerOctober = 1930,
  kItemYerNovember = 1931,
  kItemYerDecember = 1932,

  // Year End Report: Options, Year End Day.
  kItemYerLastPaymentDay = 1941,
  kItemYerLastDayOfYear = 1942,

  // Year End Report: Export.
  kItemYerExportCsv = 1952,
  kItemYerExportDbf = 1953,
  kItemYerExportTxt = 1954,
  kItemYerExportXls = 1955,
  kItemYerExportWks = 1956,
  kItemYerExportXlsx = 1957,
  kItemYerExportPdf = 1958,

  // Year End Report: Options, Spreadsheet Font and Spreadsheet Column Width.
  kItemYerFontLargest = 1961,
  kItemYerFontLarger = 1962,
  kItemYerFontMedium = 1963,
  kItemYerFontSmaller = 1964,
  kItemYerFontSmallest = 1965,
  kItemYerWidthWidest = 1970,
  kItemYerWidthWider = 1971,
  kItemYerWidthMedium = 1972,
  kItemYerWidthNarrower = 1973,
};

// The Year End Month item of month 1 .. 12, and the month of an item (0 for
// any other item).
constexpr int YearEndMonthItem(int month) { return kItemYerJanuary + month - 1; }
constexpr int MonthOfYearEndItem(int id) {
  return id >= kItemYerJanuary && id <= kItemYerDecember ? id - kItemYerJanuary + 1 : 0;
}

}  // namespace kv

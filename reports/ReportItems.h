#pragma once
// Menu items of the report and chart windows.

namespace kv::item {

// Year End Report.
constexpr int kYerPrint = 1905;
constexpr int kYerClose = 1902;
constexpr int kYerCopyText = 1911;
constexpr int kYerCopyWindow = 1912;
// The export items are in reports/ExportCommands.h.
constexpr int kYerLastPaymentDay = 1941;
constexpr int kYerLastDayOfYear = 1942;

// Summary report.
constexpr int kSummaryPrintWindow = 1601;
constexpr int kSummaryPrintText = 1604;
constexpr int kSummaryExit = 1605;

// Chart and Facts.
constexpr int kFactsKey = 1403;
constexpr int kFactsReturn = 1405;

// Charts.
constexpr int kChartKey = 1503;
constexpr int kChartExit = 1505;
constexpr int kChartFirstSwitch = 1513;
constexpr int kChartLastSwitch = 1516;

// Schedule window: Report and Charts.
constexpr int kScheduleSummaryTerm = 1201;
constexpr int kScheduleSummaryRows = 1202;
constexpr int kScheduleYearEnd = 1203;

}  // namespace kv::item

#pragma once
// The report and chart windows of the running program: the Year End Report,
// the Summary report, the Chart and Facts window and the four schedule
// charts. The schedule window's Report and Charts items and the calculator's
// Chart and Facts button open them through these functions.

#include "reports/ChartData.h"

class QWidget;

namespace kv {

class KvApplication;

// Registers the windows' procedures ("MakeYearEndReport", "FillSummaryReport",
// "Makecmc4", "Makecmc3a" .. "Makecmc3d", "CloseExistingCharts") and their
// menu procedures, and plugs them into the schedule window's commands once
// that window exists. Called once at start-up, after the menus exist.
void InstallReportWindows(KvApplication& app);

// Report item kItemYearEndReport: the Year End Report of the schedule, December, last
// payment day.
void ShowYearEndReport(KvApplication& app);
// Report items kItemSummaryTerm and kItemSummaryRows once NSt, NEnd, StBal and StDateStr are set.
void ShowSummaryReport(KvApplication& app);
// Report item kItemSummaryTerm: the Summary report of the whole term.
void ShowSummaryOfTerm(KvApplication& app);
// Report item kItemSummaryRows: the Summary report of the highlighted rows first..last.
void ShowSummaryOfRows(KvApplication& app, long first, long last);
// The calculator's "Pmt.Distr.Ch." button (the calculator hides itself and
// puts up the Chart and Facts bar first).
void ShowChartAndFacts(KvApplication& app);
// The schedule's Charts items.
void ShowChart(KvApplication& app, ChartKind kind);

// Offers compared, opened from the calculator's File menu (its loan is the
// first offer when `calculated`) or from the schedule's Report menu (the
// schedule is the first offer).
void ShowCompareFromCalculator(KvApplication& app, bool calculated);
void ShowCompareFromSchedule(KvApplication& app);

// The window these left when they opened: the schedule window, shown again
// when a report or chart closes.
QWidget* ReportReturnWindow(KvApplication& app);

}  // namespace kv

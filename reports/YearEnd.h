#pragma once
// The Year End Report: the schedule grouped by fiscal year, with an optional
// accrual of interest from a year's last payment to the last day of the
// year-end month.

#include "core/State.h"

namespace kv {

// 1 when a payment dated `fdv` followed by one dated `ndv` closes a fiscal
// year that ends in month `ye` (1..12), else 0. Only the months count.
int EndOfYear(long fdv, long ndv, int ye);

// Days of month `month` in year `year`.
int LastDayOfMonth(int month, int year);

// Empties the year arrays (index 0 kept) and sets YrNum to 0.
void ClearYearArrays(ReportState& R);

// Groups the schedule rows into fiscal years ending in month S.settings.YE,
// on the last payment of the year, or with LastDayMode on the last day of
// the month YE, and fills the year arrays and YrNum. The first
// year starts at the schedule's start date text (StartDateStr).
void CalculateYearEndData(KvState& S);

// The Year End Report's columns: headings, display pictures, and widths in
// characters for column-width level 1..4.
constexpr int kYearEndColumns = 7;
const char* YearEndHeading(int column);
const char* YearEndPicture(int column);  // "" for the date columns
int YearEndColumnWidth(int level, int column);

}  // namespace kv

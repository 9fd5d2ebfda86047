#pragma once
// The calendar: dates are whole day numbers in the proleptic Gregorian
// calendar, 1 January 1900 being day 1. Adding months or years lets a day
// that the target month lacks run over into the next month (31 January plus
// one month is 3 March in a common year).

namespace kv {

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// Day number of a valid calendar date.
long DayNumber(int year, int month, int day);
void SplitDate(long dayNumber, int& year, int& month, int& day);
int YearOf(long dayNumber);
int MonthOf(long dayNumber);
int DayOf(long dayNumber);

long AddDays(long dayNumber, long days);
long AddMonths(long dayNumber, int months);
long AddYears(long dayNumber, int years);

}  // namespace kv

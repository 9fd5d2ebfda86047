#pragma once
// The calendar: dates are whole day numbers in the proleptic Gregorian
// calendar, 1 January 1900 being day 1. Adding months or years lets a day
// that the target month lacks run over into the next month (31 January plus
// one month is 3 March in a common year).

#include <string>

namespace kv {

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// Day number of a valid calendar date.
long DayNumber(int year, int month, int day);
void SplitDate(long dayNumber, int& year, int& month, int& day);
int YearOf(long dayNumber);
int MonthOf(long dayNumber);
int DayOf(long dayNumber);

// The last day that four-digit years reach, 31 December 9999: the program
// shows, reads and stores no later date.
long LatestDay();

long AddDays(long dayNumber, long days);
long AddMonths(long dayNumber, int months);
long AddYears(long dayNumber, int years);

// Reads a date written month/day/year with "/" between the fields ("5/7/2001",
// "05/07/01"); month and day have one or two digits, the year four, or one or
// two. A one- or two-digit year yy is placed in a century the way the usual
// desktop setting does: 0-29 means 2000-2029, 30-99 means 1930-1999.
// Returns 0 for anything that is not a date of 1900 to 9999 in the calendar
// (31 April, 29 February of a common year, blanks, a missing field).
long ParseDateMDY(const std::string& text);

// True for a month/day/year text of a real calendar date in a year after
// 9999 ("01/31/10000"), which ParseDateMDY refuses like any other non-date:
// callers that can say why use it for a clearer message.
bool IsDateAfterYear9999(const std::string& text);

}  // namespace kv

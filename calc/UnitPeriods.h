#pragma once
// The calendar of the actuarial method of Regulation Z, Appendix J: the
// unit-period a payment stream is measured in, and the whole and fractional
// unit-periods from the start of the term to each payment. Dates are day
// numbers.

#include <span>

#include "core/Codes.h"

namespace kv {

enum class UnitKind {
  Day,
  Week,       // `count` weeks
  SemiMonth,  // half a month, counted as 15 days of 30-day months
  Month,      // `count` months, 1 to 11
  Year,
  Term,  // one payment less than a year after the start: the term is the unit-period
};

struct UnitPeriod {
  UnitKind kind = UnitKind::Month;
  int count = 1;        // weeks of a Week, months of a Month
  double perYear = 12;  // unit-periods in a year

  bool operator==(const UnitPeriod&) const = default;
};

// Whole unit-periods and the fraction of one from the start of the term to a payment.
struct UnitSpan {
  long whole = 0;
  double fraction = 0;  // 0 <= fraction < 1
};

// The unit-period of a regular stream at a payment frequency.
UnitPeriod UnitPeriodOf(PayFreq freq);

// The unit-period of the payments on `paymentDays` (in date order) of a loan
// whose term starts on `termStart`: the common period that occurs most often,
// the shorter one of a tie; without a common period the average period taken
// to the nearest standard interval of time, the shorter one of a tie; a single
// payment makes the term the unit-period, but never more than a year.
UnitPeriod ChooseUnitPeriod(long termStart, std::span<const long> paymentDays);

// Unit-periods from `termStart` to `day` (not before termStart). Full months
// are measured back from `day`, a month's end standing for the end of a
// shorter or longer month; the days left over count as 1/30 of a month, 1/15
// of a semimonth, 1/7 of a week, and 1/365 of a year unless they make whole months.
UnitSpan UnitsBetween(const UnitPeriod& unit, long termStart, long day);

}  // namespace kv

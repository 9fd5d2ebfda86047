#pragma once
// What every schedule the engine calculates keeps, checked on a whole
// schedule. A calculation whose figures leave the limits is refused, and a
// data file is opened (and written) only when its schedule keeps all of it,
// so that whatever the program saves it can open again.

#include <string>

#include "core/State.h"

namespace kv {

// A whole day number from 3 (3 January 1900) to 31 December 9999.
bool IsScheduleDay(double day);

// The figures of rows 1 to LastN finite and within the limits: payments and
// balances within kMaxAmount, interest and principal within kMaxRowFigure,
// cumulative interest within that many times the row's number, rates from 0
// to 1000 %, factors not below 0; the starting balance within kMaxAmount.
// "" when they are, else what is not.
std::string FigureFault(const KvState& S);

// FigureFault, and what the engine keeps between a row and the one before it
// (row 1: the start date and the starting balance):
// - payment numbers 1, 2, 3 ...; dates real days, row 1 not before the start,
//   every row not before the one before it;
// - days as the day-count method counts them between the two dates (the
//   360-day method: 1 for a built row, 0 for an inserted one);
// - the factor at most that of 1000 % for the period;
// - interest = factor x previous balance, principal = payment - interest,
//   balance = previous balance - principal (or 0 when that leaves less than
//   half a cent either way), cumulative interest = previous + interest, each
//   to the last bits of the arithmetic.
// "" when all of it holds, else what does not.
std::string ScheduleFault(const KvState& S);

}  // namespace kv

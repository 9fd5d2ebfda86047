#pragma once
// The largest figures the program calculates with. Within them every result
// of a 50-year schedule stays a finite number; beyond them powers of the
// interest factor overflow. Entries outside them are refused with a message,
// and data files holding them are refused as invalid.

#include <string>

#include "core/State.h"

namespace kv {

inline constexpr double kMaxRatePct = 1000;            // percent a year
inline constexpr double kMaxAmount = 999999999999.99;  // amounts, payments, balances
inline constexpr double kMaxYears = 100;               // amortization period in the calculator
// Interest and principal of one schedule row: a row takes a balance of at
// most kMaxAmount either way to another by a payment of at most kMaxAmount,
// so it moves less than three times that.
inline constexpr double kMaxRowFigure = 3 * kMaxAmount + 1;

// A rate from 0 to 1000 %.
bool RateWithinLimits(double rate);
// A finite amount of at most kMaxAmount either way.
bool AmountWithinLimits(double amount);
// A finite interest or principal of at most kMaxRowFigure either way.
bool RowFigureWithinLimits(double figure);

// Messages (caption kLimitCaption) for figures outside the limits.
inline constexpr const char* kLimitCaption = "Error";
std::string RateLimitText();
std::string AmountLimitText(const KvState& S);
std::string PeriodLimitText();
std::string ResultLimitText();
// For payment dates that would fall after 31 December 9999.
std::string DateLimitText(const KvState& S);

}  // namespace kv

#include "core/Limits.h"

#include <cmath>

#include "core/DatePicture.h"
#include "core/Pictures.h"
#include "platform/Dates.h"

namespace kv {

bool RateWithinLimits(double rate) { return std::isfinite(rate) && rate >= 0 && rate <= kMaxRatePct; }

bool AmountWithinLimits(double amount) { return std::isfinite(amount) && std::fabs(amount) <= kMaxAmount; }

bool RowFigureWithinLimits(double figure) { return std::isfinite(figure) && std::fabs(figure) <= kMaxRowFigure; }

std::string RateLimitText() {
  return "Interest rates of more than 1000 % cannot be calculated. Please enter a rate of at most 1000 %.";
}

std::string AmountLimitText(const KvState& S) {
  return "Amounts of more than " + TrimBlanks(FormatPicture(S, kMaxAmount, "$Intl(20)")) +
         " cannot be calculated. Please enter a smaller amount.";
}

std::string PeriodLimitText() {
  return "Amortization periods of more than 100 years cannot be calculated. Please enter a shorter period.";
}

std::string ResultLimitText() {
  return "The result is larger than the calculator can show. Please check the values entered.";
}

std::string DateLimitText(const KvState& S) {
  return "Payment dates after " + FormatDatePicture(LatestDay(), S.intl.IntDateFmt) +
         " cannot be calculated. Please enter an earlier start date or a shorter term.";
}

}  // namespace kv

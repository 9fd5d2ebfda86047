#pragma once
// Stepping from one payment date to the next, day counts without 29 February,
// and the month-end rule LDM (MonthEnd).

#include <functional>
#include <string>

#include "core/State.h"
#include "platform/Platform.h"

namespace kv {

// The next payment date after presentDate for a frequency code. LDM is the
// caller's month-end rule: a semi-monthly step from the 15th sets it to LastDay.
// Reads and writes S.settings.DateValCorrFactor, which carries a pull-back to
// the end of February from one step to the next. Always returns a later date.
long NextDateCalc(KvState& S, PayFreq FreqOfPmt, long presentDate, MonthEnd& LDM);

// Asks the user whether payments fall on the last day or on the same day of
// each month; the month-end dialog answers it.
using MonthEndQuestion = std::function<MonthEnd()>;

// The month-end rule for a start (or first payment) date, asking through
// `ask` when the date lies at a month's end and the choice is open.
MonthEnd LastDayModeCalc(long date, PayFreq FreqOfPmt, const MonthEndQuestion& ask);

// Days from earlier to later, not counting a 29 February between them.
long NumOfDaysCalc(long later, long earlier);

// The date text (picture S.intl.IntDateFmt) of the schedule's next payment
// after today, or "" when today is not inside the schedule.
std::string NextPmtDate(const KvState& S, Platform& P);

}  // namespace kv

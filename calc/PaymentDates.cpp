#include "calc/PaymentDates.h"

#include "core/DatePicture.h"
#include "platform/Dates.h"

namespace kv {
namespace {

// A count of days: the month-end rule's code or the February correction held
// in the shared state; a damaged value must not throw a date out of the calendar.
long DaysOf(double v) {
  if (!(v > -366 && v < 366)) return 0;
  return static_cast<long>(v);
}

long LastDayOfMonthOf(long date) {
  int y, m, d;
  SplitDate(date, y, m, d);
  return date + (DaysInMonth(y, m) - d);
}

long SemiMonthlyStep(KvState& S, long present, MonthEnd& LDM) {
  double& corr = S.settings.DateValCorrFactor;
  const int D = DayOf(present);
  if (D < 14) return present + 15;
  if (D == 14) {
    long next = present + 15;
    if (DayOf(next) == 1) {  // 14 February of a common year: pull back to the 28th
      next -= 1;
      corr = 1;
    }
    return next;
  }
  if (D == 28 && LDM == MonthEnd::SameDay) {
    const long next = AddMonths(present, 1) + DaysOf(corr) - 15;
    corr = 0;
    return next;
  }
  if (D == 15) {
    LDM = MonthEnd::LastDay;
    long next = present + 20;
    const int d = DayOf(next);
    if (d < 8) next -= d;
    return next;
  }
  if (D > 15 && LDM == MonthEnd::SameDay) return AddMonths(present, 1) - 15;
  if (D > 27 && LDM == MonthEnd::LastDay) return present + 15;
  // Last-day payments from the 16th to the 27th (a start on the 31st leads
  // here): join the 15th-and-last-day pattern at this month's end.
  const long monthEnd = LastDayOfMonthOf(present);
  return monthEnd > present ? monthEnd : present + 15;
}

long MonthsStep(KvState& S, long present, int months, MonthEnd LDM) {
  double& corr = S.settings.DateValCorrFactor;
  const int D = DayOf(present);
  // The last-day rule's 4 days run a step past any month's end, then back to it.
  long next = AddMonths(present, months) + DaysOf(ToCode(LDM));
  int y, M, d;
  SplitDate(next, y, M, d);
  if (LDM == MonthEnd::LastDay) return next - d;
  if (M == 3 && D > 27 && d < 4) {  // ran over the end of February
    corr = d;
    return next - d;
  }
  if (M == (2 + months - 1) % 12 + 1 && D > 27 && d > 27) {  // first month-end after February
    next += DaysOf(corr);
    corr = 0;
  }
  return next;
}

}  // namespace

long NextDateCalc(KvState& S, PayFreq FreqOfPmt, long presentDate, MonthEnd& LDM) {
  long next;
  switch (FreqOfPmt) {
    case PayFreq::Daily: next = presentDate + 1; break;
    case PayFreq::Weekly: next = presentDate + 7; break;
    case PayFreq::BiWeekly: next = presentDate + 14; break;
    case PayFreq::SemiMonthly: next = SemiMonthlyStep(S, presentDate, LDM); break;
    case PayFreq::Monthly: next = MonthsStep(S, presentDate, 1, LDM); break;
    case PayFreq::BiMonthly: next = MonthsStep(S, presentDate, 2, LDM); break;
    case PayFreq::Quarterly: next = MonthsStep(S, presentDate, 3, LDM); break;
    case PayFreq::SemiAnnual: next = MonthsStep(S, presentDate, 6, LDM); break;
    case PayFreq::Annual: {
      next = AddYears(presentDate, 1) + DaysOf(ToCode(LDM));
      if (LDM == MonthEnd::LastDay) {
        const int d = DayOf(next);
        next -= d;
        S.settings.DateValCorrFactor = d;
      }
      break;
    }
    default: next = presentDate + 1; break;  // no such frequency; never stand still
  }
  return next > presentDate ? next : presentDate + 1;
}

MonthEnd LastDayModeCalc(long date, PayFreq FreqOfPmt, const MonthEndQuestion& ask) {
  int y, M, D;
  SplitDate(date, y, M, D);
  auto askUser = [&ask] {
    if (!ask) return MonthEnd::LastDay;  // the dialog's preselected answer
    return ask() == MonthEnd::LastDay ? MonthEnd::LastDay : MonthEnd::SameDay;
  };
  const bool monthly = FreqOfPmt > PayFreq::BiWeekly;
  if (D == 31) return MonthEnd::LastDay;
  if (D == 30 && (M == 4 || M == 6 || M == 9 || M == 11) && monthly) return askUser();
  if (D == 29 && M == 2 && FreqOfPmt > PayFreq::SemiMonthly) return askUser();
  if (D == 29 && M == 2 && FreqOfPmt == PayFreq::SemiMonthly) return MonthEnd::LastDay;
  if (D == 28 && M == 2 && !IsLeapYear(y) && monthly) return askUser();
  return MonthEnd::SameDay;
}

long NumOfDaysCalc(long later, long earlier) {
  const int Y = YearOf(earlier);
  long days = later - earlier;
  for (int year : {Y, Y + 1}) {
    if (!IsLeapYear(year)) continue;
    const long leapDay = DayNumber(year, 2, 29);
    if (earlier < leapDay && leapDay <= later) return days - 1;
  }
  return days;
}

std::string NextPmtDate(const KvState& S, Platform& P) {
  const auto& dv = S.sched.DateVal;
  if (dv.size() < 3) return "";
  const double today = static_cast<double>(P.Today());
  const std::size_t last = dv.size() - 1;
  if (!(today > dv[1] && today < dv[last])) return "";
  for (std::size_t n = 1; n < last; ++n)
    if (dv[n] < today && today <= dv[n + 1]) return FormatDatePicture(static_cast<long>(dv[n + 1]), S.intl.IntDateFmt);
  return "";
}

}  // namespace kv

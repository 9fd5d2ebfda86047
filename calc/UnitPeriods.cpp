#include "calc/UnitPeriods.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Dates.h"

namespace kv {
namespace {

struct Ymd {
  int y, m, d;
  int monthIndex() const { return y * 12 + (m - 1); }
  bool atMonthEnd() const { return d == DaysInMonth(y, m); }
};

Ymd SplitYmd(long day) {
  Ymd r{};
  SplitDate(day, r.y, r.m, r.d);
  return r;
}

// Two points of a month (or half month) stand for the same point when their
// offsets agree, or when the smaller offset is the end of its month (half):
// 31 January, 28 February and 30 April are all a month's end.
bool SamePoint(int offsetA, bool endA, int offsetB, bool endB) {
  return offsetA == offsetB || (offsetA > offsetB && endB) || (offsetB > offsetA && endA);
}

// Whole months from `a` to `b`, or 0 when they are not whole months apart.
int WholeMonthsApart(long a, long b) {
  const Ymd A = SplitYmd(a), B = SplitYmd(b);
  const int n = B.monthIndex() - A.monthIndex();
  if (n < 1) return 0;
  return SamePoint(A.d, A.atMonthEnd(), B.d, B.atMonthEnd()) ? n : 0;
}

// Half a month from `a` to `b`: the 1st and the 16th, the 14th and the 29th
// (28 February), the 15th and the month's last day.
bool HalfMonthApart(long a, long b) {
  auto half = [](const Ymd& x) { return 2 * x.monthIndex() + (x.d > 15 ? 1 : 0); };
  auto offset = [](const Ymd& x) { return x.d > 15 ? x.d - 16 : x.d - 1; };
  auto halfEnd = [](const Ymd& x) { return x.d == 15 || x.atMonthEnd(); };
  const Ymd A = SplitYmd(a), B = SplitYmd(b);
  return half(B) - half(A) == 1 && SamePoint(offset(A), halfEnd(A), offset(B), halfEnd(B));
}

// Measured back from `later` by k months: the earliest day of that month
// that stands for the same point and is not before `floor`, or -1.
long BackPoint(const Ymd& later, int k, long floor) {
  const int t = later.monthIndex() - k;
  const int ty = t / 12, tm = t % 12 + 1;
  const int last = DaysInMonth(ty, tm);
  const int low = std::min(later.d, last);
  const int high = later.atMonthEnd() ? last : low;
  const long lowDay = DayNumber(ty, tm, low);
  if (lowDay + (high - low) < floor) return -1;
  return std::max(lowDay, floor);
}

struct MonthsAndDays {
  int months = 0;
  long days = 0;  // from the earlier date to the first full month
  long point = 0;
};

// Full months measured back from `later` to `earlier`, and the days left.
MonthsAndDays MonthsBack(long earlier, long later) {
  const Ymd L = SplitYmd(later);
  const int n = L.monthIndex() - SplitYmd(earlier).monthIndex();
  for (int k = n; k >= 1; --k) {  // at most two tries: month n may not reach back far enough
    const long p = BackPoint(L, k, earlier);
    if (p >= 0) return {k, p - earlier, p};
  }
  return {0, later - earlier, later};
}

UnitSpan Split(long units, double fraction) {
  if (fraction >= 1) {
    units += static_cast<long>(fraction);
    fraction -= std::floor(fraction);
  }
  return {units, fraction};
}

UnitSpan DaysInUnits(long days, long unitDays) {
  return {days / unitDays, static_cast<double>(days % unitDays) / static_cast<double>(unitDays)};
}

// The standard intervals of time, one slot each: a day, 1 to 52 weeks, a
// semimonth, 1 to 11 months and a year.
constexpr int kDaySlot = 0;
constexpr int kWeekSlot = 1;  // + weeks - 1
constexpr int kSemiMonthSlot = 53;
constexpr int kMonthSlot = 54;  // + months - 1
constexpr int kYearSlot = 65;
constexpr int kSlots = 66;

UnitPeriod SlotUnit(int slot) {
  if (slot == kDaySlot) return {UnitKind::Day, 1, 365};
  if (slot < kSemiMonthSlot) {
    const int w = slot - kWeekSlot + 1;
    return {UnitKind::Week, w, 52.0 / w};
  }
  if (slot == kSemiMonthSlot) return {UnitKind::SemiMonth, 1, 24};
  if (slot < kYearSlot) {
    const int m = slot - kMonthSlot + 1;
    return {UnitKind::Month, m, 12.0 / m};
  }
  return {UnitKind::Year, 1, 1};
}

// Nominal length in days, to compare intervals with each other.
double SlotDays(int slot) {
  const UnitPeriod u = SlotUnit(slot);
  switch (u.kind) {
    case UnitKind::Day: return 1;
    case UnitKind::Week: return 7.0 * u.count;
    case UnitKind::SemiMonth: return 365.0 / 24;
    case UnitKind::Month: return 365.0 / 12 * u.count;
    default: return 365;
  }
}

// Every standard interval the period from `a` to `b` equals (28 days of
// February are four weeks and a month).
template <typename Count>
void CountPeriod(long a, long b, Count&& count) {
  const long days = b - a;
  if (days == 1) count(kDaySlot);
  if (days % 7 == 0 && days / 7 >= 1 && days / 7 <= 52) count(kWeekSlot + static_cast<int>(days / 7) - 1);
  if (days >= 12 && days <= 17 && HalfMonthApart(a, b)) count(kSemiMonthSlot);
  if (days < 28 || days > 366) return;  // no whole months
  const int months = WholeMonthsApart(a, b);
  if (months >= 1 && months <= 11) count(kMonthSlot + months - 1);
  if (months == 12) count(kYearSlot);
}

UnitPeriod SinglePaymentUnit(long termStart, long day) {
  const MonthsAndDays back = MonthsBack(termStart, day);
  if (back.months >= 12) return {UnitKind::Year, 1, 1};
  if (back.days == 0 && back.months >= 1) return {UnitKind::Term, back.months, 12.0 / back.months};
  const long days = std::max(1L, day - termStart);
  return {UnitKind::Term, 0, 365.0 / static_cast<double>(days)};
}

}  // namespace

UnitPeriod UnitPeriodOf(PayFreq freq) {
  switch (freq) {
    case PayFreq::Daily: return SlotUnit(kDaySlot);
    case PayFreq::Weekly: return SlotUnit(kWeekSlot);
    case PayFreq::BiWeekly: return SlotUnit(kWeekSlot + 1);
    case PayFreq::SemiMonthly: return SlotUnit(kSemiMonthSlot);
    case PayFreq::Monthly: return SlotUnit(kMonthSlot);
    case PayFreq::BiMonthly: return SlotUnit(kMonthSlot + 1);
    case PayFreq::Quarterly: return SlotUnit(kMonthSlot + 2);
    case PayFreq::SemiAnnual: return SlotUnit(kMonthSlot + 5);
    case PayFreq::Annual: return SlotUnit(kYearSlot);
  }
  return SlotUnit(kMonthSlot);
}

UnitPeriod ChooseUnitPeriod(long termStart, std::span<const long> paymentDays) {
  std::array<long, kSlots> counts{};
  long periods = 0, lastDay = termStart;
  for (long day : paymentDays) {
    if (day <= lastDay) continue;  // same day as the one before: no period between them
    CountPeriod(lastDay, day, [&counts](int slot) { ++counts[static_cast<std::size_t>(slot)]; });
    ++periods;
    lastDay = day;
  }
  if (periods == 0) return UnitPeriodOf(PayFreq::Monthly);  // nothing to measure
  if (periods == 1) return SinglePaymentUnit(termStart, lastDay);

  // Slots run from shorter to longer but for the semimonth; compare lengths.
  int best = -1;
  for (int s = 0; s < kSlots; ++s) {
    const long c = counts[static_cast<std::size_t>(s)];
    if (c < 2) continue;
    const long bestCount = best < 0 ? 0 : counts[static_cast<std::size_t>(best)];
    if (c > bestCount || (c == bestCount && SlotDays(s) < SlotDays(best))) best = s;
  }
  if (best >= 0) return SlotUnit(best);

  const double average = static_cast<double>(lastDay - termStart) / static_cast<double>(periods);
  for (int s = 0; s < kSlots; ++s) {
    const double gap = std::fabs(SlotDays(s) - average);
    if (best < 0) {
      best = s;
      continue;
    }
    const double bestGap = std::fabs(SlotDays(best) - average);
    if (gap < bestGap || (gap == bestGap && SlotDays(s) < SlotDays(best))) best = s;
  }
  return SlotUnit(best);
}

UnitSpan UnitsBetween(const UnitPeriod& unit, long termStart, long day) {
  const long days = std::max(0L, day - termStart);
  switch (unit.kind) {
    case UnitKind::Day: return {days, 0};
    case UnitKind::Week: return DaysInUnits(days, 7L * unit.count);
    case UnitKind::Term: return {days > 0 ? 1 : 0, 0};
    default: break;
  }
  const MonthsAndDays back = MonthsBack(termStart, std::max(day, termStart));
  if (unit.kind == UnitKind::SemiMonth) return DaysInUnits(30L * back.months + back.days, 15);
  if (unit.kind == UnitKind::Month) return DaysInUnits(30L * back.months + back.days, 30L * unit.count);

  // A year: full years measured back, then whole months or else days of a 365-day year.
  const int years = back.months / 12;
  if (back.days == 0) return Split(years, (back.months % 12) / 12.0);
  const long yearsBack = years == 0 ? day : BackPoint(SplitYmd(day), 12 * years, termStart);
  return Split(years, static_cast<double>(yearsBack - termStart) / 365.0);
}

}  // namespace kv

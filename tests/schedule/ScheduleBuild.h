#pragma once
// A schedule built from a mortgage and set-up choices, for tests of the
// engine and of the windows; the loan formulas written out independently.

#include <cmath>
#include <cstdio>
#include <string>

#include "core/State.h"
#include "platform/Dates.h"
#include "schedule/Schedule.h"

namespace kv::test {

// The mortgage and set-up choices of a new schedule.
struct Loan {
  double amount = 100000;
  double rate = 6;
  double years = 25;
  double freq = 5;    // monthly
  double k = 0;       // compounding at the payment frequency
  double method = 0;  // 360-day
  long start = DayNumber(2004, 1, 1);
  long first = 0;       // 0: one period after the start (360-day rule)
  double payment = -1;  // -1: the payment that repays the loan, to the cent
  double endRule = 1;   // 1 end of mortgage, 2 term, 3 until a date
  long until = 0;
  double ldm = 0;
};

// Periods per year of the frequency codes.
inline double PeriodsPerYear(double freq) {
  static const double p[] = {0, 365, 365.0 / 7, 365.0 / 14, 24, 12, 6, 4, 2, 1};
  return p[static_cast<int>(freq)];
}

// The loan formulas written out independently of the program's own.
inline double PeriodRate(double rate, double freq, double k) {
  const double p = PeriodsPerYear(freq);
  return k == 0 ? rate / (100 * p) : std::pow(1 + rate / (100 * k), k / p) - 1;
}
inline double DaysRate(double rate, double days, double freq, double k, double year) {
  const double x = k == 0 ? PeriodsPerYear(freq) : k;
  return std::pow(1 + rate / (100 * x), x * days / year) - 1;
}
inline double Annuity(double pv, double i, double n) { return pv * i / (1 - std::pow(1 + i, -n)); }
inline double ToCents(double x) { return std::round(100 * x) / 100; }

inline std::string FreqName(double f) {
  static const char* n[] = {"",        "Daily",      "Weekly",    "Bi-Weekly",   "Semi-Monthly",
                            "Monthly", "Bi-Monthly", "Quarterly", "Semi-Annual", "Annual"};
  return n[static_cast<int>(f)];
}

// Builds a schedule the way the set-up dialog leaves its choices.
inline Outcome<> BuildSchedule(ScheduleSession& session, const Loan& l) {
  KvState& S = session.S;
  auto& c = S.calc;
  auto& st = S.settings;
  auto& u = S.setup;
  st.FreqOfPmt = CodeFromNumber<PayFreq>(l.freq);
  st.FreqStr = FreqName(l.freq);
  st.K = l.k;
  st.ExactDayMode = CodeFromNumber<DayCount>(l.method);
  st.LDM = CodeFromNumber<MonthEnd>(l.ldm);
  st.DateValCorrFactor = 0;
  c.PVal = l.amount;
  c.IntRate = l.rate;
  c.IntRateStr = std::to_string(l.rate);
  c.EIF = PeriodRate(l.rate, l.freq, l.k);
  c.IFStr = "x";
  c.TOMStr = "Monthly compounding";
  c.NP = std::round(l.years * PeriodsPerYear(l.freq));
  c.Pmt = l.payment >= 0 ? l.payment : ToCents(Annuity(l.amount, c.EIF, c.NP));
  c.NumYears = l.years;
  u.StartDateVal = static_cast<double>(l.start);
  u.StartDate = "start";
  u.FirstPmtDateVal = static_cast<double>(l.first ? l.first : AddMonths(l.start, 1));
  u.EndOfChartSeln = CodeFromNumber<ScheduleEnd>(l.endRule);
  u.LastPmtDateVal = static_cast<double>(l.until);
  return AmortSchedSetUp(session);
}

}  // namespace kv::test

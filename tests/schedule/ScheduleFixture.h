#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/State.h"
#include "platform/Dates.h"
#include "platform/ScriptedPlatform.h"
#include "schedule/Edits.h"
#include "schedule/Schedule.h"
#include "shell/Startup.h"

namespace kv::test {

// The mortgage and set-up choices of a new schedule.
struct Loan {
  double amount = 100000;
  double rate = 6;
  double years = 25;
  double freq = 5;          // monthly
  double k = 0;             // compounding at the payment frequency
  double method = 0;        // 360-day
  long start = DayNumber(2004, 1, 1);
  long first = 0;           // 0: one period after the start (360-day rule)
  double payment = -1;      // -1: the payment that repays the loan, to the cent
  double endRule = 1;       // 1 end of mortgage, 2 term, 3 until a date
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

class ScheduleTest : public ::testing::Test {
 protected:
  ScheduleTest() : session{S, P, {}} {
    InitializeVariables(S);
    P.UseLocale("en_US");
    InternationalVariables(S, P);
  }

  // Builds a schedule the way the set-up dialog leaves its choices.
  void Build(const Loan& l) {
    auto& c = S.calc;
    auto& st = S.settings;
    auto& u = S.setup;
    st.FreqOfPmt = l.freq;
    st.FreqStr = FreqName(l.freq);
    st.K = l.k;
    st.ExactDayMode = l.method;
    st.LDM = l.ldm;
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
    u.EndOfChartSeln = l.endRule;
    u.LastPmtDateVal = static_cast<double>(l.until);
    AmortSchedSetUp(session);
  }

  static std::string FreqName(double f) {
    static const char* n[] = {"", "Daily", "Weekly", "Bi-Weekly", "Semi-Monthly", "Monthly",
                              "Bi-Monthly", "Quarterly", "Semi-Annual", "Annual"};
    return n[static_cast<int>(f)];
  }

  long Rows() const { return static_cast<long>(S.sched.LastN); }
  double Bal(long n) const { return S.sched.Balance[static_cast<std::size_t>(n)]; }
  double Pay(long n) const { return S.sched.Payment[static_cast<std::size_t>(n)]; }
  double Int(long n) const { return S.sched.Interest[static_cast<std::size_t>(n)]; }
  double Factor(long n) const { return S.sched.EqIntF[static_cast<std::size_t>(n)]; }
  long DateAt(long n) const { return static_cast<long>(S.sched.DateVal[static_cast<std::size_t>(n)]); }
  std::string DateText(int y, int m, int d) const {
    char b[16];
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", m, d, y);
    return b;
  }
  // Runs the calculation an accepted edit asks for.
  void UpdateIfAccepted() {
    if (S.sched.Continue == 1 && S.sched.FillMode > 1 && S.sched.FillMode < 6) Update(session);
  }
  std::string LastText() const { return P.messages.empty() ? "" : P.messages.back().text; }

  KvState S;
  ScriptedPlatform P;
  ScheduleSession session;
};

}  // namespace kv::test

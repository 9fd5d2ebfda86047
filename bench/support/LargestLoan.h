#pragma once
// The loan behind the benchmarks' largest schedules: 250,000 at 6.5 %,
// compounded at each payment, from 1 January 2005 with the first payment a
// week later; weekly over 50 years gives about 2,600 rows.

#include "calc/LoanFormulas.h"
#include "core/Codes.h"
#include "core/DatePicture.h"
#include "core/Rounding.h"
#include "core/State.h"
#include "platform/Dates.h"

namespace kv::bench {

inline void SetLargestLoan(KvState& S, PayFreq freq = PayFreq::Weekly, double years = 50,
                           DayCount method = DayCount::Exact365) {
  auto& st = S.settings;
  st.FreqOfPmt = freq;
  st.K = compounding::kAtPayment;
  st.ExactDayMode = method;
  auto& c = S.calc;
  c.PVal = 250000;
  c.IntRate = 6.5;
  c.EIF = EquivInt(c.IntRate, freq, compounding::kAtPayment);
  c.NP = NumPmtsCalc(years, freq);
  c.Pmt = 0.01 * Nearest(100 * PmtCalc(c.PVal, c.EIF, c.NP, 0));
  c.NumYears = years;
  const long start = DayNumber(2005, 1, 1);
  S.setup.StartDateVal = static_cast<double>(start);
  S.setup.StartDate = FormatDatePicture(start, S.intl.IntDateFmt);
  S.setup.FirstPmtDateVal = static_cast<double>(DayNumber(2005, 1, 8));
  S.setup.EndOfChartSeln = ScheduleEnd::EndOfMortgage;
}

}  // namespace kv::bench

#include "reports/YearEnd.h"

#include "calc/LoanFormulas.h"
#include "core/DatePicture.h"
#include "platform/Dates.h"
#include "schedule/CalcBridge.h"
#include "schedule/Schedule.h"

namespace kv {

namespace {

// The last day of month `ye` that closes the fiscal year of a payment on
// `payment`: the year end lies at most 11 months after the payment.
long YearEndAfter(long payment, int ye) {
  int y = YearOf(payment);
  if (MonthOf(payment) > ye) ++y;
  return DayNumber(y, ye, LastDayOfMonth(ye, y));
}

// Interest factor from a payment to the year end under the row's day-count
// method: Exact Day Method #1 counts a year of 365 days and no 29 February,
// Method #2 the days of each calendar year.
double AccrualFactor(const KvState& S, double rate, long from, long to) {
  if (S.settings.ExactDayMode == DayCount::Exact365)
    return ExactDayEquivInt(S, rate, static_cast<double>(DaysWithoutLeapDay(to, from)), S.settings.K, 365);
  return ExactDaySplitFactor(S, rate, from, to);
}

}  // namespace

int EndOfYear(long fdv, long ndv, int ye) {
  const int m1 = MonthOf(fdv);
  const int m2 = MonthOf(ndv);
  if (ye >= 7) return (m1 >= ye - 5 && m1 <= ye && (m2 >= ye + 1 || m2 <= ye - 6)) ? 1 : 0;
  return ((m1 >= ye + 7 || m1 <= ye) && m2 >= ye + 1 && m2 <= ye + 6) ? 1 : 0;
}

int LastDayOfMonth(int month, int year) { return DaysInMonth(year, month); }

void ClearYearArrays(ReportState& R) {
  R.SOY_Date.assign(1, "");
  R.EOY_Date.assign(1, "");
  R.EOY_DateVal.assign(1, 0);
  for (Numbers* a : {&R.Yearly_Pmt, &R.Yearly_IntPmt, &R.Yearly_PrPmt, &R.EOY_Bal, &R.EOY_CumInt}) a->assign(1, 0);
  R.YrNum = 0;
}

void CalculateYearEndData(KvState& S) {
  auto& R = S.reports;
  const auto& sc = S.sched;
  ClearYearArrays(R);
  const long last = HasRows(S) ? RowCount(S) : 0;
  const int ye = static_cast<int>(S.settings.YE);
  const bool annual = S.settings.FreqOfPmt == PayFreq::Annual;
  const bool toLastDay = R.LastDayMode && S.settings.ExactDayMode != DayCount::Days360;

  auto close = [&](const std::string& date, double bal, double cum, double dateVal) {
    R.EOY_Date.push_back(date);
    R.EOY_Bal.push_back(bal);
    R.EOY_CumInt.push_back(cum);
    R.EOY_DateVal.push_back(dateVal);
  };

  for (long n = 1; n <= last; ++n) {
    const std::size_t i = static_cast<std::size_t>(n);
    if (n == last) {
      close(sc.Date[i], sc.Balance[i], sc.Cum_Int[i], 0);
      break;
    }
    const long date = static_cast<long>(sc.DateVal[i]);
    const int eoy = annual ? 1 : EndOfYear(date, static_cast<long>(sc.DateVal[i + 1]), ye);
    if (eoy != 1) continue;
    if (!toLastDay) {
      close(sc.Date[i], sc.Balance[i], sc.Cum_Int[i], 0);
      continue;
    }
    const long yearEnd = YearEndAfter(date, ye);
    const double factor = AccrualFactor(S, sc.Pct_Int[i], date, yearEnd);
    R.InterestForDaysToYearEnd = sc.Balance[i] * factor;
    close(FormatDatePicture(yearEnd, S.intl.IntDateFmt), sc.Balance[i] + R.InterestForDaysToYearEnd,
          sc.Cum_Int[i] + R.InterestForDaysToYearEnd, static_cast<double>(yearEnd));
  }
  const std::size_t years = R.EOY_Date.size() - 1;
  R.YrNum = static_cast<double>(years);
  R.SOY_Date.resize(years + 1);
  R.Yearly_Pmt.resize(years + 1);
  R.Yearly_IntPmt.resize(years + 1);
  R.Yearly_PrPmt.resize(years + 1);
  for (std::size_t m = 1; m <= years; ++m) {
    if (m == 1) {
      R.SOY_Date[m] = sc.StartDateStr;
      R.Yearly_PrPmt[m] = sc.PresentValue - R.EOY_Bal[m];
      R.Yearly_IntPmt[m] = R.EOY_CumInt[m];
    } else {
      R.SOY_Date[m] = R.EOY_Date[m - 1];
      R.Yearly_PrPmt[m] = R.EOY_Bal[m - 1] - R.EOY_Bal[m];
      R.Yearly_IntPmt[m] = R.EOY_CumInt[m] - R.EOY_CumInt[m - 1];
    }
    R.Yearly_Pmt[m] = R.Yearly_PrPmt[m] + R.Yearly_IntPmt[m];
  }
}

const char* YearEndHeading(int column) {
  static const char* const k[kYearEndColumns] = {"From",      "Until",   "Total Pmt",   "Interest",
                                                 "Principal", "Balance", "Cum.Interest"};
  return column >= 0 && column < kYearEndColumns ? k[column] : "";
}

const char* YearEndPicture(int column) {
  if (column < 2 || column >= kYearEndColumns) return "";
  return column < 5 ? "#Intl(,###########.##)" : "#Intl(,#############.##)";
}

int YearEndColumnWidth(int level, int column) {
  static const int k[4][kYearEndColumns] = {
      {9, 9, 9, 9, 9, 11, 11},       // 1 narrower
      {10, 10, 11, 11, 11, 12, 12},  // 2 medium
      {11, 11, 14, 13, 14, 15, 15},  // 3 wider
      {13, 13, 16, 15, 16, 17, 17},  // 4 widest
  };
  if (level < 1 || level > 4 || column < 0 || column >= kYearEndColumns) return 10;
  return k[level - 1][column];
}

}  // namespace kv

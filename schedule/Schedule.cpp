#include "schedule/Schedule.h"

#include <algorithm>
#include <cmath>

#include "calc/CostOfCredit.h"
#include "core/DatePicture.h"
#include "core/Limits.h"
#include "platform/Dates.h"
#include "schedule/CalcBridge.h"
#include "schedule/Edits.h"
#include "schedule/ScheduleChecks.h"

namespace kv {
namespace {

long Row(double v) { return static_cast<long>(v); }

std::string DateText(const KvState& S, double day) {
  return FormatDatePicture(static_cast<long>(day), S.intl.IntDateFmt);
}

// Sizes every row array to n rows (index 0 kept); DateVal is left alone.
void SizeRowArrays(ScheduleState& sc, long n) {
  const std::size_t len = static_cast<std::size_t>(n) + 1;
  sc.Rows().ForEachArray([&](const char*, auto& a) {
    if (static_cast<const void*>(&a) != static_cast<const void*>(&sc.DateVal)) a.resize(len);
  });
}

// Date(i) from DateVal(i), skipping texts already written from that date.
void RefreshDateText(const KvState& S, ScheduleState& sc, std::size_t i) {
  if (sc.DateTextPicture != S.intl.IntDateFmt) {
    sc.DateTextDay.clear();
    sc.DateTextPicture = S.intl.IntDateFmt;
  }
  if (sc.DateTextDay.size() < sc.Date.size()) sc.DateTextDay.resize(sc.Date.size(), -1);
  if (sc.DateTextDay[i] == sc.DateVal[i]) return;
  sc.Date[i] = DateText(S, sc.DateVal[i]);
  sc.DateTextDay[i] = sc.DateVal[i];
}

// A row that leaves less than half a cent owing has paid the loan off: the
// fraction left by a payment taken to the cent is not owed, and must not earn
// interest in the rows that follow.
void SettlePaidOff(double& balance) {
  if (std::fabs(balance) < 0.005) balance = 0;
}

void TakeNowCopies(ScheduleState& sc) {
  sc.PaymentNow = sc.Payment;
  sc.Pct_IntNow = sc.Pct_Int;
}

}  // namespace

double ExactDaySplitFactor(const KvState& S, double rate, long prev, long date) {
  const bool prevLeap = IsLeapByRule(prev);
  const bool dateLeap = IsLeapByRule(date);
  if (prevLeap == dateLeap) return DayFactor(S, rate, static_cast<double>(date - prev), prevLeap ? 366 : 365);
  const long newYear = FirstOfNextYear(prev);
  const double a = DayFactor(S, rate, static_cast<double>(newYear - prev), prevLeap ? 366 : 365);
  const double b = DayFactor(S, rate, static_cast<double>(date - newYear), dateLeap ? 366 : 365);
  return a + b + a * b;
}

namespace {

void FillNew(KvState& S) {
  auto& sc = S.sched;
  const long nMax = std::max(1L, Row(S.setup.NMax));
  // Dates exist for every row; CalcDateValues made sure of it.
  Numbers pmtVal(static_cast<std::size_t>(nMax) + 1, S.calc.Pmt);
  const bool endDateRow = sc.ModifyLastPmt && S.settings.ExactDayMode != DayCount::Days360;
  if (endDateRow) pmtVal[static_cast<std::size_t>(nMax)] = 0;

  SizeRowArrays(sc, nMax);
  const double pval = S.calc.PVal;
  RowFactor f = RowInterestFactor(S, 1, S.calc.IntRate, true);
  sc.Days[1] = f.days;
  sc.EqIntF[1] = f.factor;
  sc.Pmt_Num[1] = 1;
  sc.DateTextDay.clear();
  RefreshDateText(S, sc, 1);
  sc.Pct_Int[1] = S.calc.IntRate;
  sc.Payment[1] = pmtVal[1];
  sc.Interest[1] = sc.EqIntF[1] * pval;
  sc.Principal[1] = sc.Payment[1] - sc.Interest[1];
  sc.Balance[1] = pval - sc.Principal[1];
  SettlePaidOff(sc.Balance[1]);
  sc.Cum_Int[1] = sc.Interest[1];
  long last = 1;
  for (long n = 2; n <= nMax; ++n) {
    const std::size_t i = static_cast<std::size_t>(n);
    f = RowInterestFactor(S, n, S.calc.IntRate, true);
    sc.Days[i] = f.days;
    sc.EqIntF[i] = f.factor;
    const double owed = sc.Balance[i - 1] * (1 + sc.EqIntF[i]);
    const bool isEndDateRow = endDateRow && n == nMax;
    if (!isEndDateRow && pmtVal[i] >= owed) pmtVal[i] = Cents(owed);
    sc.Pmt_Num[i] = sc.Pmt_Num[i - 1] + 1;
    RefreshDateText(S, sc, i);
    sc.Pct_Int[i] = S.calc.IntRate;
    sc.Payment[i] = pmtVal[i];
    sc.Interest[i] = sc.EqIntF[i] * sc.Balance[i - 1];
    sc.Principal[i] = pmtVal[i] - sc.Interest[i];
    sc.Balance[i] = sc.Balance[i - 1] - sc.Principal[i];
    SettlePaidOff(sc.Balance[i]);
    sc.Cum_Int[i] = sc.Cum_Int[i - 1] + sc.Interest[i];
    last = n;
    if (sc.Balance[i] <= 0.01) break;
  }
  SizeRowArrays(sc, last);
  sc.LastN = static_cast<double>(last);
  sc.PresentValue = pval;
  TakeNowCopies(sc);
}

void ApplyPendingChange(ScheduleState& sc) {
  const PendingCalc mode = sc.FillMode;
  auto setFrom = [](Numbers& a, double first, double value) {
    for (std::size_t i = static_cast<std::size_t>(std::max(1.0, first)); i < a.size(); ++i) a[i] = value;
  };
  if (mode == PendingCalc::OnePayment) {
    const long r = Row(sc.PmtNum);
    if (r >= 1 && r < static_cast<long>(sc.Payment.size())) sc.Payment[static_cast<std::size_t>(r)] = sc.NewPmt;
  } else if (mode == PendingCalc::PaymentSeries) {
    setFrom(sc.Payment, sc.StartPmtNum, sc.NewPmt);
  } else if (mode == PendingCalc::Rate) {
    setFrom(sc.Pct_Int, sc.StartPmtNum, sc.NewPctInt);
  } else if (mode == PendingCalc::RateAndPayment) {
    setFrom(sc.Payment, sc.StartPmtNum, sc.NewPmt);
    setFrom(sc.Pct_Int, sc.StartPmtNum, sc.NewPctInt);
  }
}

void Recalculate(KvState& S) {
  auto& sc = S.sched;
  if (!HasRows(S)) return;  // the empty schedule left by a return to the calculator
  ApplyPendingChange(sc);
  const long rows = RowCount(S);
  SizeRowArrays(sc, rows);
  RowFactor f = RowInterestFactor(S, 1, sc.Pct_Int[1], false);
  sc.Days[1] = f.days;
  sc.EqIntF[1] = f.factor;
  RefreshDateText(S, sc, 1);
  sc.Pmt_Num[1] = 1;
  sc.Interest[1] = sc.EqIntF[1] * sc.PresentValue;
  sc.Principal[1] = sc.Payment[1] - sc.Interest[1];
  sc.Balance[1] = sc.PresentValue - sc.Principal[1];
  SettlePaidOff(sc.Balance[1]);
  sc.Cum_Int[1] = sc.Interest[1];
  for (long n = 2; n <= rows; ++n) {
    const std::size_t i = static_cast<std::size_t>(n);
    RefreshDateText(S, sc, i);
    f = RowInterestFactor(S, n, sc.Pct_Int[i], false);
    sc.Days[i] = f.days;
    sc.EqIntF[i] = f.factor;
    sc.Pmt_Num[i] = sc.Pmt_Num[i - 1] + 1;
    const double prev = sc.Balance[i - 1];
    sc.Interest[i] = sc.EqIntF[i] * prev;
    sc.Principal[i] = sc.Payment[i] - sc.Interest[i];
    sc.Balance[i] = prev - sc.Principal[i];
    sc.Cum_Int[i] = sc.Cum_Int[i - 1] + sc.Interest[i];
    const double owed = prev * (1 + sc.EqIntF[i]);
    if (sc.Payment[i] > owed) {
      sc.Payment[i] = Cents(owed);
      sc.Interest[i] = prev * sc.EqIntF[i];
      sc.Principal[i] = sc.Payment[i] - sc.Interest[i];
      sc.Balance[i] = 0;
    }
    SettlePaidOff(sc.Balance[i]);
  }
  sc.UndoCapability = UndoState::EditsToUndo;
  TakeNowCopies(sc);
}

// Puts back what the edit started from and calculates it again, which gives
// the rows of the calculation before the edit.
void GiveBackEdit(KvState& S) {
  auto& sc = S.sched;
  EditStart& b = sc.BeforeEdit;
  if (b.held) {
    sc.Payment = std::move(b.Payment);
    sc.Pct_Int = std::move(b.Pct_Int);
    sc.DateVal = std::move(b.DateVal);
    sc.Days = std::move(b.Days);
    sc.LastN = b.LastN;
    sc.LLR = b.LLR;
    sc.IntChanged = b.IntChanged;
    sc.SaveWngMode = b.SaveWngMode;
    sc.InterestLineStr = std::move(b.InterestLineStr);
    sc.AnnualRateStr = std::move(b.AnnualRateStr);
    sc.Notes = std::move(b.Notes);
  } else if (sc.PaymentNow.size() == sc.Payment.size() && sc.Pct_IntNow.size() == sc.Pct_Int.size()) {
    // A calculation no edit asked for: the payments and rates of the last one.
    sc.Payment = sc.PaymentNow;
    sc.Pct_Int = sc.Pct_IntNow;
  }
  b = EditStart{};
  sc.DateTextDay.clear();
  sc.FillMode = PendingCalc::RowsChanged;
  Recalculate(S);
}

void InterestInfoTexts(KvState& S) {
  auto& sc = S.sched;
  const std::string& tom = S.calc.TOMStr;
  if (S.settings.ExactDayMode == DayCount::Days360) {
    if (!sc.IntChanged)
      sc.InterestLineStr =
          "The equivalent " + S.settings.FreqStr + " interest factor based on " + tom + " is: " + S.calc.IFStr;
    else
      sc.InterestLineStr = "Mortgage based on " + tom;
  } else {
    sc.InterestLineStr = "Mortgage based on exact day factors and " + tom;
  }
  if (sc.IntChanged) sc.AnnualRateStr = "Variable";
}

}  // namespace

RowFactor RowInterestFactor(const KvState& S, long row, double rate, bool initialFill) {
  const auto& sc = S.sched;
  const std::size_t i = static_cast<std::size_t>(row);
  const long date = static_cast<long>(sc.DateVal[i]);
  const long prev = row == 1 ? static_cast<long>(S.setup.StartDateVal) : static_cast<long>(sc.DateVal[i - 1]);
  const DayCount method = S.settings.ExactDayMode;
  if (method == DayCount::Days360) {
    const double days = initialFill ? 1 : (i < sc.Days.size() ? sc.Days[i] : 0);
    // A row on the same date as the row before it shares that row's period:
    // the period's interest is charged once, on the earlier row.
    if (row > 1 && date == prev) return {days, 0};
    return {days, initialFill ? S.calc.EIF : PeriodFactor(S, rate)};
  }
  if (method == DayCount::Exact365) {
    const double days = static_cast<double>(DaysWithoutLeapDay(date, prev));
    return {days, DayFactor(S, rate, days, 365)};
  }
  return {static_cast<double>(date - prev), ExactDaySplitFactor(S, rate, prev, date)};
}

void CalcDateValues(KvState& S) {
  auto& sc = S.sched;
  auto& U = S.setup;
  sc.ModifyLastPmt = false;
  long nMax = std::max(1L, Row(U.NMax));
  sc.DateVal.assign(2, 0.0);
  sc.DateVal[1] = U.FirstPmtDateVal;
  const bool untilDate = U.EndOfChartSeln == ScheduleEnd::UntilDate;
  const double lastDate = U.LastPmtDateVal;
  const long top = nMax + 2;
  for (long n = 2; n <= top; ++n) {
    double next = static_cast<double>(NextPaymentDate(S, static_cast<long>(sc.DateVal.back())));
    if (untilDate && next > lastDate) {
      if (S.settings.ExactDayMode != DayCount::Days360) next = lastDate;
      sc.DateVal.push_back(next);
      nMax = n;
      sc.ModifyLastPmt = true;
      break;
    }
    // No date after 31 December 9999: the set-up refuses a term whose
    // payments would pass it, and dates beyond the last row are not kept.
    if (next > static_cast<double>(LatestDay())) {
      nMax = std::min(nMax, n - 1);
      break;
    }
    sc.DateVal.push_back(next);
    if (untilDate && next == lastDate) {
      nMax = n;
      break;
    }
  }
  U.NMax = static_cast<double>(nMax);
}

void CalculateSheetData(KvState& S) {
  if (S.sched.FillMode == PendingCalc::New)
    FillNew(S);
  else
    Recalculate(S);
}

void HoldEditStart(KvState& S) {
  auto& sc = S.sched;
  EditStart& b = sc.BeforeEdit;
  b.held = true;
  b.Payment = sc.Payment;
  b.Pct_Int = sc.Pct_Int;
  b.DateVal = sc.DateVal;
  b.Days = sc.Days;
  b.LastN = sc.LastN;
  b.LLR = sc.LLR;
  b.IntChanged = sc.IntChanged;
  b.SaveWngMode = sc.SaveWngMode;
  b.InterestLineStr = sc.InterestLineStr;
  b.AnnualRateStr = sc.AnnualRateStr;
  b.Notes = sc.Notes;
}

Outcome<> AmortSchedSetUp(ScheduleSession& s) {
  KvState& S = s.S;
  auto& sc = S.sched;
  sc.LoanLineStr = "Loan / Mortgage with " + S.settings.FreqStr + " Payments";
  sc.CustomerLineStr = S.display.CustText;
  sc.StartBalanceStr = MoneyText20(S, S.calc.PVal);
  sc.AnnualRateStr = S.calc.IntRateStr + " %";
  sc.StartDateStr = S.setup.StartDate;
  sc.TermYearsStr = NumBoxText(S, S.calc.NumYears);
  sc.IntChanged = false;
  // Fees the amount no longer allows (it was changed after they were
  // entered) stay out of the schedule, which could not be saved with them;
  // the calculator's fees line says why.
  sc.Fees = FeesRefusal(S.calc.PVal, S.calc.Fees).empty() ? S.calc.Fees : 0;
  if (s.hooks.headerTexts) s.hooks.headerTexts();
  sc.FillMode = PendingCalc::New;
  Outcome<> built = Update(s);
  // A new schedule beyond the limits comes from the figures entered.
  if (!built.accepted()) built.kind = OutcomeKind::BadInput;
  sc.SaveWngMode = built.accepted();
  sc.FileName1 = "";
  return built;
}

Outcome<> Update(ScheduleSession& s) {
  KvState& S = s.S;
  auto& sc = S.sched;
  ScopedBusy busy(s.P);
  InterestInfoTexts(S);
  if (s.hooks.headerTexts) s.hooks.headerTexts();
  if (s.hooks.pleaseWait) s.hooks.pleaseWait(true);
  const PendingCalc mode = sc.FillMode;
  bool refused = false;
  if (mode == PendingCalc::New) {
    S.setup.NMax = static_cast<double>(PaymentsInYears(S, S.calc.NumYears));
    CalcDateValues(S);
    CalculateSheetData(S);
    // No schedule rather than one whose figures the program cannot show or save.
    refused = !FigureFault(S).empty();
    if (refused) ResetSchedule(S);
    if (s.hooks.rebindSheet) s.hooks.rebindSheet();
    MakeUndoAllData(s);
  } else if (RecalculatesRows(mode)) {
    const UndoState undo = sc.UndoCapability;
    CalculateSheetData(S);
    refused = !FigureFault(S).empty();
    if (refused) {
      GiveBackEdit(S);
      sc.UndoCapability = undo;
      if (s.hooks.rebindSheet) s.hooks.rebindSheet();
      if (s.hooks.footnoteList) s.hooks.footnoteList();
      if (s.hooks.headerTexts) s.hooks.headerTexts();
    } else if (s.hooks.undoItems) {
      s.hooks.undoItems(true);
    }
    if (s.hooks.redrawSheet) s.hooks.redrawSheet();
  }
  sc.BeforeEdit = EditStart{};
  if (s.hooks.pleaseWait) s.hooks.pleaseWait(false);
  sc.FillMode = PendingCalc::None;
  Outcome<> out;
  if (refused) {
    out.Refuse(OutcomeKind::Refused, {ResultLimitText(), kLimitCaption});
    return out;
  }
  sc.SaveWngMode = true;
  return out;
}

void ResetSchedule(KvState& S) {
  auto& sc = S.sched;
  sc.BeforeEdit = EditStart{};
  sc.Rows() = ScheduleRows{};
  sc.DateVal = {0};
  sc.DateTextDay.clear();
  sc.LastN = 1;
  sc.Fees = 0;
  TakeNowCopies(sc);
}

}  // namespace kv

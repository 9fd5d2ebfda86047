#include "calc/AmortSetup.h"

#include <cmath>

#include "calc/DateText.h"
#include "calc/EntryBoxes.h"
#include "calc/LoanFormulas.h"
#include "core/CodeTables.h"
#include "core/DatePicture.h"
#include "core/Limits.h"
#include "core/Pictures.h"
#include "platform/Dates.h"

namespace kv {

namespace {

PayFreq Freq(const KvState& S) { return S.settings.FreqOfPmt; }

std::string DateText(const KvState& S, long day) { return FormatDatePicture(day, S.intl.IntDateFmt); }

// The date of the term's last payment, stepped from the first payment as the
// new schedule will step; past LatestDay() once a date passes it.
long LastPaymentOfTerm(KvState& S) {
  const auto& U = S.setup;
  if (U.EndOfChartSeln == ScheduleEnd::UntilDate) return static_cast<long>(U.LastPmtDateVal);
  const double payments = NumPmtsCalc(S.calc.NumYears, Freq(S));
  MonthEnd ldm = S.settings.LDM;
  const double correction = S.settings.DateValCorrFactor;
  long date = static_cast<long>(U.FirstPmtDateVal);
  for (double n = 2; n <= payments && date <= LatestDay(); ++n) date = NextDateCalc(S, Freq(S), date, ldm);
  S.settings.DateValCorrFactor = correction;
  return date;
}

// A refused OK: a beep, the message, and the box to correct.
SetupOutcome Fail(SetupForm& F, const std::string& message, SetupControl box) {
  SetupOutcome out;
  out.Refuse(OutcomeKind::BadInput, {message, "Error", kIconNone, kButtonsOk, true}, box);
  F.focus = box;
  return out;
}

// A term in years as the reader reads it. The dialog closes all the same: an
// invalid term leaves the invalid-entry value for ModifyNumYears to catch.
double TermYears(const KvState& S, const std::string& text, SetupOutcome& outcome) {
  const EntryValue years = NumEntry(text, S.intl.IntDecSep, S.intl.Int1000Sep);
  if (!years.valid()) outcome.Notice(years.invalid);
  return years.value;
}

}  // namespace

SetupControl MethodOption(DayCount method) {
  switch (method) {
    case DayCount::Days360: return kMethod360Option;
    case DayCount::Exact365: return kMethodExact1Option;
    case DayCount::ExactActual: return kMethodExact2Option;
  }
  return kMethodExact1Option;
}

DayCount MethodOfOption(int optionId) {
  switch (optionId) {
    case kMethod360Option: return DayCount::Days360;
    case kMethodExact1Option: return DayCount::Exact365;
    default: return DayCount::ExactActual;
  }
}

const std::string& SetupForm::Text(int id) const {
  static const std::string kEmpty;
  auto it = text.find(id);
  return it == text.end() ? kEmpty : it->second;
}

long ReadDate(const KvState& S, const std::string& text) {
  const long d = ParseDateMDY(DateStringInUSFmt(text, S.intl.FirstDateField));
  return d < 3 ? 0 : d;
}

void OpenSetup(KvState& S, SetupForm& F) {
  const auto& U = S.setup;
  S.settings.ExactDayMode = IsWeeklyGroup(Freq(S)) ? S.settings.WeeklyExactDayMode : S.settings.MonthlyExactdayMode;
  F.method = S.settings.ExactDayMode;
  F.text = {{kFundsDateBox, ""},
            {kStartDateBox, U.StartDate},
            {kFirstPmtDateBox, U.FirstPmtDate},
            {kTermBox, U.TermBoxStr},
            {kUntilDateBox, U.LastDate}};
  F.leadIn = false;
  const ScheduleEnd end = U.EndOfChartSeln;
  F.endOption = end == ScheduleEnd::Term        ? kTermOption
                : end == ScheduleEnd::UntilDate ? kUntilDateOption
                                                : kUntilEndOption;
  F.focus = kSetupNoControl;
  SetupForExactDayMode(S, F);
}

void SetupForExactDayMode(KvState& S, SetupForm& F) {
  F.method = S.settings.ExactDayMode;
  if (F.method == DayCount::Days360 && F.endOption == kUntilDateOption) F.endOption = kUntilEndOption;
  if (F.method != DayCount::Days360) F.leadIn = false;
}

void MethodChosen(KvState& S, SetupForm& F, DayCount method) {
  S.settings.ExactDayMode = method;
  SetupForExactDayMode(S, F);
  // The weekly group has no 360-day method to remember.
  if (!IsWeeklyGroup(Freq(S)))
    S.settings.MonthlyExactdayMode = method;
  else if (method != DayCount::Days360)
    S.settings.WeeklyExactDayMode = method;
}

void LeadInToggled(KvState& S, SetupForm& F, bool ticked) {
  F.leadIn = ticked;
  F.text[kFundsDateBox] = ticked ? S.setup.FundsReqdDate : "";
}

void UntilChosen(KvState& S, SetupForm& F) {
  F.endOption = kUntilDateOption;
  const long first = ReadDate(S, F.Text(kFirstPmtDateBox));
  if (!first) return;
  const long last = DayNumber(YearOf(first), 12, 31);
  S.setup.LastDateVal = static_cast<double>(last);
  S.setup.LastDate = DateText(S, last);
  F.text[kUntilDateBox] = S.setup.LastDate;
}

void StartDateChanged(KvState& S, SetupForm& F) {
  const long start = ReadDate(S, F.Text(kStartDateBox));
  S.setup.StartDateVal = static_cast<double>(start);
  if (start) {
    S.setup.StartDate = DateText(S, start);
    F.text[kStartDateBox] = S.setup.StartDate;
  }
  if (F.method != DayCount::Days360) return;
  if (start) {
    MonthEnd ldm = MonthEnd::SameDay;
    const long first = NextDateCalc(S, Freq(S), start, ldm);
    S.setup.FirstPmtDateVal = static_cast<double>(first);
    S.setup.FirstPmtDate = DateText(S, first);
    F.text[kFirstPmtDateBox] = S.setup.FirstPmtDate;
    const long last = AddYears(start, 1);
    S.setup.LastDateVal = static_cast<double>(last);
    S.setup.LastDate = DateText(S, last);
  } else {
    F.text[kFirstPmtDateBox] = "";
    F.text[kUntilDateBox] = "";
  }
}

SetupOutcome SetupOk(KvState& S, SetupForm& F, const MonthEndQuestion& ask) {
  F.focus = kSetupNoControl;
  const long start = ReadDate(S, F.Text(kStartDateBox));
  const long first = ReadDate(S, F.Text(kFirstPmtDateBox));
  const bool exact = F.method != DayCount::Days360;
  if (!start) return Fail(F, "The Start date  entry is not a valid date, please correct", kStartDateBox);
  // An unreadable first payment date is reported as such below, not as a date out of range.
  if (exact && first && first < start)
    return Fail(F, "The First Payment Date must occur after the Start Date", kFirstPmtDateBox);
  if (exact && first && first - start > 366)
    return Fail(F, "The First Payment Date must be within 366 days from the Start Date", kFirstPmtDateBox);
  long funds = 0;
  if (!exact && F.leadIn) {
    funds = ReadDate(S, F.Text(kFundsDateBox));
    if (!funds || funds > start)
      return Fail(F,
                  "Date when funds are required is not a valid date. Please enter a date equal to or prior to the "
                  "start date.",
                  kFundsDateBox);
  }
  if (exact) {
    if (!first)
      return Fail(F, "The entry for First Payment date is not a valid date, please correct", kFirstPmtDateBox);
    if (F.endOption == kUntilDateOption && !ReadDate(S, F.Text(kUntilDateBox)))
      return Fail(F, "The 'Until' date  entry is not a valid date, please correct", kUntilDateBox);
  }

  // An unreadable term is reported with the reader's message and corrected
  // in place: building a schedule from the invalid-entry value would give a
  // term of a few seconds.
  if (F.endOption == kTermOption) {
    const EntryValue term = NumEntry(F.Text(kTermBox), S.intl.IntDecSep, S.intl.Int1000Sep);
    if (!term.valid()) {
      Message m = term.invalid;
      m.beep = true;
      SetupOutcome out;
      out.Refuse(OutcomeKind::BadInput, m, kTermBox);
      F.focus = kTermBox;
      return out;
    }
  }

  auto& U = S.setup;
  auto& C = S.calc;
  // What OK changes, for a refusal at its end.
  const CalcState calcBefore = C;
  const SetupState setupBefore = U;
  const ModeSettings settingsBefore = S.settings;
  double leadInFactor = 0;
  if (!exact && F.leadIn) {
    const double N = static_cast<double>(start - funds);
    const double K = S.settings.K;
    leadInFactor =
        K != compounding::kAtPayment ? std::pow(1 + C.IntRate / (100 * K), K * N / 365) - 1 : C.IntRate * N / 36500;
    // Decades of interest at a high rate can grow past any amount.
    if (!AmountWithinLimits((1 + leadInFactor) * C.PVal)) return Fail(F, ResultLimitText(), kFundsDateBox);
  }
  S.settings.ChangeInFreqOfPmt = false;
  U.StartDateVal = static_cast<double>(start);
  U.StartDate = DateText(S, start);
  if (!exact && F.leadIn) {
    U.FundsReqdDate = DateText(S, funds);
    C.PVal = (1 + leadInFactor) * C.PVal;
  }
  S.settings.LDM = LastDayModeCalc(exact ? first : start, Freq(S), ask);
  // A new schedule steps from its own dates: a February correction left by an
  // earlier schedule or an earlier entry in this dialog would move them.
  S.settings.DateValCorrFactor = 0;
  if (exact) {
    U.FirstPmtDateVal = static_cast<double>(first);
  } else {
    // The first payment follows the month-end rule just decided: a start on
    // 31 March pays on 30 April, not on 1 May.
    MonthEnd ldm = S.settings.LDM;
    U.FirstPmtDateVal = static_cast<double>(NextDateCalc(S, Freq(S), start, ldm));
    // A semi-monthly step from the 15th turns to the 15th-and-last-day pattern;
    // the schedule keeps the rule that this first step decided.
    S.settings.LDM = ldm;
  }
  U.FirstPmtDate = DateText(S, static_cast<long>(U.FirstPmtDateVal));
  U.TermBoxStr = F.Text(kTermBox);
  if (exact && F.endOption == kUntilDateOption) {
    U.LastDateVal = static_cast<double>(ReadDate(S, F.Text(kUntilDateBox)));
    U.LastDate = DateText(S, static_cast<long>(U.LastDateVal));
  }
  SetupOutcome accepted;
  EstablishNumYears(S, F, accepted);
  F.focus = ModifyNumYears(S);
  if (F.focus == kSetupNoControl && LastPaymentOfTerm(S) > LatestDay()) {
    C = calcBefore;
    U = setupBefore;
    S.settings = settingsBefore;
    return Fail(F, DateLimitText(S), kStartDateBox);
  }
  return accepted;
}

void EstablishNumYears(KvState& S, const SetupForm& F, SetupOutcome& outcome) {
  auto& U = S.setup;
  auto& C = S.calc;
  if (F.endOption == kTermOption) {
    U.EndOfChartSeln = ScheduleEnd::Term;
    U.TermStr = F.Text(kTermBox);
    C.NumYears = TermYears(S, U.TermStr, outcome);
  } else if (F.endOption == kUntilDateOption) {
    U.EndOfChartSeln = ScheduleEnd::UntilDate;
    U.LastPmtDateVal = static_cast<double>(ReadDate(S, F.Text(kUntilDateBox)));
    C.NumYears = (U.LastPmtDateVal - U.StartDateVal) / 365.25;
  } else {
    U.EndOfChartSeln = ScheduleEnd::EndOfMortgage;
    U.TermStr = DurFmtStr(S, Freq(S), C.NP);
    C.NumYears = TermYears(S, U.TermStr, outcome);
  }
}

int ModifyNumYears(KvState& S) {
  double& n = S.calc.NumYears;
  const PayFreq code = Freq(S);
  if (n > 50)
    n = 50;
  else if (code == PayFreq::Daily && n > 5)
    n = 5;
  if (n == kInvalidEntry) return kTermBox;
  // Shortest terms per frequency, daily to annual; a bi-weekly term below
  // 0.07 is raised to 0.07, so no minimum ever shortens a term.
  static const double kMinimum[kPayFreqCount] = {0.01, 0.03, 0.07, 0.08, 0.16, 0.33, 0.5, 1, 2};
  if (FindFrequency(ToCode(code)) && n < kMinimum[ToCode(code) - 1]) n = kMinimum[ToCode(code) - 1];
  S.setup.TermStr = FormatPicture(S, n, "#Intl(##.##)");
  return kSetupNoControl;
}

}  // namespace kv

#include "calc/AmortSetup.h"

#include <cmath>

#include "calc/DateText.h"
#include "calc/EntryBoxes.h"
#include "calc/LoanFormulas.h"
#include "core/DatePicture.h"
#include "core/Pictures.h"
#include "platform/Dates.h"

namespace kv {

namespace {

int Freq(const KvState& S) { return static_cast<int>(S.settings.FreqOfPmt); }

std::string DateText(const KvState& S, long day) { return FormatDatePicture(day, S.intl.IntDateFmt); }

bool Fail(Platform& P, SetupForm& F, const std::string& message, int box) {
  P.Beep();
  P.MessageBox(message, "Error", kButtonsOk, kIconNone);
  F.focus = box;
  return false;
}

}  // namespace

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
  S.settings.ExactDayMode = Freq(S) <= 3 ? S.settings.WeeklyExactDayMode : S.settings.MonthlyExactdayMode;
  F.method = static_cast<int>(S.settings.ExactDayMode);
  F.text = {{50, ""}, {120, U.StartDate}, {130, U.FirstPmtDate}, {140, U.TermBoxStr}, {150, U.LastDate}};
  F.leadIn = false;
  F.endOption = U.EndOfChartSeln == 2 ? 90 : U.EndOfChartSeln == 3 ? 100 : 80;
  F.focus = 0;
  SetupForExactDayMode(S, F);
}

void SetupForExactDayMode(KvState& S, SetupForm& F) {
  F.method = static_cast<int>(S.settings.ExactDayMode);
  if (F.method == 0 && F.endOption == 100) F.endOption = 80;
  if (F.method != 0) F.leadIn = false;
}

void MethodChosen(KvState& S, SetupForm& F, int method) {
  S.settings.ExactDayMode = method;
  SetupForExactDayMode(S, F);
  if (Freq(S) >= 4) S.settings.MonthlyExactdayMode = method;
  else if (method != 0) S.settings.WeeklyExactDayMode = method;
}

void LeadInToggled(KvState& S, SetupForm& F, bool ticked) {
  F.leadIn = ticked;
  F.text[50] = ticked ? S.setup.FundsReqdDate : "";
}

void UntilChosen(KvState& S, SetupForm& F) {
  F.endOption = 100;
  const long first = ReadDate(S, F.Text(130));
  if (!first) return;
  const long last = DayNumber(YearOf(first), 12, 31);
  S.setup.LastDateVal = static_cast<double>(last);
  S.setup.LastDate = DateText(S, last);
  F.text[150] = S.setup.LastDate;
}

void StartDateChanged(KvState& S, SetupForm& F) {
  const long start = ReadDate(S, F.Text(120));
  S.setup.StartDateVal = static_cast<double>(start);
  if (start) {
    S.setup.StartDate = DateText(S, start);
    F.text[120] = S.setup.StartDate;
  }
  if (F.method != 0) return;
  if (start) {
    double ldm = 0;
    const long first = NextDateCalc(S, Freq(S), start, ldm);
    S.setup.FirstPmtDateVal = static_cast<double>(first);
    S.setup.FirstPmtDate = DateText(S, first);
    F.text[130] = S.setup.FirstPmtDate;
    const long last = AddYears(start, 1);
    S.setup.LastDateVal = static_cast<double>(last);
    S.setup.LastDate = DateText(S, last);
  } else {
    F.text[130] = "";
    F.text[150] = "";
  }
}

bool SetupOk(KvState& S, Platform& P, SetupForm& F, const MonthEndQuestion& ask) {
  F.focus = 0;
  const long start = ReadDate(S, F.Text(120));
  const long first = ReadDate(S, F.Text(130));
  const bool exact = F.method != 0;
  if (!start) return Fail(P, F, "The Start date  entry is not a valid date, please correct", 120);
  // An unreadable first payment date is reported as such below, not as a date out of range.
  if (exact && first && first < start)
    return Fail(P, F, "The First Payment Date must occur after the Start Date", 130);
  if (exact && first && first - start > 366)
    return Fail(P, F, "The First Payment Date must be within 366 days from the Start Date", 130);
  long funds = 0;
  if (!exact && F.leadIn) {
    funds = ReadDate(S, F.Text(50));
    if (!funds || funds > start)
      return Fail(P, F,
                  "Date when funds are required is not a valid date. Please enter a date equal to or prior to the "
                  "start date.",
                  50);
  }
  if (exact) {
    if (!first) return Fail(P, F, "The entry for First Payment date is not a valid date, please correct", 130);
    if (F.endOption == 100 && !ReadDate(S, F.Text(150)))
      return Fail(P, F, "The 'Until' date  entry is not a valid date, please correct", 150);
  }

  auto& U = S.setup;
  auto& C = S.calc;
  S.settings.ChangeInFreqOfPmt = 0;
  U.ContinueSetup = 1;
  U.StartDateVal = static_cast<double>(start);
  U.StartDate = DateText(S, start);
  if (!exact && F.leadIn) {
    U.FundsReqdDate = DateText(S, funds);
    const double N = static_cast<double>(start - funds);
    const double K = S.settings.K;
    const double factor =
        K != 0 ? std::pow(1 + C.IntRate / (100 * K), K * N / 365) - 1 : C.IntRate * N / 36500;
    C.PVal = (1 + factor) * C.PVal;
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
    double ldm = S.settings.LDM;
    U.FirstPmtDateVal = static_cast<double>(NextDateCalc(S, Freq(S), start, ldm));
  }
  U.FirstPmtDate = DateText(S, static_cast<long>(U.FirstPmtDateVal));
  U.TermBoxStr = F.Text(140);
  if (exact && F.endOption == 100) {
    U.LastDateVal = static_cast<double>(ReadDate(S, F.Text(150)));
    U.LastDate = DateText(S, static_cast<long>(U.LastDateVal));
  }
  EstablishNumYears(S, P, F);
  F.focus = ModifyNumYears(S);
  return true;
}

void SetupCancel(KvState& S) { S.setup.ContinueSetup = 0; }

void EstablishNumYears(KvState& S, Platform& P, const SetupForm& F) {
  auto& U = S.setup;
  auto& C = S.calc;
  if (F.endOption == 90) {
    U.EndOfChartSeln = 2;
    U.TermStr = F.Text(140);
    C.NumYears = ValNumBx(P, U.TermStr, S.intl.IntDecSep, S.intl.Int1000Sep);
  } else if (F.endOption == 100) {
    U.EndOfChartSeln = 3;
    U.LastPmtDateVal = static_cast<double>(ReadDate(S, F.Text(150)));
    C.NumYears = (U.LastPmtDateVal - U.StartDateVal) / 365.25;
  } else {
    U.EndOfChartSeln = 1;
    U.TermStr = DurFmtStr(S, Freq(S), C.NP);
    C.NumYears = ValNumBx(P, U.TermStr, S.intl.IntDecSep, S.intl.Int1000Sep);
  }
}

int ModifyNumYears(KvState& S) {
  double& n = S.calc.NumYears;
  const int code = Freq(S);
  if (n > 50) n = 50;
  else if (code == 1 && n > 5) n = 5;
  if (n == kInvalidEntry) return 140;
  // Shortest terms per frequency; a bi-weekly term below 0.07 is raised to
  // 0.07, so no minimum ever shortens a term.
  static const double kMinimum[10] = {0, 0.01, 0.03, 0.07, 0.08, 0.16, 0.33, 0.5, 1, 2};
  if (code >= 1 && code <= 9 && n < kMinimum[code]) n = kMinimum[code];
  S.setup.TermStr = FormatPicture(S, n, "#Intl(##.##)");
  return 0;
}

}  // namespace kv

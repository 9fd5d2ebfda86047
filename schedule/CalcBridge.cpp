#include "schedule/CalcBridge.h"

#include "calc/DateText.h"
#include "calc/LoanFormulas.h"
#include "calc/PaymentDates.h"
#include "core/Pictures.h"
#include "platform/Dates.h"

namespace kv {

double PeriodFactor(const KvState& S, double rate) { return EquivInt(rate, S.settings.FreqOfPmt, S.settings.K); }

double DayFactor(const KvState& S, double rate, double days, double daysInYear) {
  // Consecutive periods mostly have the same length and rate: keep the last answer.
  struct Last {
    double rate = -1, days = -1, year = -1, k = -1;
    PayFreq freq{};  // none yet
    double factor = 0;
  };
  thread_local Last last;
  if (rate != last.rate || days != last.days || daysInYear != last.year || S.settings.K != last.k ||
      S.settings.FreqOfPmt != last.freq)
    last = {rate,
            days,
            daysInYear,
            S.settings.K,
            S.settings.FreqOfPmt,
            ExactDayEquivInt(S, rate, days, S.settings.K, daysInYear)};
  return last.factor;
}

bool IsLeapByRule(long day) { return DateInLeapYear(day) == "Y"; }

long FirstOfNextYear(long day) { return DayNumber(YearOf(day) + 1, 1, 1); }

long DaysWithoutLeapDay(long later, long earlier) { return NumOfDaysCalc(later, earlier); }

long NextPaymentDate(KvState& S, long date) { return NextDateCalc(S, S.settings.FreqOfPmt, date, S.settings.LDM); }

long PaymentsInYears(const KvState& S, double years) {
  return static_cast<long>(NumPmtsCalc(years, S.settings.FreqOfPmt));
}

double LoanPayment(double pval, double eif, double np, double fval) { return PmtCalc(pval, eif, np, fval); }

double Cents(double amount) { return 0.01 * Nearest(100 * amount); }
double WholeCents(double amount) { return 0.01 * Whole(100 * amount); }

std::string MoneyText20(const KvState& S, double amount) { return FormatPicture(S, amount, "$Intl(20)"); }
std::string MoneyInSentence(const KvState& S, double amount) { return FormatPicture(S, amount, "_$P(-2)"); }
std::string NumBoxText(const KvState& S, double value) { return FmtNumBx(value, S.intl.IntDecSep); }
std::string PictureText(const KvState& S, double value, const std::string& picture) {
  return FormatPicture(S, value, picture);
}
std::string FixedText(double value, int decimals) {
  static const RegionalState kPlain;
  std::string picture = "P(";
  if (decimals != 0) picture += '-';
  picture += std::to_string(decimals);
  picture += ')';
  return FormatPicture(kPlain, value, picture);
}

EntryValue ReadMoneyEntry(const KvState& S, const std::string& text) {
  return MoneyEntry(text, S.intl.IntDecSep, S.intl.Int1000Sep, S.intl.IntCurSym);
}
EntryValue ReadPctEntry(const KvState& S, const std::string& text) {
  return PctEntry(text, S.intl.IntDecSep, S.intl.Int1000Sep);
}
EntryValue ReadNumEntry(const KvState& S, const std::string& text) {
  return NumEntry(text, S.intl.IntDecSep, S.intl.Int1000Sep);
}
double ReadMoneyEntry(const KvState& S, const std::string& text, Outcome<>* said) {
  const EntryValue entry = ReadMoneyEntry(S, text);
  if (!entry.valid() && said) said->Notice(entry.invalid);
  return entry.value;
}
long ReadDateEntry(const KvState& S, const std::string& text) {
  const long d = ParseDateMDY(DateStringInUSFmt(text, S.intl.FirstDateField));
  return d >= 3 ? d : 0;
}

std::string FileDateOrder(KvState& S, const Texts& fileDates) {
  Texts kept = S.sched.Date;
  S.sched.Date = fileDates;
  std::string order = DetermineDateFmtStrOfFileData(S);
  S.sched.Date = kept;
  return order;
}
std::string CurrencyToRegional(const KvState& S, const std::string& text) {
  return ChangeCurrencyToSelectedRegionalSettingsFormat(S, text);
}
std::string RateToRegional(const KvState& S, const std::string& text) {
  return ChangePctIntToSelectedRegionalSettingsFormat(S, text);
}
std::string NumberToRegional(const KvState& S, const std::string& text) {
  return ChangeNumToSelectedRegionalSettingsFormat(S, text);
}
void NotesDatesToRegional(KvState& S) { ModifyDateFormatInNotes(S); }

}  // namespace kv

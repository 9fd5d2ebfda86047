#pragma once
// The calculator-core services the schedule uses, under the names and
// arguments the schedule needs. Everything here forwards to calc/.

#include <string>

#include "calc/EntryBoxes.h"
#include "core/Rounding.h"
#include "core/State.h"
#include "platform/Platform.h"

namespace kv {

// Interest factor of one payment period at `rate` (EquivInt).
double PeriodFactor(const KvState& S, double rate);
// Interest factor for `days` days at `daysInYear` (ExactDayEquivInt).
double DayFactor(const KvState& S, double rate, double days, double daysInYear);
// Leap year by the day-count rule (DateInLeapYear: every fourth year).
bool IsLeapByRule(long day);
long FirstOfNextYear(long day);
// Days between two dates without a 29 February (NumOfDaysCalc).
long DaysWithoutLeapDay(long later, long earlier);
// Next regular payment date (NextDateCalc with the shared LDM).
long NextPaymentDate(KvState& S, long date);
// Whole number of payments in a number of years (NumPmtsCalc).
long PaymentsInYears(const KvState& S, double years);
double LoanPayment(double pval, double eif, double np, double fval);

double Cents(double amount);       // 0.01 x nearest(100 x)
double WholeCents(double amount);  // 0.01 x whole(100 x)

// Texts.
std::string MoneyText20(const KvState& S, double amount);      // "$Intl(20)"
std::string MoneyInSentence(const KvState& S, double amount);  // "_$P(-2)"
std::string NumBoxText(const KvState& S, double value);        // FmtNumBx
std::string PictureText(const KvState& S, double value, const std::string& picture);
std::string FixedText(double value, int decimals);  // "P(-n)"

// Readers: the value, or the invalid-entry value 0.000001 and the reader's
// message to show.
EntryValue ReadMoneyEntry(const KvState& S, const std::string& text);
EntryValue ReadPctEntry(const KvState& S, const std::string& text);
EntryValue ReadNumEntry(const KvState& S, const std::string& text);
// An amount the program wrote itself (a header's starting balance): the
// value, or the invalid-entry value with the reader's message added to
// `said` when one is given.
double ReadMoneyEntry(const KvState& S, const std::string& text, Outcome<>* said);
// A date typed in the regional order; 0 when it is not a date.
long ReadDateEntry(const KvState& S, const std::string& text);

}  // namespace kv

namespace kv {

// Regional conversions of a loaded data file.
// Date order of the file's dates; `fileDates` are the Date texts an older
// file stored (empty when it stored none).
std::string FileDateOrder(KvState& S, const Texts& fileDates);
std::string CurrencyToRegional(const KvState& S, const std::string& text);
std::string RateToRegional(const KvState& S, const std::string& text);
std::string NumberToRegional(const KvState& S, const std::string& text);
// Rewrites the date of every footnote line from FileDateFmtStr to DateFmtStr.
void NotesDatesToRegional(KvState& S);

}  // namespace kv

#include "calc/Calculator.h"

#include <cmath>

#include "calc/EntryBoxes.h"
#include "calc/LoanFormulas.h"
#include "calc/PaymentDates.h"
#include "core/CodeTables.h"
#include "core/DatePicture.h"
#include "core/Limits.h"
#include "core/Pictures.h"
#include "core/Rounding.h"
#include "core/ids/MenuItems.h"

namespace kv {

namespace {

PayFreq Freq(const KvState& S) { return S.settings.FreqOfPmt; }
CalcMode ModeOf(const KvState& S) { return S.settings.Mode; }

// Money in the money picture, without the blanks the picture pads with.
std::string Money(const KvState& S, double v) { return TrimBlanks(FormatPicture(S, v, "$Intl(20)")); }

// The money picture with a negative sign in front of the currency symbol.
std::string SignedMoney(const KvState& S, double v) {
  std::string t = Money(S, v);
  const std::string bad = S.intl.IntCurSym + "-";
  const std::size_t at = t.find(bad);
  if (at != std::string::npos) t.replace(at, bad.size(), "-" + S.intl.IntCurSym);
  return t;
}

double Cents(double amount) { return 0.01 * Nearest(100 * amount); }

bool Invalid(double v) { return v == kInvalidEntry; }

// An entry the calculation goes on with: an invalid one is reported and gives
// the invalid-entry value.
double Entry(const EntryValue& entry, CalcReport& report) {
  if (!entry.valid()) {
    report.Notice(entry.invalid);
    report.kind = OutcomeKind::BadInput;
  }
  return entry.value;
}

double ReadMoney(const KvState& S, const CalcForm& F, int id, CalcReport& report) {
  return Entry(MoneyEntry(F.Text(id), S.intl.IntDecSep, S.intl.Int1000Sep, S.intl.IntCurSym), report);
}

double ReadNumber(const KvState& S, const CalcForm& F, int id, CalcReport& report) {
  return Entry(NumEntry(F.Text(id), S.intl.IntDecSep, S.intl.Int1000Sep), report);
}

std::string Num(const KvState& S, double v) { return TrimBlanks(FmtNumBx(v, S.intl.IntDecSep)); }

void GrayButtons(CalcForm& F) { F.buttonsEnabled = false; }

// Weeks or months in the periods box per payment period: a bi-weekly period is two
// weeks, a semi-monthly one half a month, a bi-monthly one two months.
double BoxUnitsPerPeriod(PayFreq code) {
  if (code == PayFreq::BiWeekly || code == PayFreq::BiMonthly) return 2;
  return code == PayFreq::SemiMonthly ? 0.5 : 1;
}

// The moves of a change from mode 2, where the period was a result in words:
// the shared NP is split back into the years and periods boxes, the periods
// given in the weeks or months that the periods box counts.
void PeriodBackIntoBoxes(KvState& S, CalcForm& F) {
  NumYearsAndRemainingPeriodsCalc(S);
  F.yearsBoxWide = false;
  F.text[kCalcYearsBox] = Num(S, S.calc.Years);
  if (HasPeriodsBox(Freq(S))) {
    F.periodsBoxVisible = true;
    F.text[kCalcPeriodsBox] = Num(S, S.calc.RemainingPeriods * BoxUnitsPerPeriod(Freq(S)));
  }
}

void ToModeTwoBoxes(CalcForm& F) {
  F.yearsBoxWide = true;
  F.periodsBoxVisible = false;
}

// Entries beyond the figures the calculator handles are refused: the message,
// the focus on the box, no result. Values a mode computes are not checked.
bool EntriesWithinLimits(const KvState& S, CalcForm& F, CalcMode mode, CalcReport& report) {
  const auto& C = S.calc;
  auto refuse = [&](const std::string& text, CalcControl box) {
    report.Notice({text, kLimitCaption});
    report.kind = OutcomeKind::BadInput;
    report.focus = box;
    F.focus = box;
    return false;
  };
  const CalcControl paymentBox = mode == CalcMode::Amount ? kCalcAmountBox
                                 : mode == CalcMode::Rate ? kCalcRateBox
                                                          : kCalcBalanceBox;
  const CalcControl balanceBox = mode == CalcMode::Period ? kCalcYearsBox : kCalcBalanceBox;
  if (mode != CalcMode::Rate && !RateWithinLimits(C.IntRate)) return refuse(RateLimitText(), kCalcRateBox);
  if (mode != CalcMode::Amount && !AmountWithinLimits(C.PVal)) return refuse(AmountLimitText(S), kCalcAmountBox);
  if (mode != CalcMode::Payment && !AmountWithinLimits(C.Pmt)) return refuse(AmountLimitText(S), paymentBox);
  if (mode != CalcMode::Balance && !AmountWithinLimits(C.FVal)) return refuse(AmountLimitText(S), balanceBox);
  if (mode != CalcMode::Period && !(C.NP / PeriodsPerYear(Freq(S)) <= kMaxYears))
    return refuse(PeriodLimitText(), kCalcYearsBox);
  return true;
}

void NoResult(CalcForm& F) {
  F.text[kCalcResultLine] = "";
  F.text[kCalcNoteLine] = " ";
  F.buttonsEnabled = false;
}

// Entries so large that a quantity overflows (a rate of 10^20 %) leave no
// infinite value behind to be shown or built on; the result is cleared.
void ClearOverflow(KvState& S, CalcForm& F, CalcReport& report) {
  auto& C = S.calc;
  bool overflowed = false;
  for (double* v : {&C.EIF, &C.Pmt, &C.PVal, &C.FVal, &C.NP, &C.MinPmt, &C.IntRate}) {
    if (!std::isfinite(*v)) {
      *v = 0;
      overflowed = true;
    }
  }
  if (!overflowed) return;
  const bool reported = F.text[kCalcResultLine].empty() && !F.buttonsEnabled;
  NoResult(F);
  F.text[kCalcFactorLine] = " ";
  C.IFStr = " ";
  report.kind = OutcomeKind::BadInput;
  if (!reported) report.Notice({ResultLimitText(), kLimitCaption});
}

void InterestFactorLine(KvState& S, CalcForm& F) {
  S.calc.IFStr = FormatPicture(S, S.calc.EIF, "#Intl(###.################)");
  F.text[kCalcFactorLine] = InterestFactorSentence(S) + TrimBlanks(S.calc.IFStr);
}

}  // namespace

const std::string& CalcForm::Text(int id) const {
  static const std::string kEmpty;
  auto it = text.find(id);
  return it == text.end() ? kEmpty : it->second;
}

std::string InterestFactorSentence(const KvState& S) {
  return "The equivalent " + S.settings.FreqStr + " interest factor based on " + S.calc.TOMStr + " is: ";
}

void InitCalcForm(KvState& S, CalcForm& F) {
  const double K = S.settings.K;
  if (K == compounding::kSemiAnnual)
    S.calc.TOMStr = "semi annual compounding";
  else
    S.calc.TOMStr = CompoundingWords(K, S.settings.FreqStr);
  const CompoundingInfo* c = FindCompounding(K);
  F.emblemPicture = c ? c->picture : "usflag4.bmp";
  F.text = {{kCalcTitleLabel, "Monthly Payments Calculator"},
            {kCalcCustomerLabel, S.display.CustText},
            {kCalcAmountLabel, "Mortgage Amount"},
            {kCalcRateLabel, "Percent Interest"},
            {kCalcBalanceLabel, "Remaining Balance"},
            {kCalcPeriodLabel, "Amortization Period"},
            {kCalcYearsLabel, "Years"},
            {kCalcAndLabel, "and"},
            {kCalcPeriodsUnitLabel, "Months"},
            {kCalcAmountBox, ""},
            {kCalcRateBox, ""},
            {kCalcBalanceBox, Money(S, 0)},
            {kCalcYearsBox, " "},
            {kCalcPeriodsBox, "0"},
            {kCalcFactorLine, InterestFactorSentence(S)},
            {kCalcResultLabel, "The Monthly payment is: "},
            {kCalcResultLine, ""},
            {kCalcNoteLine, S.calc.CalcNote}};
  F.yearsBoxWide = ModeOf(S) == CalcMode::Period;
  F.periodsBoxVisible = HasPeriodsBox(Freq(S)) && ModeOf(S) != CalcMode::Period;
  F.buttonsEnabled = false;
  F.amountFromBalanceEnabled = false;
  F.focus = kCalcNoControl;
  FillLabels(S, F);
}

void FillLabels(KvState& S, CalcForm& F) {
  const std::string& fq = S.settings.FreqStr;
  const PayFreq code = Freq(S);
  std::string unit, andWord;
  if (code == PayFreq::Daily)
    unit = "Days", andWord = "and";
  else if (IsWeeklyGroup(code))
    unit = "Weeks", andWord = "and";
  else if (HasPeriodsBox(code))
    unit = "Months", andWord = "and";

  struct Row {
    std::string heading, l20, l30, l40, l50, l60, l230, l240;
  };
  const std::string note = S.calc.CalcNote;
  Row r;
  switch (ModeOf(S)) {
    case CalcMode::Period:
      r = {"Amortization Period Calculator for Mortgages with  " + fq + " Payments",
           "Mortgage Amount",
           "Percent Interest",
           fq + " Payment",
           "Remaining Balance",
           "",
           "The amortization period is: ",
           note};
      break;
    case CalcMode::Balance:
      r = {"Calculation of remaining balance for a mortgage with " + fq + " payments ",
           "Mortgage Amount",
           "Percent Interest",
           fq + " Payment",
           "Amortization Period",
           "Years ",
           "The remaining balance is: ",
           " "};
      break;
    case CalcMode::Amount:
      r = {"Calculation of Mortgage Amount based on " + fq + " payments ",
           fq + " Payment",
           "Percent Interest",
           "Remaining Balance",
           "Amortization Period",
           "Years ",
           "The  Mortgage Amount is: ",
           note};
      break;
    case CalcMode::Rate:
      r = {"Calculation of Interest Rate based on " + fq + " payments ",
           "Mortgage Amount",
           fq + " Payment",
           "Remaining Balance",
           "Amortization Period",
           "Years ",
           "The  Interest Rate is: ",
           note};
      break;
    default:
      r = {fq + " Payments Calculator ",
           "Mortgage Amount",
           "Percent Interest",
           "Remaining Balance",
           "Amortization Period",
           "Years ",
           "The  " + fq + " payment is: ",
           note};
      break;
  }
  F.text[kCalcTitleLabel] = r.heading;
  F.text[kCalcAmountLabel] = r.l20;
  F.text[kCalcRateLabel] = r.l30;
  F.text[kCalcBalanceLabel] = r.l40;
  F.text[kCalcPeriodLabel] = r.l50;
  F.text[kCalcYearsLabel] = r.l60;
  F.text[kCalcResultLabel] = r.l230;
  F.text[kCalcNoteLine] = r.l240;
  const bool mode2 = ModeOf(S) == CalcMode::Period;
  F.text[kCalcPeriodsUnitLabel] = mode2 ? "" : unit;
  F.text[kCalcAndLabel] = mode2 ? "" : andWord;
  F.text[kCalcFactorLine] = InterestFactorSentence(S);
  F.text[kCalcResultLine] = " ";
  S.setup.TermStr = code == PayFreq::Daily ? "0.084" : code == PayFreq::Annual ? "2" : "1";
}

double NPCalculation(KvState& S, CalcForm& F, CalcReport& report) {
  const PayFreq code = Freq(S);
  const double Y = ReadNumber(S, F, kCalcYearsBox, report);
  const double R = HasPeriodsBox(code) ? ReadNumber(S, F, kCalcPeriodsBox, report) : 0;
  const double week = 365.0 / 7.0;
  double years = 0, rest = 0, NP = 0;
  switch (code) {
    case PayFreq::Daily: {
      const double D = Nearest(Y * 365 + R);
      years = Whole(D / 365);
      rest = Nearest((D / 365 - years) * 365);
      NP = D;
      break;
    }
    case PayFreq::Weekly:
    case PayFreq::BiWeekly: {
      const bool weekly = code == PayFreq::Weekly;
      const double W = weekly ? Nearest(Y * week + R) : 2 * Nearest((Y * week + R) / 2);
      // (W / week - years) * week taken as (7 W - 365 years) / 7, which is exact:
      // the subtraction in weeks of 365/7 days lost the halves that decide the rounding.
      years = Whole(W * 7 / 365);
      const double weeksLeft = (W * 7 - 365 * years) / 7;
      rest = weekly ? Nearest(weeksLeft) : 2 * Nearest(weeksLeft / 2);
      if (rest == 52) years += 1, rest = 0;
      NP = weekly ? W : W / 2;
      break;
    }
    case PayFreq::SemiMonthly: {
      const double M = 0.5 * Nearest((Y * 12 + R) * 2);
      years = Whole(M / 12);
      rest = 0.5 * Nearest((M / 12 - years) * 24);
      NP = M * 2;
      break;
    }
    case PayFreq::Monthly: {
      const double M = Nearest(Y * 12 + R);
      years = Whole(M / 12);
      rest = Nearest((M / 12 - years) * 12);
      NP = M;
      break;
    }
    case PayFreq::BiMonthly: {
      const double M = 2 * Nearest((Y * 12 + R) / 2);
      years = Whole(M / 12);
      rest = 2 * Nearest((M / 12 - years) * 12 / 2);
      NP = M / 2;
      break;
    }
    case PayFreq::Quarterly: years = 0.25 * Nearest(4 * Y), NP = 4 * years; break;
    case PayFreq::SemiAnnual: years = 0.5 * Nearest(2 * Y), NP = 2 * years; break;
    default: years = Nearest(Y), NP = years; break;
  }
  F.text[kCalcYearsBox] = Num(S, years);
  if (HasPeriodsBox(code)) F.text[kCalcPeriodsBox] = Num(S, rest);
  S.calc.NP = NP;
  return NP;
}

namespace {

// Reads the boxes of the mode into the shared figures and shows each entry in
// its notation (the rate box as a percent with its factor, money in the money picture).
void ReadCalcBoxes(KvState& S, CalcForm& F, CalcReport& report) {
  auto& C = S.calc;
  const CalcMode mode = ModeOf(S);
  // Box 140: the rate, or the payment in mode 5.
  if (mode != CalcMode::Rate) {
    C.IntRate = Entry(PctEntry(F.Text(kCalcRateBox), S.intl.IntDecSep, S.intl.Int1000Sep), report);
    C.IntRateStr = FmtPctBx(C.IntRate, S.intl.IntDecSep);
    if (!Invalid(C.IntRate)) F.text[kCalcRateBox] = TrimBlanks(C.IntRateStr) + " %";
    C.EIF = EquivInt(C.IntRate, Freq(S), S.settings.K);
    InterestFactorLine(S, F);
  } else {
    C.Pmt = Cents(ReadMoney(S, F, kCalcRateBox, report));
    F.text[kCalcRateBox] = Money(S, C.Pmt);
  }
  // Box 130: the mortgage amount, or the payment in mode 4.
  if (mode != CalcMode::Amount) {
    C.PVal = ReadMoney(S, F, kCalcAmountBox, report);
    if (!Invalid(C.PVal)) F.text[kCalcAmountBox] = Money(S, C.PVal);
  } else {
    C.Pmt = Cents(ReadMoney(S, F, kCalcAmountBox, report));
    F.text[kCalcAmountBox] = Money(S, C.Pmt);
  }
  // Box 150: the remaining balance, or the payment in modes 2 and 3.
  if (mode == CalcMode::Period || mode == CalcMode::Balance) {
    C.Pmt = Cents(ReadMoney(S, F, kCalcBalanceBox, report));
    F.text[kCalcBalanceBox] = Money(S, C.Pmt);
  } else {
    C.FVal = ReadMoney(S, F, kCalcBalanceBox, report);
    if (!Invalid(C.FVal)) F.text[kCalcBalanceBox] = Money(S, C.FVal);
  }
  if (mode == CalcMode::Period) {
    C.FVal = ReadMoney(S, F, kCalcYearsBox, report);
    if (!Invalid(C.FVal)) F.text[kCalcYearsBox] = SignedMoney(S, C.FVal);
  } else {
    NPCalculation(S, F, report);
  }
}

CalcInputs InputsOf(const KvState& S) {
  const auto& C = S.calc;
  CalcInputs in;
  in.mode = ModeOf(S);
  in.freq = Freq(S);
  in.K = S.settings.K;
  in.IntRate = C.IntRate;
  in.PVal = C.PVal;
  in.Pmt = C.Pmt;
  in.FVal = C.FVal;
  in.NP = C.NP;
  in.EIF = C.EIF;
  in.MinPmt = C.MinPmt;
  return in;
}

Message CalcMessageText(const KvState& S, const CalcOutcome& out, CalcMessage m) {
  switch (m) {
    case CalcMessage::MinimumPayment:
      return {"A minimum payment of more than " + Money(S, out.values.MinPmt) +
                  " is required to pay the interest on this mortgage",
              "Please Note !"};
    case CalcMessage::PaymentNeeded: return {"Please enter a payment of more then " + Money(S, 0), "Please Note !"};
    case CalcMessage::BalanceNeverReached:
      return {
          "With this payment the balance never reaches the remaining balance entered. "
          "Please check the remaining balance and the payment.",
          "Please Note !"};
    case CalcMessage::PaymentSuffices:
      return {"A " + S.settings.FreqStr + " payment of " + Money(S, out.sufficientPmt) +
                  " is sufficient to reduce the remaining balance to about 0 during the amortization period "
                  "you have selected.",
              "Please note !"};
    case CalcMessage::ResultTooLarge: return {ResultLimitText(), kLimitCaption};
    case CalcMessage::RatePaymentsTooLow:
    case CalcMessage::RateNotFound: break;
  }
  return RateOutcomeMessage(S, out.rateSearch);
}

// Whether the solve found a quantity to show: a rate above the limit is
// shown as "> 1000".
bool FoundResult(const CalcOutcome& out) {
  if (out.tooLarge) return false;
  if (out.values.mode == CalcMode::Period) return out.hasResult;
  if (out.values.mode == CalcMode::Rate)
    return out.rateSearch.result == RateResult::Found || out.rateSearch.result == RateResult::AboveLimit;
  return true;
}

// Writes the outcome into the shared figures and the form, and its messages
// into the report.
void WriteCalcOutcome(KvState& S, CalcForm& F, const CalcOutcome& out, CalcReport& report) {
  auto& C = S.calc;
  const CalcInputs& v = out.values;
  C.IntRate = v.IntRate;
  C.PVal = v.PVal;
  C.Pmt = v.Pmt;
  C.FVal = v.FVal;
  C.NP = v.NP;
  C.EIF = v.EIF;
  C.MinPmt = v.MinPmt;
  for (CalcMessage m : out.messages) report.Notice(CalcMessageText(S, out, m));
  if (!FoundResult(out)) report.kind = OutcomeKind::BadInput;
  F.focus = out.focus;
  report.focus = static_cast<CalcControl>(out.focus);
  if (out.tooLarge) {
    NoResult(F);
    ClearOverflow(S, F, report);
    return;
  }

  const std::string& fq = S.settings.FreqStr;
  auto totals = [&](const std::string& lead) {
    const double T = C.NP * C.Pmt;
    const double Ci = C.NP * C.Pmt - C.PVal + C.FVal;
    return lead + Money(S, T) + ".    Cumulative interest is: " + Money(S, Ci);
  };
  std::string result;
  switch (v.mode) {
    case CalcMode::Payment:
      result = Money(S, out.result);
      F.text[kCalcResultLabel] = "The " + fq + " payment is: ";
      F.text[kCalcNoteLine] = totals("The total of all " + fq + " payments is: ");
      break;
    case CalcMode::Period:
      if (out.hasResult) result = DurFmt2Str(v.freq, out.result);
      F.text[kCalcNoteLine] = " ";
      break;
    case CalcMode::Balance:
      result = SignedMoney(S, out.result);
      F.text[kCalcNoteLine] = totals("Total of all payments is : ");
      F.amountFromBalanceEnabled = C.FVal > 0;
      break;
    case CalcMode::Amount:
      result = Money(S, out.result);
      F.text[kCalcNoteLine] = " ";
      break;
    case CalcMode::Rate:
      // The rate shown is the one found, to three decimals; a search that
      // finds none has said why and shows no rate rather than 0 %.
      if (out.rateSearch.result == RateResult::AboveLimit)
        C.IntRateStr = "> 1000";
      else if (out.rateSearch.result != RateResult::Found)
        C.IntRateStr = "";
      else
        C.IntRateStr = FormatPicture(S, C.IntRate, "#Intl(###.###)");
      result = TrimBlanks(C.IntRateStr) + " %";
      InterestFactorLine(S, F);
      F.text[kCalcNoteLine] = " ";
      break;
  }
  if (out.hasResult || out.clearsResult) F.text[kCalcResultLine] = result;
  // A calculation without a usable rate leaves nothing to build a schedule or chart from.
  F.buttonsEnabled = C.IntRateStr != "" && C.IntRateStr != "> 1000";

  ClearOverflow(S, F, report);
}

}  // namespace

CalcOutcome SolveMissingVariable(const CalcInputs& in) {
  CalcOutcome out;
  out.values = in;
  CalcInputs& v = out.values;
  auto tell = [&out](CalcMessage m, int focus) {
    out.messages.push_back(m);
    if (focus != kCalcNoControl) out.focus = focus;
  };
  // A result beyond the largest amount is not shown.
  auto tooLarge = [&](double result) {
    if (AmountWithinLimits(result)) return false;
    tell(CalcMessage::ResultTooLarge, kCalcNoControl);
    out.tooLarge = true;
    out.hasResult = false;
    return true;
  };
  if (in.mode != CalcMode::Rate) v.EIF = EquivInt(v.IntRate, v.freq, v.K);

  switch (in.mode) {
    case CalcMode::Payment:
      v.Pmt = Cents(PmtCalc(v.PVal, v.EIF, v.NP, v.FVal));
      if (tooLarge(v.Pmt)) break;
      out.result = v.Pmt;
      break;
    case CalcMode::Period:
      v.MinPmt = v.EIF * v.PVal;
      if (v.Pmt > v.MinPmt) {
        const double NP = NPerCalc(v.PVal, v.EIF, v.Pmt, v.FVal);
        // NPerCalc gives 0 when no number of periods reaches the balance.
        if (std::isfinite(NP) && (NP > 0 || v.PVal == v.FVal)) {
          v.NP = NP;
          out.result = NP;
        } else {
          tell(CalcMessage::BalanceNeverReached, kCalcYearsBox);
        }
      } else if (v.Pmt == 0) {
        tell(CalcMessage::PaymentNeeded, kCalcBalanceBox);
      } else if (v.MinPmt != 0) {
        tell(CalcMessage::MinimumPayment, kCalcBalanceBox);
      } else {
        out.hasResult = false;  // nothing to say: the result line stays as it is
      }
      if (!out.messages.empty()) {  // a message clears the result line
        out.hasResult = false;
        out.clearsResult = true;
      }
      break;
    case CalcMode::Balance: {
      v.FVal = FValCalc(v.PVal, v.EIF, v.Pmt, v.NP);
      // Payments that overshoot by more than one payment repay the loan: the
      // balance is 0, however far below 0 (or beyond the limits) the formula went.
      const bool overshoots = v.FVal < -v.Pmt;
      if (!overshoots && tooLarge(v.FVal)) break;
      out.result = AmountWithinLimits(v.FVal) ? v.FVal : 0;
      v.MinPmt = v.EIF * v.PVal;
      if (v.Pmt < v.MinPmt) tell(CalcMessage::MinimumPayment, kCalcBalanceBox);
      if (overshoots) {
        v.FVal = 0;
        out.sufficientPmt = PmtCalc(v.PVal, v.EIF, v.NP, 0);
        tell(CalcMessage::PaymentSuffices, kCalcBalanceBox);
      }
      break;
    }
    case CalcMode::Amount:
      v.PVal = PValCalc(v.FVal, v.EIF, v.Pmt, v.NP);
      if (tooLarge(v.PVal)) break;
      out.result = v.PVal;
      break;
    case CalcMode::Rate:
      out.rateSearch = EIFCalc(v.FVal, v.PVal, v.Pmt, v.NP, v.freq, v.K);
      if (out.rateSearch.result == RateResult::PaymentsTooLow)
        tell(CalcMessage::RatePaymentsTooLow, kCalcNoControl);
      else if (out.rateSearch.result == RateResult::NoRate)
        tell(CalcMessage::RateNotFound, kCalcNoControl);
      v.IntRate = 0.001 * Nearest(1000 * IntRateCalc(out.rateSearch.EIF, v.freq, v.K));
      out.result = v.IntRate;
      v.EIF = EquivInt(v.IntRate, v.freq, v.K);
      break;
  }
  return out;
}

CalcReport CalculateMissingVariable(KvState& S, CalcForm& F) {
  CalcReport report;
  F.focus = kCalcNoControl;
  ReadCalcBoxes(S, F, report);
  if (EntriesWithinLimits(S, F, ModeOf(S), report))
    WriteCalcOutcome(S, F, SolveMissingVariable(InputsOf(S)), report);
  else
    NoResult(F);
  // The amount and the payment as the calculator shows them, for the windows
  // that show its figures (Chart and Facts).
  S.calc.PValStr = Money(S, S.calc.PVal);
  S.calc.PmtStr = Money(S, S.calc.Pmt);
  return report;
}

void BoxEdited(CalcForm& F, int id) {
  if (id == kCalcAmountBox || id == kCalcRateBox || id == kCalcBalanceBox || id == kCalcYearsBox)
    F.text[kCalcResultLine] = " ";
}

// A change of mode moves the entries between the boxes; the pair names the move.
constexpr int ModeMove(CalcMode from, CalcMode to) { return ToCode(from) * 10 + ToCode(to); }

void CalcModeProc(KvState& S, CalcForm& F, int id, const AskUser& ask) {
  const ModeInfo* chosen = nullptr;
  for (int m = 1; m <= kCalcModeCount; ++m)
    if (FindMode(m)->menuItem == id) chosen = FindMode(m);
  if (id == kItemModeDefault) {
    static const char* const kWords[kCalcModeCount] = {"Payment", "Amortization Period",
                                                       "Remaining Balance at end of mortgage",
                                                       "Mortgage Amount at start of mortgage", "Interest Rate"};
    const ModeInfo* current = FindMode(ToCode(S.settings.Mode));
    const std::string w = current ? kWords[ToCode(current->mode) - 1] : "";
    if (ask({"The mortgage calculator is presently set up to calculate " + w + ". \r\n" +
                 "Do you want this to be the default mode on start up? ",
             "Mortgage Calculator Default Mode", kIconInformation, kButtonsYesNo}) == kAnswerYes)
      S.settings.CalcModeOnExit = S.settings.Mode;
  } else if (chosen) {
    const CalcMode from = ModeOf(S), to = chosen->mode;
    using M = CalcMode;
    auto& t = F.text;
    const std::string result = t[kCalcResultLine];
    const std::string zero = Money(S, 0);
    if (from != to) {
      switch (ModeMove(from, to)) {
        case ModeMove(M::Period, M::Payment):
          PeriodBackIntoBoxes(S, F);
          t[kCalcBalanceBox] = zero;
          break;
        case ModeMove(M::Balance, M::Payment): t[kCalcBalanceBox] = zero; break;
        case ModeMove(M::Amount, M::Payment): t[kCalcAmountBox] = result; break;
        case ModeMove(M::Rate, M::Payment): t[kCalcRateBox] = result; break;
        case ModeMove(M::Payment, M::Period):
          t[kCalcBalanceBox] = result;
          t[kCalcYearsBox] = zero;
          ToModeTwoBoxes(F);
          break;
        case ModeMove(M::Balance, M::Period):
          t[kCalcYearsBox] = zero;
          ToModeTwoBoxes(F);
          break;
        case ModeMove(M::Amount, M::Period):
          t[kCalcYearsBox] = t[kCalcBalanceBox];
          t[kCalcBalanceBox] = t[kCalcAmountBox];
          t[kCalcAmountBox] = result;
          ToModeTwoBoxes(F);
          break;
        case ModeMove(M::Rate, M::Period):
          t[kCalcYearsBox] = t[kCalcBalanceBox];
          t[kCalcBalanceBox] = t[kCalcRateBox];
          t[kCalcRateBox] = result;
          ToModeTwoBoxes(F);
          break;
        case ModeMove(M::Payment, M::Balance): t[kCalcBalanceBox] = result; break;
        case ModeMove(M::Period, M::Balance): PeriodBackIntoBoxes(S, F); break;
        case ModeMove(M::Amount, M::Balance):
          t[kCalcBalanceBox] = t[kCalcAmountBox];
          t[kCalcAmountBox] = result;
          break;
        case ModeMove(M::Rate, M::Balance):
          t[kCalcBalanceBox] = t[kCalcRateBox];
          t[kCalcRateBox] = result;
          break;
        case ModeMove(M::Payment, M::Amount): t[kCalcAmountBox] = result; break;
        case ModeMove(M::Period, M::Amount):
          t[kCalcAmountBox] = t[kCalcBalanceBox];
          t[kCalcBalanceBox] = zero;
          PeriodBackIntoBoxes(S, F);
          break;
        case ModeMove(M::Balance, M::Amount):
          t[kCalcAmountBox] = t[kCalcBalanceBox];
          t[kCalcBalanceBox] = zero;
          break;
        case ModeMove(M::Rate, M::Amount):
          t[kCalcAmountBox] = t[kCalcRateBox];
          t[kCalcRateBox] = result;
          break;
        case ModeMove(M::Payment, M::Rate): t[kCalcRateBox] = result; break;
        case ModeMove(M::Period, M::Rate):
          t[kCalcRateBox] = t[kCalcBalanceBox];
          t[kCalcBalanceBox] = t[kCalcYearsBox];
          PeriodBackIntoBoxes(S, F);
          break;
        case ModeMove(M::Balance, M::Rate):
          t[kCalcRateBox] = t[kCalcBalanceBox];
          t[kCalcBalanceBox] = zero;
          break;
        case ModeMove(M::Amount, M::Rate):
          t[kCalcRateBox] = t[kCalcAmountBox];
          t[kCalcAmountBox] = result;
          break;
        default: break;
      }
    }
    S.settings.Mode = to;
    if (to == CalcMode::Payment || to == CalcMode::Period) F.amountFromBalanceEnabled = false;
  } else {
    return;
  }
  FillLabels(S, F);
  GrayButtons(F);
}

void FreqOfPmtProc(KvState& S, CalcForm& F, int id, const AskUser& ask) {
  const FrequencyInfo* chosen = nullptr;
  for (int i = 0; i < kPayFreqCount; ++i)
    if (FrequencyTable()[i].menuItem == id) chosen = &FrequencyTable()[i];
  if (id == kItemFreqDefault) {
    static const char* const kWords[kPayFreqCount] = {
        "daily", "weekly", "bi-weekly", "semi-monthly", "monthly", "bi-monthly", "quarterly", "semi-annual", "annual"};
    const FrequencyInfo* current = FindFrequency(ToCode(S.settings.FreqOfPmt));
    const std::string w = current ? kWords[ToCode(current->code) - 1] : "";
    if (ask({"The mortgage calculator is presently set up to deal with " + w + " payments. \r\n" +
                 "Do you want this to be the default Frequency Of Payment on start up? ",
             "Default Frequency of Payment", kIconInformation, kButtonsYesNo}) == kAnswerYes) {
      S.settings.FreqOfPmtOnExit = S.settings.FreqOfPmt;
      S.settings.FreqStrOnExit = S.settings.FreqStr;
    }
  } else if (chosen) {
    const PayFreq from = Freq(S), to = chosen->code;
    if (ModeOf(S) != CalcMode::Period) {
      if (HasPeriodsBox(to) && !HasPeriodsBox(from)) F.periodsBoxVisible = true;
      if (!HasPeriodsBox(to) && HasPeriodsBox(from)) F.periodsBoxVisible = false;
    }
    S.settings.FreqOfPmt = to;
    S.settings.FreqStr = chosen->name;
    S.settings.ChangeInFreqOfPmt = true;
  } else {
    return;
  }
  if (S.settings.K == compounding::kAtPayment) S.calc.TOMStr = S.settings.FreqStr + " compounding";
  FillLabels(S, F);
  GrayButtons(F);
}

void TypeOfMtgeProc(KvState& S, CalcForm& F, int id) {
  const CompoundingInfo* chosen = nullptr;
  for (int i = 0; i < kCompoundingCount; ++i)
    if (CompoundingTable()[i].menuItem == id) chosen = &CompoundingTable()[i];
  if (!chosen) return;
  S.settings.K = chosen->k;
  S.calc.TOMStr = CompoundingWords(chosen->k, S.settings.FreqStr);
  F.emblemPicture = chosen->picture;
  if (chosen->storedAtExit) S.settings.KForSavingOnExit = chosen->k;
  F.text[kCalcFactorLine] = InterestFactorSentence(S);
  F.text[kCalcResultLine] = " ";
  F.text[kCalcNoteLine] = " ";
  GrayButtons(F);
}

void MtgeAmtEqualsRemBal(CalcForm& F) {
  F.text[kCalcAmountBox] = F.Text(kCalcResultLine);
  F.text[kCalcNoteLine] = "";
  F.text[kCalcResultLine] = "";
  F.amountFromBalanceEnabled = false;
}

void ClearAll(KvState& S, CalcForm& F) {
  const CalcMode mode = ModeOf(S);
  F.text[kCalcAmountBox] = F.text[kCalcRateBox] = F.text[kCalcYearsBox] = " ";
  // The balance box holds a payment in modes 2 and 3.
  const bool balanceInBox = mode != CalcMode::Period && mode != CalcMode::Balance;
  F.text[kCalcBalanceBox] = balanceInBox ? Money(S, 0) : " ";
  if (mode != CalcMode::Period && HasPeriodsBox(Freq(S))) F.text[kCalcPeriodsBox] = "0";
  F.text[kCalcFactorLine] = InterestFactorSentence(S);
  F.focus = kCalcAmountBox;
  GrayButtons(F);
  F.text[kCalcNoteLine] = "";
  F.text[kCalcResultLine] = "";
  F.amountFromBalanceEnabled = false;
}

std::string CopyMtgeCalcText(const KvState& S, const CalcForm& F) {
  const std::string TAB = "\t", NL = "\r\n";
  const CalcMode mode = ModeOf(S);
  const std::string& fq = S.settings.FreqStr;
  auto box = [&](int id) { return TrimBlanks(F.Text(id)); };
  auto label = [&](int id) { return F.Text(id); };
  std::string t = label(kCalcCustomerLabel) + NL + NL;
  t += (mode == CalcMode::Amount ? fq + " Payment:   " : std::string("Mortgage Amount:    ")) + TAB +
       box(kCalcAmountBox) + NL;
  t += (mode == CalcMode::Rate ? fq + " Payment:   " : std::string("Annual Interest:    ")) + TAB + box(kCalcRateBox) +
       NL;
  t += label(kCalcBalanceLabel) + ":   " + TAB + box(kCalcBalanceBox) + NL;
  t += label(kCalcPeriodLabel) + ":" + TAB;
  if (mode == CalcMode::Period)
    t += box(kCalcYearsBox);
  else if (HasPeriodsBox(Freq(S)))
    t += box(kCalcYearsBox) + " " + label(kCalcYearsLabel) + " " + label(kCalcAndLabel) + " " + box(kCalcPeriodsBox) +
         " " + label(kCalcPeriodsUnitLabel);
  else
    t += box(kCalcYearsBox) + " " + label(kCalcYearsLabel);
  t += NL + NL;
  std::string resultLabel;
  switch (mode) {
    case CalcMode::Payment: resultLabel = fq + " Payment:   "; break;
    case CalcMode::Period: resultLabel = "Amortization Period:"; break;
    case CalcMode::Balance: resultLabel = "Balance Remaining:  "; break;
    case CalcMode::Amount: resultLabel = "Mortgage Amount:    "; break;
    case CalcMode::Rate: resultLabel = "Interest Rate:      "; break;
  }
  t += resultLabel + TAB + box(kCalcResultLine) + NL + NL;
  if (!F.Text(kCalcCostLine).empty()) t += F.Text(kCalcCostLine) + NL + NL;  // the loan's fees and their rates
  return t;
}

void DeriveFirstPaymentDate(KvState& S) {
  if (!S.settings.ChangeInFreqOfPmt) return;
  MonthEnd ldm = MonthEnd::SameDay;
  const long first = NextDateCalc(S, Freq(S), static_cast<long>(S.setup.StartDateVal), ldm);
  S.setup.FirstPmtDateVal = static_cast<double>(first);
  S.setup.FirstPmtDate = FormatDatePicture(first, S.intl.IntDateFmt);
}

}  // namespace kv

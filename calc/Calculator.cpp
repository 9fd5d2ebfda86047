#include "calc/Calculator.h"

#include <cmath>

#include "calc/EntryBoxes.h"
#include "calc/LoanFormulas.h"
#include "calc/PaymentDates.h"
#include "core/CodeTables.h"
#include "core/DatePicture.h"
#include "core/Pictures.h"
#include "core/Rounding.h"

namespace kv {

namespace {

int Freq(const KvState& S) { return static_cast<int>(S.settings.FreqOfPmt); }
int ModeOf(const KvState& S) { return static_cast<int>(S.settings.Mode); }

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

double ReadMoney(KvState& S, Platform& P, const CalcForm& F, int id) {
  return ValMnyBx(P, F.Text(id), S.intl.IntDecSep, S.intl.Int1000Sep, S.intl.IntCurSym);
}

double ReadNumber(KvState& S, Platform& P, const CalcForm& F, int id) {
  return ValNumBx(P, F.Text(id), S.intl.IntDecSep, S.intl.Int1000Sep);
}

std::string Num(const KvState& S, double v) { return TrimBlanks(FmtNumBx(v, S.intl.IntDecSep)); }

void GrayButtons(CalcForm& F) { F.buttonsEnabled = false; }

// Weeks or months in box 170 per payment period: a bi-weekly period is two
// weeks, a semi-monthly one half a month, a bi-monthly one two months.
double BoxUnitsPerPeriod(int code) { return code == 3 || code == 6 ? 2 : code == 4 ? 0.5 : 1; }

// The moves of a change from mode 2, where the period was a result in words:
// the shared NP is split back into years and periods for boxes 160 and 170,
// the periods given in the weeks or months that box 170 counts.
void PeriodBackIntoBoxes(KvState& S, CalcForm& F) {
  NumYearsAndRemainingPeriodsCalc(S);
  F.box160Wide = false;
  F.text[160] = Num(S, S.calc.Years);
  if (Freq(S) <= 6) {
    F.box170Visible = true;
    F.text[170] = Num(S, S.calc.RemainingPeriods * BoxUnitsPerPeriod(Freq(S)));
  }
}

void ToModeTwoBoxes(CalcForm& F) {
  F.box160Wide = true;
  F.box170Visible = false;
}

void InterestFactorLine(KvState& S, CalcForm& F) {
  S.calc.IFStr = FormatPicture(S, S.calc.EIF, "#Intl(###.################)");
  F.text[220] = InterestFactorSentence(S) + TrimBlanks(S.calc.IFStr);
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
  if (K == 2) S.calc.TOMStr = "semi annual compounding";
  else S.calc.TOMStr = CompoundingWords(K, S.settings.FreqStr);
  const CompoundingInfo* c = FindCompounding(K);
  F.picture270 = c ? c->picture : "usflag4.bmp";
  F.text = {{10, "Monthly Payments Calculator"},
            {15, S.display.CustText},
            {20, "Mortgage Amount"},
            {30, "Percent Interest"},
            {40, "Remaining Balance"},
            {50, "Amortization Period"},
            {60, "Years"},
            {70, "and"},
            {80, "Months"},
            {130, ""},
            {140, ""},
            {150, Money(S, 0)},
            {160, " "},
            {170, "0"},
            {220, InterestFactorSentence(S)},
            {230, "The Monthly payment is: "},
            {290, ""},
            {240, S.calc.CalcNote}};
  F.box160Wide = ModeOf(S) == 2;
  F.box170Visible = Freq(S) <= 6 && ModeOf(S) != 2;
  F.buttonsEnabled = false;
  F.item201Enabled = false;
  F.focus = 0;
  FillLabels(S, F);
}

void FillLabels(KvState& S, CalcForm& F) {
  const std::string& fq = S.settings.FreqStr;
  const int code = Freq(S);
  std::string unit, andWord;
  if (code == 1) unit = "Days", andWord = "and";
  else if (code <= 3) unit = "Weeks", andWord = "and";
  else if (code <= 6) unit = "Months", andWord = "and";

  struct Row {
    std::string heading, l20, l30, l40, l50, l60, l230, l240;
  };
  const std::string note = S.calc.CalcNote;
  Row r;
  switch (ModeOf(S)) {
    case 2:
      r = {"Amortization Period Calculator for Mortgages with  " + fq + " Payments", "Mortgage Amount",
           "Percent Interest", fq + " Payment", "Remaining Balance", "", "The amortization period is: ", note};
      break;
    case 3:
      r = {"Calculation of remaining balance for a mortgage with " + fq + " payments ", "Mortgage Amount",
           "Percent Interest", fq + " Payment", "Amortization Period", "Years ", "The remaining balance is: ", " "};
      break;
    case 4:
      r = {"Calculation of Mortgage Amount based on " + fq + " payments ", fq + " Payment", "Percent Interest",
           "Remaining Balance", "Amortization Period", "Years ", "The  Mortgage Amount is: ", note};
      break;
    case 5:
      r = {"Calculation of Interest Rate based on " + fq + " payments ", "Mortgage Amount", fq + " Payment",
           "Remaining Balance", "Amortization Period", "Years ", "The  Interest Rate is: ", note};
      break;
    default:
      r = {fq + " Payments Calculator ", "Mortgage Amount", "Percent Interest", "Remaining Balance",
           "Amortization Period", "Years ", "The  " + fq + " payment is: ", note};
      break;
  }
  F.text[10] = r.heading;
  F.text[20] = r.l20;
  F.text[30] = r.l30;
  F.text[40] = r.l40;
  F.text[50] = r.l50;
  F.text[60] = r.l60;
  F.text[230] = r.l230;
  F.text[240] = r.l240;
  const bool mode2 = ModeOf(S) == 2;
  F.text[80] = mode2 ? "" : unit;
  F.text[70] = mode2 ? "" : andWord;
  F.text[220] = InterestFactorSentence(S);
  F.text[290] = " ";
  S.setup.TermStr = code == 1 ? "0.084" : code == 9 ? "2" : "1";
}

double NPCalculation(KvState& S, Platform& P, CalcForm& F) {
  const int code = Freq(S);
  const double Y = ReadNumber(S, P, F, 160);
  const double R = code <= 6 ? ReadNumber(S, P, F, 170) : 0;
  const double week = 365.0 / 7.0;
  double years = 0, rest = 0, NP = 0;
  switch (code) {
    case 1: {
      const double D = Nearest(Y * 365 + R);
      years = Whole(D / 365);
      rest = Nearest((D / 365 - years) * 365);
      NP = D;
      break;
    }
    case 2:
    case 3: {
      const double W = code == 2 ? Nearest(Y * week + R) : 2 * Nearest((Y * week + R) / 2);
      // (W / week - years) * week taken as (7 W - 365 years) / 7, which is exact:
      // the subtraction in weeks of 365/7 days lost the halves that decide the rounding.
      years = Whole(W * 7 / 365);
      const double weeksLeft = (W * 7 - 365 * years) / 7;
      rest = code == 2 ? Nearest(weeksLeft) : 2 * Nearest(weeksLeft / 2);
      if (rest == 52) years += 1, rest = 0;
      NP = code == 2 ? W : W / 2;
      break;
    }
    case 4: {
      const double M = 0.5 * Nearest((Y * 12 + R) * 2);
      years = Whole(M / 12);
      rest = 0.5 * Nearest((M / 12 - years) * 24);
      NP = M * 2;
      break;
    }
    case 5: {
      const double M = Nearest(Y * 12 + R);
      years = Whole(M / 12);
      rest = Nearest((M / 12 - years) * 12);
      NP = M;
      break;
    }
    case 6: {
      const double M = 2 * Nearest((Y * 12 + R) / 2);
      years = Whole(M / 12);
      rest = 2 * Nearest((M / 12 - years) * 12 / 2);
      NP = M / 2;
      break;
    }
    case 7: years = 0.25 * Nearest(4 * Y), NP = 4 * years; break;
    case 8: years = 0.5 * Nearest(2 * Y), NP = 2 * years; break;
    default: years = Nearest(Y), NP = years; break;
  }
  F.text[160] = Num(S, years);
  if (code <= 6) F.text[170] = Num(S, rest);
  S.calc.NP = NP;
  return NP;
}

void CalculateMissingVariable(KvState& S, Platform& P, CalcForm& F) {
  ScopedBusy busy(P);
  auto& C = S.calc;
  const int mode = ModeOf(S);
  const int code = Freq(S);
  const double K = S.settings.K;
  F.focus = 0;

  // Box 140: the rate, or the payment in mode 5.
  if (mode != 5) {
    C.IntRate = ValPctBx(P, F.Text(140), S.intl.IntDecSep, S.intl.Int1000Sep);
    C.IntRateStr = FmtPctBx(C.IntRate, S.intl.IntDecSep);
    if (!Invalid(C.IntRate)) F.text[140] = TrimBlanks(C.IntRateStr) + " %";
    C.EIF = EquivInt(C.IntRate, code, K);
    InterestFactorLine(S, F);
  } else {
    C.Pmt = Cents(ReadMoney(S, P, F, 140));
    F.text[140] = Money(S, C.Pmt);
  }
  // Box 130: the mortgage amount, or the payment in mode 4.
  if (mode != 4) {
    C.PVal = ReadMoney(S, P, F, 130);
    if (!Invalid(C.PVal)) F.text[130] = Money(S, C.PVal);
  } else {
    C.Pmt = Cents(ReadMoney(S, P, F, 130));
    F.text[130] = Money(S, C.Pmt);
  }
  // Box 150: the remaining balance, or the payment in modes 2 and 3.
  if (mode == 2 || mode == 3) {
    C.Pmt = Cents(ReadMoney(S, P, F, 150));
    F.text[150] = Money(S, C.Pmt);
  } else {
    C.FVal = ReadMoney(S, P, F, 150);
    if (!Invalid(C.FVal)) F.text[150] = Money(S, C.FVal);
  }
  if (mode == 2) {
    C.FVal = ReadMoney(S, P, F, 160);
    if (!Invalid(C.FVal)) F.text[160] = SignedMoney(S, C.FVal);
  } else {
    NPCalculation(S, P, F);
  }

  const std::string& fq = S.settings.FreqStr;
  auto totals = [&](const std::string& lead) {
    const double T = C.NP * C.Pmt;
    const double Ci = C.NP * C.Pmt - C.PVal + C.FVal;
    return lead + Money(S, T) + ".    Cumulative interest is: " + Money(S, Ci);
  };
  auto minimumPaymentMessage = [&] {
    P.MessageBox("A minimum payment of more than " + Money(S, C.MinPmt) +
                     " is required to pay the interest on this mortgage",
                 "Please Note !", kButtonsOk, kIconNone);
    F.focus = 150;
  };

  switch (mode) {
    case 1:
      C.Pmt = Cents(PmtCalc(C.PVal, C.EIF, C.NP, C.FVal));
      F.text[230] = "The " + fq + " payment is: ";
      F.text[290] = Money(S, C.Pmt);
      F.text[240] = totals("The total of all " + fq + " payments is: ");
      break;
    case 2:
      C.MinPmt = C.EIF * C.PVal;
      if (C.Pmt > C.MinPmt) {
        const double NP = NPerCalc(C.PVal, C.EIF, C.Pmt, C.FVal);
        // NPerCalc gives 0 when no number of periods reaches the balance.
        if (std::isfinite(NP) && (NP > 0 || C.PVal == C.FVal)) {
          C.NP = NP;
          F.text[290] = DurFmt2Str(code, NP);
        } else {
          // No number of payments brings the balance to the entered amount.
          F.text[290] = "";
          P.MessageBox("With this payment the balance never reaches the remaining balance entered. "
                       "Please check the remaining balance and the payment.",
                       "Please Note !", kButtonsOk, kIconNone);
          F.focus = 160;
        }
      } else if (C.Pmt == 0) {
        F.text[290] = "";
        P.MessageBox("Please enter a payment of more then " + Money(S, 0), "Please Note !", kButtonsOk, kIconNone);
        F.focus = 150;
      } else if (C.MinPmt != 0) {
        F.text[290] = "";
        minimumPaymentMessage();
      }
      F.text[240] = " ";
      break;
    case 3: {
      C.FVal = FValCalc(C.PVal, C.EIF, C.Pmt, C.NP);
      F.text[290] = SignedMoney(S, C.FVal);
      C.MinPmt = C.EIF * C.PVal;
      if (C.Pmt < C.MinPmt) minimumPaymentMessage();
      if (C.FVal < -C.Pmt) {
        C.FVal = 0;
        P.MessageBox("A " + fq + " payment of " + Money(S, PmtCalc(C.PVal, C.EIF, C.NP, 0)) +
                         " is sufficient to reduce the remaining balance to about 0 during the amortization period "
                         "you have selected.",
                     "Please note !", kButtonsOk, kIconNone);
        F.focus = 150;
      }
      F.text[240] = totals("Total of all payments is : ");
      F.item201Enabled = C.FVal > 0;
      break;
    }
    case 4:
      C.PVal = PValCalc(C.FVal, C.EIF, C.Pmt, C.NP);
      F.text[290] = Money(S, C.PVal);
      F.text[240] = " ";
      break;
    case 5: {
      C.EIF = EIFCalc(S, P, C.FVal, C.PVal, C.Pmt, C.NP);
      C.IntRate = 0.001 * Nearest(1000 * IntRateCalc(C.EIF, code, K));
      if (IntRateMoreThen1000Pct(S) == 1) C.IntRateStr = "> 1000";
      else if (C.Pmt * C.NP < C.PVal) C.IntRateStr = "";
      else C.IntRateStr = FormatPicture(S, C.IntRate, "#Intl(###.###)");
      F.text[290] = TrimBlanks(C.IntRateStr) + " %";
      C.EIF = EquivInt(C.IntRate, code, K);
      InterestFactorLine(S, F);
      F.text[240] = " ";
      break;
    }
    default: break;
  }
  // A calculation without a usable rate leaves nothing to build a schedule or chart from.
  F.buttonsEnabled = C.IntRateStr != "" && C.IntRateStr != "> 1000";
}

void BoxEdited(CalcForm& F, int id) {
  if (id >= 130 && id <= 160) F.text[290] = " ";
}

void CalcModeProc(KvState& S, Platform& P, CalcForm& F, int id) {
  if (id == 510) {
    static const char* const kWords[5] = {"Payment", "Amortization Period", "Remaining Balance at end of mortgage",
                                          "Mortgage Amount at start of mortgage", "Interest Rate"};
    const int m = ModeOf(S);
    const std::string w = m >= 1 && m <= 5 ? kWords[m - 1] : "";
    if (P.MessageBox("The mortgage calculator is presently set up to calculate " + w + ". \r\n" +
                         "Do you want this to be the default mode on start up? ",
                     "Mortgage Calculator Default Mode", kButtonsYesNo, kIconInformation) == kAnswerYes)
      S.settings.CalcModeOnExit = S.settings.Mode;
  } else if (id >= 501 && id <= 505) {
    const int from = ModeOf(S), to = id - 500;
    auto& t = F.text;
    const std::string result = t[290];
    const std::string zero = Money(S, 0);
    if (from != to) {
      switch (from * 10 + to) {
        case 21: PeriodBackIntoBoxes(S, F); t[150] = zero; break;
        case 31: t[150] = zero; break;
        case 41: t[130] = result; break;
        case 51: t[140] = result; break;
        case 12: t[150] = result; t[160] = zero; ToModeTwoBoxes(F); break;
        case 32: t[160] = zero; ToModeTwoBoxes(F); break;
        case 42: t[160] = t[150]; t[150] = t[130]; t[130] = result; ToModeTwoBoxes(F); break;
        case 52: t[160] = t[150]; t[150] = t[140]; t[140] = result; ToModeTwoBoxes(F); break;
        case 13: t[150] = result; break;
        case 23: PeriodBackIntoBoxes(S, F); break;
        case 43: t[150] = t[130]; t[130] = result; break;
        case 53: t[150] = t[140]; t[140] = result; break;
        case 14: t[130] = result; break;
        case 24: t[130] = t[150]; t[150] = zero; PeriodBackIntoBoxes(S, F); break;
        case 34: t[130] = t[150]; t[150] = zero; break;
        case 54: t[130] = t[140]; t[140] = result; break;
        case 15: t[140] = result; break;
        case 25: t[140] = t[150]; t[150] = t[160]; PeriodBackIntoBoxes(S, F); break;
        case 35: t[140] = t[150]; t[150] = zero; break;
        case 45: t[140] = t[130]; t[130] = result; break;
        default: break;
      }
    }
    S.settings.Mode = to;
    if (id == 501 || id == 502) F.item201Enabled = false;
  } else {
    return;
  }
  FillLabels(S, F);
  GrayButtons(F);
}

void FreqOfPmtProc(KvState& S, Platform& P, CalcForm& F, int id) {
  if (id == 410) {
    static const char* const kWords[9] = {"daily",     "weekly",    "bi-weekly",   "semi-monthly", "monthly",
                                          "bi-monthly", "quarterly", "semi-annual", "annual"};
    const int c = Freq(S);
    const std::string w = c >= 1 && c <= 9 ? kWords[c - 1] : "";
    if (P.MessageBox("The mortgage calculator is presently set up to deal with " + w + " payments. \r\n" +
                         "Do you want this to be the default Frequency Of Payment on start up? ",
                     "Default Frequency of Payment", kButtonsYesNo, kIconInformation) == kAnswerYes) {
      S.settings.FreqOfPmtOnExit = S.settings.FreqOfPmt;
      S.settings.FreqStrOnExit = S.settings.FreqStr;
    }
  } else if (id >= 401 && id <= 409) {
    const int from = Freq(S), to = id - 400;
    if (ModeOf(S) != 2) {
      if (to <= 6 && from >= 7) F.box170Visible = true;
      if (to >= 7 && from <= 6) F.box170Visible = false;
    }
    S.settings.FreqOfPmt = to;
    S.settings.FreqStr = FindFrequency(to)->name;
    S.settings.ChangeInFreqOfPmt = 1;
  } else {
    return;
  }
  if (S.settings.K == 0) S.calc.TOMStr = S.settings.FreqStr + " compounding";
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
  F.picture270 = chosen->picture;
  if (id == 601) S.settings.KForSavingOnExit = 2;
  if (id == 602) S.settings.KForSavingOnExit = 0;
  F.text[220] = InterestFactorSentence(S);
  F.text[290] = " ";
  F.text[240] = " ";
  GrayButtons(F);
}

void MtgeAmtEqualsRemBal(CalcForm& F) {
  F.text[130] = F.Text(290);
  F.text[240] = "";
  F.text[290] = "";
  F.item201Enabled = false;
}

void ClearAll(KvState& S, CalcForm& F) {
  const int mode = ModeOf(S);
  F.text[130] = F.text[140] = F.text[160] = " ";
  F.text[150] = (mode == 1 || mode == 4 || mode == 5) ? Money(S, 0) : " ";
  if (mode != 2 && Freq(S) <= 6) F.text[170] = "0";
  F.text[220] = InterestFactorSentence(S);
  F.focus = 130;
  GrayButtons(F);
  F.text[240] = "";
  F.text[290] = "";
  F.item201Enabled = false;
}

std::string CopyMtgeCalcText(const KvState& S, const CalcForm& F) {
  const std::string TAB = "\t", NL = "\r\n";
  const int mode = ModeOf(S);
  const std::string& fq = S.settings.FreqStr;
  auto box = [&](int id) { return TrimBlanks(F.Text(id)); };
  auto label = [&](int id) { return F.Text(id); };
  std::string t = label(15) + NL + NL;
  t += (mode == 4 ? fq + " Payment:   " : std::string("Mortgage Amount:    ")) + TAB + box(130) + NL;
  t += (mode == 5 ? fq + " Payment:   " : std::string("Annual Interest:    ")) + TAB + box(140) + NL;
  t += label(40) + ":   " + TAB + box(150) + NL;
  t += label(50) + ":" + TAB;
  if (mode == 2) t += box(160);
  else if (Freq(S) < 7) t += box(160) + " " + label(60) + " " + label(70) + " " + box(170) + " " + label(80);
  else t += box(160) + " " + label(60);
  t += NL + NL;
  static const char* const kResult[5] = {"", "Amortization Period:", "Balance Remaining:  ", "Mortgage Amount:    ",
                                         "Interest Rate:      "};
  const std::string resultLabel = mode == 1 ? fq + " Payment:   " : (mode >= 2 && mode <= 5 ? kResult[mode - 1] : "");
  t += resultLabel + TAB + box(290) + NL + NL;
  return t;
}

void DeriveFirstPaymentDate(KvState& S) {
  if (S.settings.ChangeInFreqOfPmt != 1) return;
  double ldm = 0;
  const long first = NextDateCalc(S, Freq(S), static_cast<long>(S.setup.StartDateVal), ldm);
  S.setup.FirstPmtDateVal = static_cast<double>(first);
  S.setup.FirstPmtDate = FormatDatePicture(first, S.intl.IntDateFmt);
}

}  // namespace kv

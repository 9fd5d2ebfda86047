#pragma once
// The mortgage calculator's behaviour, apart from its window: the texts of
// its controls, what a calculation, a change of mode, frequency or
// compounding, Clear All and the Edit items do to them, and the calculation
// copied as text. The window shows a CalcForm and sends its events here.

#include <map>
#include <string>
#include <vector>

#include "calc/LoanFormulas.h"
#include "core/Outcome.h"
#include "core/State.h"
#include "core/ids/CalcControls.h"
#include "platform/Platform.h"

namespace kv {

// The calculator's controls as texts, and the states the window shows.
struct CalcForm {
  std::map<int, std::string> text;
  bool periodsBoxVisible = true;
  bool yearsBoxWide = false;              // mode 2: the years box holds the remaining balance and is wider
  bool buttonsEnabled = false;            // kCalcChartButton and kCalcScheduleButton
  bool amountFromBalanceEnabled = false;  // Edit "&Mtge Amt. = Rem Bal."
  int focus = kCalcNoControl;             // control that should take the focus
  std::string emblemPicture;              // compounding emblem

  const std::string& Text(int id) const;
};

// "The equivalent Monthly interest factor based on ... is: "
std::string InterestFactorSentence(const KvState& S);

// The window's starting texts and states (TOM$ from K, labels by mode and frequency).
void InitCalcForm(KvState& S, CalcForm& F);
void FillLabels(KvState& S, CalcForm& F);

// The figures a calculation starts from. Which of them are read and which
// computed depends on the mode; the others carry through unchanged.
struct CalcInputs {
  CalcMode mode = CalcMode::Payment;
  PayFreq freq = PayFreq::Monthly;
  double K = compounding::kAtPayment;
  double IntRate = 0;  // annual percent
  double PVal = 0;     // mortgage amount
  double Pmt = 0;      // payment
  double FVal = 0;     // remaining balance
  double NP = 0;       // number of payments
  double EIF = 0;      // periodic factor
  double MinPmt = 0;   // the payment that only pays the interest
};

// What a calculation tells the user, in the order it does.
enum class CalcMessage {
  MinimumPayment,       // the payment does not cover the interest (MinPmt)
  PaymentNeeded,        // no payment was entered
  BalanceNeverReached,  // no number of payments reaches the balance entered
  PaymentSuffices,      // a smaller payment (sufficientPmt) already repays the loan
  ResultTooLarge,       // the result is beyond the largest amount and is not shown
  RatePaymentsTooLow,   // the rate search: the payments cannot repay (rateSearch.MinPmt)
  RateNotFound,         // the rate search: no rate gives this payment
};

struct CalcOutcome {
  CalcInputs values;          // the figures after the calculation
  double result = 0;          // the computed quantity as shown (the balance before a too-large payment
                              // zeroes it, or 0 when that balance is beyond the largest amount)
  bool hasResult = true;      // false: the result line is cleared or left as it was
  bool clearsResult = false;  // with !hasResult: the result line is emptied
  bool tooLarge = false;      // the result is beyond the largest amount: nothing is shown
  RateOutcome rateSearch;     // CalcMode::Rate: what the rate search found
  std::vector<CalcMessage> messages;
  double sufficientPmt = 0;    // with PaymentSuffices
  int focus = kCalcNoControl;  // box the user is sent back to
};

// The quantity of the mode from the other figures, and what to tell the user.
CalcOutcome SolveMissingVariable(const CalcInputs& in);

// What a command of the calculator tells the user, in the order the user sees
// it, and the box to go back to (the form's focus says the same). A
// calculation is BadInput when an entry was invalid or no result could be
// found; the messages of a calculation that shows a result are notices.
using CalcReport = Outcome<CalcControl>;

// Button 1: reads the boxes, solves, and writes the results into the form.
CalcReport CalculateMissingVariable(KvState& S, CalcForm& F);
// Years and remaining periods of kCalcYearsBox/kCalcPeriodsBox to a number of
// periods (boxes rewritten); an invalid entry adds its message to `report`.
double NPCalculation(KvState& S, CalcForm& F, CalcReport& report);

// A box's text was changed by the user: the result is cleared.
void BoxEdited(CalcForm& F, int id);

// Menu items: Calc. Mode (501-505, 510), Freq. Of Pmt (401-410), Country (601-607).
// Items 510 and 410 ask whether the choice becomes the start-up default.
void CalcModeProc(KvState& S, CalcForm& F, int id, const AskUser& ask);
void FreqOfPmtProc(KvState& S, CalcForm& F, int id, const AskUser& ask);
void TypeOfMtgeProc(KvState& S, CalcForm& F, int id);

// Edit items 201 (mortgage amount = remaining balance) and 202 (Clear All).
void MtgeAmtEqualsRemBal(CalcForm& F);
void ClearAll(KvState& S, CalcForm& F);

// The calculation as text for the clipboard (Edit "&Copy Text").
std::string CopyMtgeCalcText(const KvState& S, const CalcForm& F);

// The first payment date after a change of frequency, before the setup dialog.
void DeriveFirstPaymentDate(KvState& S);

}  // namespace kv

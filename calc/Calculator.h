#pragma once
// The mortgage calculator's behaviour, apart from its window: the texts of
// its controls, what a calculation, a change of mode, frequency or
// compounding, Clear All and the Edit items do to them, and the calculation
// copied as text. The window shows a CalcForm and sends its events here.

#include <map>
#include <string>

#include "core/State.h"
#include "platform/Platform.h"

namespace kv {

// The calculator's controls by id: labels 10-80, 220, 230, 240, 290 and
// boxes 130-170 as texts, and the states the window shows.
struct CalcForm {
  std::map<int, std::string> text;
  bool box170Visible = true;
  bool box160Wide = false;      // mode 2: the remaining balance box is wider
  bool buttonsEnabled = false;  // 255 "Pmt.&Distr.Ch." and 260 "&Amort.Sched."
  bool item201Enabled = false;  // Edit "&Mtge Amt. = Rem Bal."
  int focus = 0;                // control that should take the focus, 0 none
  std::string picture270;       // compounding emblem

  const std::string& Text(int id) const;
};

// "The equivalent Monthly interest factor based on ... is: "
std::string InterestFactorSentence(const KvState& S);

// The window's starting texts and states (TOM$ from K, labels by mode and frequency).
void InitCalcForm(KvState& S, CalcForm& F);
void FillLabels(KvState& S, CalcForm& F);

// Button 1: reads the boxes and computes the quantity of the current mode.
void CalculateMissingVariable(KvState& S, Platform& P, CalcForm& F);
// Years and remaining periods of boxes 160/170 to a number of periods (boxes rewritten).
double NPCalculation(KvState& S, Platform& P, CalcForm& F);

// A box's text was changed by the user: the result is cleared.
void BoxEdited(CalcForm& F, int id);

// Menu items: Calc. Mode (501-505, 510), Freq. Of Pmt (401-410), Country (601-607).
void CalcModeProc(KvState& S, Platform& P, CalcForm& F, int id);
void FreqOfPmtProc(KvState& S, Platform& P, CalcForm& F, int id);
void TypeOfMtgeProc(KvState& S, CalcForm& F, int id);

// Edit items 201 (mortgage amount = remaining balance) and 202 (Clear All).
void MtgeAmtEqualsRemBal(CalcForm& F);
void ClearAll(KvState& S, CalcForm& F);

// The calculation as text for the clipboard (Edit "&Copy Text").
std::string CopyMtgeCalcText(const KvState& S, const CalcForm& F);

// The first payment date after a change of frequency, before the setup dialog.
void DeriveFirstPaymentDate(KvState& S);

}  // namespace kv

#pragma once
// The fees of the calculator's loan: entered in the "Loan Fees" dialog,
// checked against the mortgage amount the calculator holds, and shown with
// the loan's APR and APRC after a calculation.

#include <string>

#include "calc/Calculator.h"
#include "core/Outcome.h"
#include "core/State.h"

namespace kv {

// The mortgage amount the fees are paid on: the amount box as typed, or in
// the mode that computes the amount, the one last computed. 0 when the box
// holds no amount.
double FeesBaseAmount(const KvState& S, const CalcForm& F);

// The dialog's entry: accepted, the fees become the loan's; refused, the
// message says why and the fees stay as they were.
Outcome<> EnterCalculatorFees(KvState& S, const CalcForm& F, const std::string& text);

// The fees as the dialog's box shows them ("" for none).
std::string FeesBoxText(const KvState& S);

}  // namespace kv

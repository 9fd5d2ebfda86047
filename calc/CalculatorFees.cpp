/*
 * Reads and shows the calculator loan's fees. An entry is checked against the mortgage amount (the
 * last computed one in Amount mode, otherwise the amount box) and is stored only when accepted.
 */
#include "calc/CalculatorFees.h"

#include "calc/Disclosure.h"
#include "calc/EntryBoxes.h"

namespace kv {

double FeesBaseAmount(const KvState& S, const CalcForm& F) {
  if (S.settings.Mode == CalcMode::Amount) return S.calc.PVal;
  const EntryValue amount = MoneyEntry(F.Text(kCalcAmountBox), S.intl.IntDecSep, S.intl.Int1000Sep, S.intl.IntCurSym);
  return amount.valid() ? amount.value : 0;
}

Outcome<> EnterCalculatorFees(KvState& S, const CalcForm& F, const std::string& text) {
  double fees = S.calc.Fees;
  // A copy of the fees is passed, so a refused entry leaves S.calc.Fees untouched whatever
  // ReadFeesEntry writes.
  Outcome<> out = ReadFeesEntry(S, text, FeesBaseAmount(S, F), fees);
  if (out.accepted()) S.calc.Fees = fees;
  return out;
}

std::string FeesBoxText(const KvState& S) {
  return S.calc.Fees == 0 ? std::string() : DisclosureMoneyText(S, S.calc.Fees);
}

}  // namespace kv

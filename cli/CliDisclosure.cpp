#include "cli/CliDisclosure.h"

#include <cmath>
#include <limits>
#include <utility>

#include "calc/Disclosure.h"
#include "calc/EntryBoxes.h"
#include "core/Pictures.h"

namespace kv::cli {

bool ReadFees(Platform& P, const KvState& S, const std::string& text, double amount, double& fees, std::string& error) {
  std::string t = TrimBlanks(text);
  const bool negative = !t.empty() && t[0] == '-';
  if (negative) t.erase(0, 1);
  const EntryValue read = MoneyEntry(t, S.intl.IntDecSep, S.intl.Int1000Sep, S.intl.IntCurSym);
  if (!read.valid()) P.MessageBox(read.invalid.text, read.invalid.caption, read.invalid.buttons, read.invalid.icon);
  fees = !read.valid() ? std::numeric_limits<double>::quiet_NaN() : negative ? -read.value : read.value;
  error = FeesRefusal(amount, fees);
  return error.empty();
}

std::string PercentText(const KvState& S, double percent) { return DisclosurePercentText(S, percent); }

std::string MoneyText(const KvState& S, double amount) { return DisclosureMoneyText(S, amount); }

nlohmann::json DisclosureJson(const CostOutcome& c, double fees) {
  nlohmann::json j = {{"APR", nullptr},
                      {"APRC", nullptr},
                      {"AmountFinanced", c.AmountFinanced},
                      {"FinanceCharge", c.FinanceCharge},
                      {"TotalOfPayments", c.TotalOfPayments},
                      {"Fees", fees}};
  if (c.APR && c.APRC) {
    j["APR"] = *c.APR;
    j["APRC"] = *c.APRC;
  } else {
    j["Message"] = c.message;
  }
  return j;
}

}  // namespace kv::cli

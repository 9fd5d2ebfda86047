#include "cli/CliDisclosure.h"

#include <cmath>
#include <limits>
#include <utility>

#include "calc/EntryBoxes.h"
#include "core/Pictures.h"

namespace kv::cli {

bool ReadFees(Platform& P, const KvState& S, const std::string& text, double amount, double& fees, std::string& error) {
  std::string t = TrimBlanks(text);
  const bool negative = !t.empty() && t[0] == '-';
  if (negative) t.erase(0, 1);
  const double v = ValMnyBx(P, t, S.intl.IntDecSep, S.intl.Int1000Sep, S.intl.IntCurSym);
  fees = v == kInvalidEntry ? std::numeric_limits<double>::quiet_NaN() : negative ? -v : v;
  error = FeesRefusal(amount, fees);
  return error.empty();
}

std::string PercentText(const KvState& S, double percent) {
  return TrimBlanks(FormatPicture(S, percent, "#Intl(##########.###)")) + " %";
}

std::string MoneyText(const KvState& S, double amount) { return TrimBlanks(FormatPicture(S, amount, "$Intl(20)")); }

std::vector<std::string> DisclosureLines(const KvState& S, const CostOutcome& c) {
  std::vector<std::pair<std::string, std::string>> figures;
  if (c.APR && c.APRC) {
    figures.push_back({"Annual Percentage Rate (APR):", PercentText(S, *c.APR)});
    figures.push_back({"Annual Percentage Rate of Charge (APRC):", PercentText(S, *c.APRC)});
  }
  figures.push_back({"Amount Financed:", MoneyText(S, c.AmountFinanced)});
  figures.push_back({"Finance Charge:", MoneyText(S, c.FinanceCharge)});
  figures.push_back({"Total of Payments:", MoneyText(S, c.TotalOfPayments)});
  std::size_t width = 0;
  for (const auto& f : figures) width = std::max(width, f.first.size());
  std::vector<std::string> lines;
  if (!c.APR || !c.APRC) lines.push_back(c.message);
  for (const auto& [label, value] : figures)
    lines.push_back(label + std::string(width + 2 - label.size(), ' ') + value);
  return lines;
}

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

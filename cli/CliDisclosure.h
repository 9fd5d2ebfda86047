#pragma once
// The cost of credit as kvplus-cli reads and prints it: the --fees entry,
// the disclosure lines of the text output and the Disclosure object of the
// JSON output.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "calc/CostOfCredit.h"
#include "calc/Disclosure.h"
#include "core/State.h"
#include "platform/Platform.h"

namespace kv::cli {

// Reads the fees typed in the regional notation ("-" in front for a
// negative amount, which is refused) and checks them against the loan's
// amount. False with the program's message when they cannot be the loan's.
bool ReadFees(Platform& P, const KvState& S, const std::string& text, double amount, double& fees, std::string& error);

// A rate in percent with three decimals and " %", an amount in the money
// picture, both in the regional notation without blanks around them.
std::string PercentText(const KvState& S, double percent);
std::string MoneyText(const KvState& S, double amount);

// APR, APRC, AmountFinanced, FinanceCharge, TotalOfPayments and Fees at full
// precision; without a rate APR and APRC are null and Message says why.
nlohmann::json DisclosureJson(const CostOutcome& c, double fees);

}  // namespace kv::cli

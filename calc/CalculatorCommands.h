#pragma once
// What the calculator window asks of the parts above it, which it cannot
// include: the Chart and Facts window, the calculation's printout and the
// print dialogs of its Options menu (reports/). The program fills the table
// when it installs the windows; a command left empty does nothing.

#include <functional>

namespace kv {

struct CalculatorCommands {
  std::function<void()> chartAndFacts;     // the "Pmt.Distr.Ch." button
  std::function<void()> printCalculation;  // File, Print as Text
  std::function<void()> mortgageeInfo;     // Options, Mortgagee Info
  std::function<void()> headerSetup;       // Options, Header Setup
  // File, Compare Offers; `calculated`: the boxes hold a calculated loan.
  std::function<void(bool calculated)> compareOffers;
};

}  // namespace kv

#pragma once
// The names the main module's start-up runs through: its procedures in order,
// the modules it runs in two batches, and the resize handlers in the order
// ResizeAll calls them. The module writer and the shell both follow them.

#include <string>
#include <vector>

namespace kv {

// The start-up sequence: the procedure names the main module calls, in order.
const std::vector<std::string>& StartupSteps();
const std::vector<std::string>& RunFiles1Modules();
const std::vector<std::string>& RunFiles2Modules();
const std::vector<std::string>& ResizeOrder();

}  // namespace kv

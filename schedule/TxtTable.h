#pragma once
// The schedule as a text table: a heading line, an opening line with the
// start date and starting balance, and one line per row. The text export and
// the clipboard copy use it.

#include <string>
#include <vector>

#include "core/Outcome.h"
#include "core/State.h"

namespace kv {

// LastN + 2 lines. The days column appears only under Exact Day Method #1.
// An unreadable starting balance is said in `said`, when given.
std::vector<std::string> TxtTable(const KvState& S, Outcome<>* said = nullptr);

}  // namespace kv

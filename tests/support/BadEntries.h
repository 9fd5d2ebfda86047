#pragma once
// One table of hostile entries that every entry box of every window and
// dialog is fed in the window tests, and what each kind of box must make of
// them.

#include <string>
#include <vector>

#include "core/State.h"

namespace kv::test {

// What a box reads.
enum class EntryKind {
  Money,  // an amount: digits and one decimal separator, no sign
  Rate,   // a percentage: as Money, "%" allowed at the end
  Count,  // a number of rows or years
  Date,   // a date in the regional order
  Text,   // free text (names, footnotes, passwords): every entry is taken
};

struct BadEntry {
  std::string name;      // for failure messages
  std::string text;      // what is typed
  std::string locale;    // the regional settings it is typed under
  bool refusedAsNumber;  // Money, Rate and Count boxes must report it
  bool refusedAsDate;    // Date boxes must report it
  bool RefusedBy(EntryKind k) const {
    if (k == EntryKind::Text) return false;
    return k == EntryKind::Date ? refusedAsDate : refusedAsNumber;
  }
};

// The table. Entries that the readers take on purpose are marked accepted:
// another locale's separators are read as this locale's (1.000,50 is 1.0005
// under en_US), an empty number box means 0, and the year 9999 is a date.
const std::vector<BadEntry>& BadEntries();

// True when a message shows an infinite or undefined number ("inf", "nan",
// "Infinity") anywhere outside the entry it quotes.
bool QuotesNonFinite(const std::string& message, const std::string& typed);

// Every number of the schedule's rows and of the calculator is finite.
bool AllFinite(const KvState& S);

// The names of the groups of shared values that differ between two states,
// "" when none. Work values that carry a pending edit between the dialog and
// the recalculation (FillMode, the pending amounts and rows) are
// scratch and not compared; the calculator's own values are compared only
// when `withCalculator`.
std::string StateDifference(const KvState& before, const KvState& after, bool withCalculator);

}  // namespace kv::test

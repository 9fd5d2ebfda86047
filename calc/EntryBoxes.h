#pragma once
// Reading what the user typed into amount, percentage and number boxes, in
// the regional notation, and formatting numbers back for those boxes.

#include <string>

#include "core/Outcome.h"
#include "platform/Platform.h"

namespace kv {

// What MoneyEntry, PctEntry and NumEntry give for an invalid entry; callers
// compare the value with it.
constexpr double kInvalidEntry = 0.000001;
// What CountEntry gives for an invalid entry.
constexpr double kInvalidCount = 1;

// What a box holds, read by logic that shows nothing itself: the value, or
// kInvalidEntry and the "is not a valid entry" message to show.
struct EntryValue {
  double value = 0;
  Message invalid;  // empty when the text was read

  bool valid() const { return invalid.empty(); }
};
// An amount; never negative (a minus sign is an invalid entry). Empty gives 0.
EntryValue MoneyEntry(const std::string& text, const std::string& IntDecSep, const std::string& Int1000Sep,
                      const std::string& IntCurSym);
// A percentage number (7.5 for "7,5 %"); a "%" may only end the text.
EntryValue PctEntry(const std::string& text, const std::string& IntDecSep, const std::string& Int1000Sep);
EntryValue NumEntry(const std::string& text, const std::string& IntDecSep, const std::string& Int1000Sep);
// A count from digits only; an invalid one gives kInvalidCount.
EntryValue CountEntry(const std::string& text);

// At most two decimals, trailing zeros and a bare separator removed, blanks in front kept.
std::string FmtNumBx(double number, const std::string& IntDecSep);
// At most twelve decimals, likewise; the caller appends " %".
std::string FmtPctBx(double number, const std::string& IntDecSep);

}  // namespace kv

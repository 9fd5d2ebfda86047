#pragma once
// The rules of the print-options, header set-up and customer dialogs: what
// they show on opening and what they store.

#include <array>
#include <string>

#include "core/Outcome.h"
#include "core/State.h"

namespace kv {

// ------------------------------------------------------------ print options
struct PrintChoices {
  int width = 2;  // 1 to 4 (radios 30 to 33)
  bool allRows = true;
  bool grid = true, cumInterest = true;
  bool footnotes = true, footnotesEnabled = true;
  bool portrait = true;
  int copies = 1;
};
PrintChoices OpenPrintChoices(const KvState& S);
// The footnote box follows the rows choice.
void RowsChosen(const KvState& S, PrintChoices& c, bool allRows);
// Box 64: digits only, blanks ignored. Anything else (or more than nine
// digits) gives 1 and the message "... is not a valid entry" (BadInput).
struct CopiesEntry {
  int copies = 1;
  Outcome<> outcome;
};
CopiesEntry CopiesFromText(const std::string& text);
// "&Print": PrintOptions 1 to 3 and, for the schedule, PrintAllRows.
void StorePrintChoices(KvState& S, const PrintChoices& c, bool schedule);

// ------------------------------------------------------------ header set-up
enum class HeaderArrangement { Banner, Lines, LogoLines, None };
struct HeaderChoices {
  bool banner = false, lines = false, none = true, logo = false;  // radios 10, 20, 30; box 25
  bool border = false, rule = false;                              // boxes 40, 50
  bool extraLine = false;                                         // box 70
  std::string extra, first, second;                               // edits 130, 230, 240
};
HeaderChoices OpenHeaderChoices(const KvState& S);
HeaderArrangement ArrangementOf(const HeaderChoices& c);
// "&Setup completed": Hdr 1 to 6.
void StoreHeaderChoices(KvState& S, const HeaderChoices& c);

// ------------------------------------------------------------ customer
// "&OK" with the texts of edits 110, 120, 210 to 250, 310 to 350 in order:
// Customer 1 to 12 trimmed, and the caption line CustText.
void StoreCustomer(KvState& S, const std::array<std::string, 12>& texts);

}  // namespace kv

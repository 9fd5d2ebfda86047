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
  int width = 2;  // 1 to 4, narrow to wide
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
  bool banner = false, lines = false, none = true, logo = false;  // the kind of header, with a logo
  bool border = false, rule = false;                              // a line under the header
  bool extraLine = false;                                         // a line of text on the banner
  std::string extra, first, second;                               // that line; the two lines of text
};
HeaderChoices OpenHeaderChoices(const KvState& S);
HeaderArrangement ArrangementOf(const HeaderChoices& c);
// "&Setup completed": Hdr 1 to 6.
void StoreHeaderChoices(KvState& S, const HeaderChoices& c);

// ------------------------------------------------------------ customer
// "&OK" with the texts of the name, mortgage number, mortgagee's address and
// property address boxes in order: Customer 1 to 12 trimmed, and the caption
// line CustText.
void StoreCustomer(KvState& S, const std::array<std::string, 12>& texts);

}  // namespace kv

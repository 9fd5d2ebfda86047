/*
 * Translates between the print-options and header set-up dialogs and the numbered slots of the
 * shared display state. The Open functions read PrintOptions and Hdr into choice structs, and a
 * missing slot reads as 0 or as an empty string. The Store functions write the choices back,
 * growing the vectors first so the slots they write exist. RowsChosen ties the footnote box to the
 * rows choice and runs again whenever that choice changes. CopiesFromText checks the copies box,
 * and StoreCustomer keeps the customer texts and builds the caption line that the reports show.
 */
#include "reports/PrintSettings.h"

#include "core/Pictures.h"

namespace kv {

namespace {

// An index past the end reads as 0, so an options vector that was never filled gives the defaults
// below.
double Opt(const KvState& S, std::size_t i) {
  return S.display.PrintOptions.size() > i ? S.display.PrintOptions[i] : 0;
}
std::string HdrAt(const KvState& S, std::size_t i) { return S.display.Hdr.size() > i ? S.display.Hdr[i] : ""; }

}  // namespace

PrintChoices OpenPrintChoices(const KvState& S) {
  PrintChoices c;
  const int w = static_cast<int>(Opt(S, 3));
  // Example: a missing option 3 reads as 0, which is outside 1..4, so the width is 2.
  c.width = w >= 1 && w <= 4 ? w : 2;
  c.grid = Opt(S, 1) == 1;
  c.cumInterest = Opt(S, 2) == 1;
  RowsChosen(S, c, true);
  return c;
}

void RowsChosen(const KvState& S, PrintChoices& c, bool allRows) {
  c.allRows = allRows;
  c.footnotesEnabled = allRows;
  // Footnotes are on only when every row prints and option 4 is 1; with a stretch of rows the box
  // is both disabled and cleared.
  c.footnotes = allRows && Opt(S, 4) == 1;
}

CopiesEntry CopiesFromText(const std::string& text) {
  std::string digits;
  bool ok = true;
  for (char ch : text) {
    if (ch == ' ') continue;
    // Once a bad character is seen, ok stays false and no later digit is kept.
    if (ch < '0' || ch > '9') ok = false;
    // Leading zeros add nothing to the number.
    if (ok && !(ch == '0' && digits.empty())) digits += ch;
  }
  // Beyond nine digits is no number of copies anyone means: reported like a
  // wrong character rather than quietly printing one copy.
  if (digits.size() > 9) ok = false;
  CopiesEntry entry;
  // On refusal copies stays 1; a blank or all-zero entry leaves digits empty and also gives one
  // copy.
  if (!ok)
    entry.outcome.Refuse(OutcomeKind::BadInput, {text + "\r\nis not a valid entry", "Error"});
  else if (!digits.empty())
    entry.copies = std::max(1, std::stoi(digits));
  return entry;
}

void StorePrintChoices(KvState& S, const PrintChoices& c, bool schedule) {
  auto& o = S.display.PrintOptions;
  // Indexes 1 to 4 are in use, hence five slots; option 4, the footnotes, is read by RowsChosen
  // but not written here.
  if (o.size() < 5) o.resize(5, 0);
  o[1] = c.grid ? 1 : 0;
  o[2] = c.cumInterest ? 1 : 0;
  o[3] = c.width;
  // Only the schedule's printout keeps the rows choice.
  if (schedule) S.reports.PrintAllRows = c.allRows;
}

HeaderChoices OpenHeaderChoices(const KvState& S) {
  HeaderChoices c;
  const std::string kind = HdrAt(S, 1), frame = HdrAt(S, 2);
  // "L" means lines, "LL" lines with the logo, "B" a banner; any other text leaves none set.
  if (kind == "L" || kind == "LL") {
    c = HeaderChoices{};
    c.none = false;
    c.lines = true;
    c.logo = kind == "LL";
  } else if (kind == "B") {
    c.none = false;
    c.banner = true;
    c.extraLine = HdrAt(S, 3) == "Y";
  }
  // Frame letters: "A" is border and rule, "B" border only, "L" rule only; anything else is
  // neither.
  c.border = frame == "A" || frame == "B";
  c.rule = frame == "A" || frame == "L";
  c.extra = HdrAt(S, 4);
  c.first = HdrAt(S, 5);
  c.second = HdrAt(S, 6);
  return c;
}

HeaderArrangement ArrangementOf(const HeaderChoices& c) {
  if (c.banner) return HeaderArrangement::Banner;
  if (c.lines) return c.logo ? HeaderArrangement::LogoLines : HeaderArrangement::Lines;
  return HeaderArrangement::None;
}

void StoreHeaderChoices(KvState& S, const HeaderChoices& c) {
  auto& h = S.display.Hdr;
  if (h.size() < 7) h.resize(7);
  // Built as strings and moved in (assigning the literals trips GCC 12's -Wrestrict).
  h[1] = std::string(c.banner ? "B" : c.lines && c.logo ? "LL" : c.lines ? "L" : "X");
  h[2] = std::string(c.border && c.rule ? "A" : c.border ? "B" : c.rule ? "L" : "X");
  h[3] = std::string(c.extraLine ? "Y" : "N");
  h[4] = c.extra;
  h[5] = c.first;
  h[6] = c.second;
}

void StoreCustomer(KvState& S, const std::array<std::string, 12>& texts) {
  auto& cust = S.display.Customer;
  // Slots 1 to 12 hold the twelve texts in order; slot 0 is not written.
  if (cust.size() < 13) cust.resize(13);
  for (std::size_t i = 0; i < 12; ++i) cust[i + 1] = TrimBlanks(texts[i]);
  const std::string& name = cust[1];
  const std::string& number = cust[2];
  const std::string mortgageNum = number.empty() ? "" : "Mortgage No.:  " + number;
  // Example: an empty name with number "123" gives "Mortgage No.:  123"; with both filled, the
  // name line, twenty blanks, then the number line.
  if (name.empty())
    S.display.CustText = mortgageNum;
  else if (number.empty())
    S.display.CustText = "Name:  " + name;
  else
    S.display.CustText = "Name:  " + name + std::string(20, ' ') + mortgageNum;
}

}  // namespace kv

#include "reports/PrintLayout.h"

#include "calc/Disclosure.h"
#include "core/Codes.h"
#include "core/Pictures.h"
#include "core/ids/CalcControls.h"
#include "core/ids/ReportControls.h"
#include "schedule/CalcBridge.h"
#include "schedule/Edits.h"

namespace kv {

namespace {

int TableWidthOption(const KvState& S) {
  const auto& o = S.display.PrintOptions;
  const int w = o.size() > 3 ? static_cast<int>(o[3]) : 2;
  return w >= 1 && w <= 4 ? w : 2;
}
bool Option(const KvState& S, std::size_t i) {
  const auto& o = S.display.PrintOptions;
  return o.size() > i && o[i] == 1;
}
const std::string& Hdr(const KvState& S, std::size_t i) {
  static const std::string none;
  return S.display.Hdr.size() > i ? S.display.Hdr[i] : none;
}
const std::string& Cust(const KvState& S, std::size_t i) {
  static const std::string none;
  return S.display.Customer.size() > i ? S.display.Customer[i] : none;
}
bool NoHeader(const KvState& S) { return Hdr(S, 1) == "X"; }

// Widths by table-width option 4, 3, 2, 1.
std::vector<int> ByWidth(const KvState& S, std::vector<int> w4, std::vector<int> w3, std::vector<int> w2,
                         std::vector<int> w1) {
  switch (TableWidthOption(S)) {
    case 4: return w4;
    case 3: return w3;
    case 1: return w1;
    default: return w2;
  }
}

std::string CityLine(const std::string& city, const std::string& state, const std::string& zip) {
  return city + (!city.empty() && !state.empty() ? ", " : "") + state + "  " + zip;
}

std::string Cell(const KvState& S, double v, const char* picture) { return TrimBlanks(PictureText(S, v, picture)); }

PrintFont Times(double points, bool bold = false) { return {"Times New Roman", points, bold}; }

}  // namespace

CustomerBlock BuildCustomerBlock(const KvState& S) {
  CustomerBlock b;
  b.widths = TableWidthOption(S) == 4   ? std::vector<int>{51, 47}
             : TableWidthOption(S) == 1 ? std::vector<int>{41, 39}
                                        : std::vector<int>{46, 43};
  const std::string number = Cust(S, 2).empty() ? "" : "Mortgage No.: " + Cust(S, 2);
  if (!TrimBlanks(S.display.CustText).empty() && Cust(S, 1).empty() && Cust(S, 2).empty()) {
    b.rows = {{S.display.CustText, ""}};
    b.widths = {98, 2};
    return b;
  }
  bool anyAddress = false;
  for (std::size_t i = 3; i <= 12; ++i) anyAddress = anyAddress || !Cust(S, i).empty();
  if (!anyAddress) {
    b.rows = {{Cust(S, 1), number}};
    return b;
  }
  b.moveDown = 0.4;
  b.rows.assign(6, {"", ""});
  b.rows[2][0] = Cust(S, 1);
  std::size_t r = 3;
  for (std::size_t i : {3u, 4u})
    if (!Cust(S, i).empty()) b.rows[r++][0] = Cust(S, i);
  b.rows[r][0] = CityLine(Cust(S, 5), Cust(S, 6), Cust(S, 7));
  b.rows[0][1] = number;
  bool property = false;
  for (std::size_t i = 8; i <= 12; ++i) property = property || !Cust(S, i).empty();
  if (property) {
    b.rows[2][1] = "Property Address:";
    r = 3;
    for (std::size_t i : {8u, 9u})
      if (!Cust(S, i).empty()) b.rows[r++][1] = Cust(S, i);
    b.rows[r][1] = CityLine(Cust(S, 10), Cust(S, 11), Cust(S, 12));
  }
  return b;
}

double AddPageHeader(const KvState& S, PrintLayout& L) {
  L.banner = !NoHeader(S);
  L.rule = !NoHeader(S) && (Hdr(S, 2) == "L" || Hdr(S, 2) == "A");
  const CustomerBlock c = BuildCustomerBlock(S);
  PrintTable t;
  t.cellFont = t.headingFont = Times(10);
  t.widths = c.widths;
  t.rows = c.rows;
  t.x = 1;
  t.y = NoHeader(S) ? 0.75 : 1.85;
  L.tables.push_back(t);
  return c.moveDown;
}

RowRange ScheduleRowsToPrint(const KvState& S, bool allRows, long selFirst, long selLast) {
  const auto& sc = S.sched;
  long last = static_cast<long>(sc.LastN);
  const long have = static_cast<long>(std::min({sc.Payment.size(), sc.Balance.size(), sc.Date.size()})) - 1;
  last = std::min(last, have);
  RowRange r;
  if (allRows) {
    r.last = last;
    for (long n = 1; n <= last; ++n) {
      const std::size_t i = static_cast<std::size_t>(n);
      if (sc.Payment[i] < 0.01 && sc.Balance[i] == 0) {
        r.last = n == 1 ? 1 : n - 1;
        break;
      }
    }
    return r;
  }
  r.first = std::max(1L, std::min(selFirst, last));
  r.last = std::min(selLast, last);
  return r;
}

PrintLayout SchedulePrintout(const KvState& S, bool allRows, long selFirst, long selLast) {
  PrintLayout L;
  const double move = AddPageHeader(S, L);
  const double top = (NoHeader(S) ? 3.2 : 4.4) + (NoHeader(S) ? 0 : move);
  const int width = TableWidthOption(S);
  const double size = width > 2 ? 10 : 8;
  const auto& sc = S.sched;

  L.texts.push_back(
      {Times(width == 1 ? 12 : 14, true), {"Amortization Schedule for a " + sc.LoanLineStr}, 0.6, top - 1.5});
  PrintTable facts;
  facts.cellFont = facts.headingFont = Times(10);
  facts.rows = {{"Starting Balance:", TrimBlanks(sc.StartBalanceStr), "Start Date:", TrimBlanks(sc.StartDateStr)},
                {"Annual Interest:", TrimBlanks(sc.AnnualRateStr), "Term:", TrimBlanks(sc.TermYearsStr) + " Year(s)"}};
  facts.widths = ByWidth(S, {21, 33, 16, 19}, {19, 30, 14, 17}, {19, 30, 14, 17}, {17, 27, 12, 15});
  facts.x = 0.6;
  facts.y = top - 1;
  L.tables.push_back(facts);
  L.texts.push_back({Times(8), {sc.InterestLineStr}, 0.6, top - 0.45});

  const bool days = S.settings.ExactDayMode != DayCount::Days360;
  const bool cum = Option(S, 2);
  PrintTable t;
  t.headingFont = Times(size, true);
  t.cellFont = Times(size);
  t.grid = Option(S, 1);
  t.rightAligned = true;
  t.x = 0.6;
  t.y = top;
  if (days && cum) {
    t.headings = {"Date  ",     "Days",       " % Int.",        "  Payment",
                  "  Interest", " Principal", "     Balance  ", "      Cum.Int."};
    t.widths = ByWidth(S, {9, 4, 6, 10, 10, 10, 11, 11}, {8, 3, 5, 9, 9, 9, 9, 9}, {10, 5, 7, 13, 11, 13, 14, 12},
                       {10, 4, 6, 11, 9, 11, 12, 11});
  } else if (days) {
    t.headings = {"Date  ", "Days", " % Int.", "  Payment", "  Interest", " Principal", "     Balance  "};
    t.widths = ByWidth(S, {9, 5, 6, 12, 12, 12, 13}, {9, 5, 6, 10, 10, 10, 11}, {11, 7, 8, 14, 14, 14, 16},
                       {11, 6, 7, 12, 12, 12, 15});
  } else if (cum) {
    t.headings = {"Date ", " % Int.", "  Payment", "  Interest", " Principal", "     Balance  ", "      Cum.Int."};
    t.widths = ByWidth(S, {9, 6, 11, 11, 11, 12, 12}, {9, 5, 9, 9, 9, 10, 10}, {10, 8, 13, 11, 13, 15, 14},
                       {10, 7, 11, 11, 11, 13, 13});
  } else {
    t.headings = {"Date ", " % Int.", "  Payment", "  Interest", " Principal", "     Balance  "};
    t.widths =
        ByWidth(S, {9, 6, 13, 13, 13, 15}, {9, 5, 12, 12, 12, 12}, {12, 10, 15, 15, 15, 18}, {10, 8, 14, 14, 14, 16});
  }
  t.labelWidth = 5;
  const RowRange range = ScheduleRowsToPrint(S, allRows, selFirst, selLast);
  for (long n = range.first; n <= range.last; ++n) {
    const std::size_t i = static_cast<std::size_t>(n);
    std::vector<std::string> row{sc.Date[i]};
    if (days) row.push_back(Cell(S, sc.Days[i], "####"));
    row.push_back(Cell(S, sc.Pct_Int[i], "#Intl(####.###)"));
    row.push_back(Cell(S, sc.Payment[i], "#Intl(,###########.##)"));
    row.push_back(Cell(S, sc.Interest[i], "#Intl(,###########.##)"));
    row.push_back(Cell(S, sc.Principal[i], "#Intl(,###########.##)"));
    row.push_back(Cell(S, sc.Balance[i], "#Intl(,#############.##)"));
    if (cum) row.push_back(Cell(S, sc.Cum_Int[i], "#Intl(,#############.##)"));
    t.rows.push_back(row);
    t.rowLabels.push_back(Cell(S, sc.Pmt_Num[i], "####"));
  }
  L.tables.push_back(t);

  // A loan with fees has its cost of credit under the rows; one without has
  // the rate of its header as its APR.
  if (sc.Fees != 0) {
    PrintText cost;
    cost.font.face = "Courier New";
    cost.font.points = 9;
    cost.lines = {"", "    Cost of credit:"};
    cost.x = 0.6;
    cost.belowTable = true;
    for (const std::string& line : DisclosureLines(S, ScheduleDisclosure(S))) cost.lines.push_back("    " + line);
    L.texts.push_back(cost);
  }

  if (allRows && Option(S, 4)) {
    PrintText notes{Times(10), {"", "    Notes:"}, 0.6, 0, 0, true};
    for (const std::string& n : FootnoteLines(S)) notes.lines.push_back("    " + n);
    L.texts.push_back(notes);
  }
  return L;
}

PrintLayout CalculatorPrintout(const KvState& S, const std::map<int, std::string>& controls) {
  PrintLayout L;
  AddPageHeader(S, L);  // the calculator's body stays where it is
  auto label = [&](int id) {
    auto it = controls.find(id);
    return it == controls.end() ? std::string() : it->second;
  };
  auto box = [&](int id) { return TrimBlanks(label(id)); };
  const CalcMode mode = S.settings.Mode;
  const std::string& fq = S.settings.FreqStr;
  std::string value;
  if (mode == CalcMode::Period)
    value = box(kCalcYearsBox);
  else if (HasPeriodsBox(S.settings.FreqOfPmt))
    value = box(kCalcYearsBox) + " " + label(kCalcYearsLabel) + " " + label(kCalcAndLabel) + " " +
            box(kCalcPeriodsBox) + " " + label(kCalcPeriodsUnitLabel);
  else
    value = box(kCalcYearsBox) + " " + label(kCalcYearsLabel);
  std::string result, amountCaption = "Mortgage Amount:", rateCaption = "Annual Interest:";
  switch (mode) {
    case CalcMode::Payment: result = fq + " Payment:"; break;
    case CalcMode::Period: result = "Amortization Period:"; break;
    case CalcMode::Balance: result = "Remaining Balance:"; break;
    case CalcMode::Amount: result = "Mortgage Amount:", amountCaption = fq + " Payment:"; break;
    case CalcMode::Rate: result = "Interest Rate:", rateCaption = fq + " Payment:"; break;
  }
  PrintTable t;
  t.cellFont = t.headingFont = Times(12);
  t.widths = {25, 90};
  t.rows = {{amountCaption, box(kCalcAmountBox)},
            {rateCaption, box(kCalcRateBox)},
            {label(kCalcBalanceLabel) + ":", box(kCalcBalanceBox)},
            {label(kCalcPeriodLabel) + ":", value},
            {"", ""},
            {result, box(kCalcResultLine)}};
  t.x = 1;
  // The body is not moved down for the customer block.
  t.y = NoHeader(S) ? 2 : 3;
  L.tables.push_back(t);
  PrintText note;
  note.font.face = "Arial";
  note.font.points = 8;
  note.lines = {"  ", label(kCalcNoteLine), label(kCalcFactorLine)};
  if (!label(kCalcCostLine).empty()) note.lines.push_back(label(kCalcCostLine));
  note.x = 1;
  note.y = t.y + 1.5;
  L.texts.push_back(note);
  return L;
}

PrintLayout SummaryPrintout(const KvState& S, const std::map<int, std::string>& controls) {
  PrintLayout L;
  const double move = AddPageHeader(S, L);
  auto text = [&](int id) {
    auto it = controls.find(id);
    return it == controls.end() ? std::string() : it->second;
  };
  // The blocks follow one another: each starts under the lines of the one before.
  auto height = [](const PrintText& t) { return static_cast<double>(t.lines.size()) * t.font.points / 72 * 1.25; };
  PrintText title;
  title.font = Times(14, true);
  title.lines = {"  ", "Summary Report         " + text(kSummaryPeriod)};
  title.x = 1;
  title.y = (NoHeader(S) ? 2 : 3) + move;
  PrintText figures;
  figures.font = {"Courier New", 12, true};
  figures.tabInches = 4;
  figures.lines = {"Total Payment:                 \t" + text(kSummaryTotal),
                   "    Interest payment:          \t" + text(kSummaryInterest),
                   "    Principal payment:         \t" + text(kSummaryPrincipal),
                   " ",
                   " ",
                   " ",
                   "Starting Balance on  " + text(kSummaryStartDate) + ":\t" + text(kSummaryStartBalance),
                   " ",
                   "Remaining Balance on " + text(kSummaryEndDate) + ":\t" + text(kSummaryRemaining),
                   " ",
                   " "};
  figures.x = 1;
  figures.y = title.y + height(title);
  // The cost of the whole loan, whatever stretch the report covers.
  PrintText cost;
  cost.font.face = "Courier New";
  cost.font.points = 10;
  cost.lines = DisclosureLines(S, ScheduleDisclosure(S));
  cost.lines.push_back(" ");
  cost.x = 1;
  cost.y = figures.y + height(figures);
  PrintText note;
  note.font = Times(8);
  note.lines = {"  ",
                "Note:   The amounts for dates shown are end of day amounts, i.e. amounts after payments are made."};
  note.x = 1;
  note.y = cost.y + height(cost);
  L.texts = {title, figures, cost, note};
  return L;
}

YearEndPrintHeader YearEndPrintHeaderOf(const KvState& S) {
  const auto& sc = S.sched;
  return {"for " + sc.LoanLineStr, TrimBlanks(sc.StartBalanceStr), sc.StartDateStr, sc.TermYearsStr};
}

PrintLayout YearEndPrintout(const KvState& S, const YearEndPrintHeader& h) {
  PrintLayout L;
  const double move = AddPageHeader(S, L);
  const double top = NoHeader(S) ? 3 : 4 + move;
  const int width = TableWidthOption(S);
  const double size = width > 2 ? 10 : 8;
  L.texts.push_back({Times(14, true), {"Year End Report " + h.loanLine}, 0.6, top - 1.3});
  PrintTable facts;
  facts.cellFont = facts.headingFont = Times(10);
  facts.rows = {{"Starting Balance:", TrimBlanks(h.startBalance), "Selected Term:", TrimBlanks(h.term) + " Year(s)"},
                {"Start Date:", h.startDate, "", ""}};
  facts.widths = ByWidth(S, {21, 33, 16, 19}, {19, 30, 14, 17}, {19, 30, 14, 17}, {17, 27, 12, 15});
  facts.x = 0.6;
  facts.y = top - 0.7;
  L.tables.push_back(facts);

  const bool cum = Option(S, 2);
  PrintTable t;
  t.headingFont = Times(size, true);
  t.cellFont = Times(size);
  t.grid = Option(S, 1);
  t.rightAligned = true;
  t.x = 0.6;
  t.y = top;
  if (cum) {
    t.headings = {" From  ", " Until  ", "Total Pmt ", " Interest", " Principal", " Balance", "    Cum.Int."};
    t.widths = ByWidth(S, {9, 9, 10, 10, 10, 13, 13}, {8, 8, 9, 9, 9, 10, 10}, {11, 11, 12, 12, 12, 14, 14},
                       {10, 10, 11, 11, 11, 12, 12});
  } else {
    t.headings = {" From  ", " Until  ", "Total Pmt ", " Interest", " Principal", " Balance"};
    t.widths = ByWidth(S, {10, 10, 13, 13, 13, 13}, {9, 9, 11, 11, 11, 12}, {11, 11, 15, 15, 15, 19},
                       {11, 11, 14, 14, 14, 14});
  }
  const auto& r = S.reports;
  std::size_t years = r.YrNum > 0 ? static_cast<std::size_t>(r.YrNum) : 0;
  for (std::size_t size2 : {r.SOY_Date.size(), r.EOY_Date.size(), r.Yearly_Pmt.size(), r.Yearly_IntPmt.size(),
                            r.Yearly_PrPmt.size(), r.EOY_Bal.size(), r.EOY_CumInt.size()})
    years = std::min(years, size2 == 0 ? 0 : size2 - 1);
  for (std::size_t i = 1; i <= years; ++i) {
    std::vector<std::string> row{r.SOY_Date[i],
                                 r.EOY_Date[i],
                                 Cell(S, r.Yearly_Pmt[i], "#Intl(,###########.##)"),
                                 Cell(S, r.Yearly_IntPmt[i], "#Intl(,###########.##)"),
                                 Cell(S, r.Yearly_PrPmt[i], "#Intl(,###########.##)"),
                                 Cell(S, r.EOY_Bal[i], "#Intl(,#############.##)")};
    if (cum) row.push_back(Cell(S, r.EOY_CumInt[i], "#Intl(,#############.##)"));
    t.rows.push_back(row);
  }
  L.tables.push_back(t);
  return L;
}

}  // namespace kv

/*
 * Turns a list of offers into a grid of figures, a balance chart, a printed page and export files.
 * CompareFigureRows feeds both the printed table and any caller that shows the figures, so both
 * show them in the same rows and order. Adding an offer goes through RoomForAnotherOffer and
 * AddOfferFromFile, and removing one through RemoveOffer; both rerun CompareWithFirst so the
 * savings follow the current first offer. Failures come back as refused outcomes carrying a
 * message, a title and an icon.
 */
#include "reports/CompareFigures.h"

#include <algorithm>
#include <cmath>

#include "core/DatePicture.h"
#include "core/Pictures.h"
#include "platform/AtomicFile.h"
#include "reports/ExportWriters.h"
#include "reports/Palette.h"
#include "schedule/DataFile.h"
#include "schedule/Schedule.h"

namespace kv {

namespace {

std::string Money(const KvState& S, double v) { return TrimBlanks(FormatPicture(S, v, "$Intl(20)")); }

PrintFont Times(double points, bool bold = false) { return {"Times New Roman", points, bold}; }

// Colours and line styles of the offers in the chart: told apart by both.
struct OfferLine {
  int colour;
  LineStyle style;
};
// Indexed by an offer's place in the list; CompareChart stops at kMaxOffers, so the index stays in
// range. The first and fourth are both solid and differ only in colour.
constexpr OfferLine kOfferLines[kMaxOffers] = {{colour::kBalance, LineStyle::Solid},
                                               {colour::kInterest, LineStyle::Dashed},
                                               {colour::kPrincipal, LineStyle::Dotted},
                                               {colour::kDarkText, LineStyle::Solid}};

}  // namespace

std::string CompareRateText(const KvState& S, const std::optional<double>& percent) {
  // An offer without that rate shows kNoRateText.
  if (!percent) return kNoRateText;
  return TrimBlanks(FormatPicture(S, *percent, "#Intl(##########.###)")) + " %";
}

std::vector<CompareFigureRow> CompareFigureRows(const KvState& S, const std::vector<Offer>& offers) {
  std::vector<CompareFigureRow> rows;
  // Each row holds one cell per offer, in the order of the offers.
  auto row = [&](const char* label, auto value) {
    CompareFigureRow r{label, {}};
    for (const Offer& o : offers) r.cells.push_back(value(o));
    rows.push_back(std::move(r));
  };
  row("Payment", [&](const Offer& o) { return Money(S, o.payment); });
  row("Term", [&](const Offer& o) { return TermText(o.startDay, o.payoffDay); });
  row("APR", [&](const Offer& o) { return CompareRateText(S, o.cost.APR); });
  row("APRC", [&](const Offer& o) { return CompareRateText(S, o.cost.APRC); });
  row("Total of Payments", [&](const Offer& o) { return Money(S, o.cost.TotalOfPayments); });
  row("Total Interest", [&](const Offer& o) { return Money(S, o.totalInterest); });
  row("Fees", [&](const Offer& o) { return Money(S, o.fees); });
  row("Payoff Date", [&](const Offer& o) { return FormatDatePicture(o.payoffDay, S.intl.IntDateFmt); });
  row("Interest Saved", [&](const Offer& o) { return Money(S, o.interestSaved); });
  row("Months Saved", [&](const Offer& o) { return TrimBlanks(FormatPicture(S, o.monthsSaved, "#Intl(#######.#)")); });
  return rows;
}

std::vector<std::string> CompareNotes(const std::vector<Offer>& offers) {
  std::vector<std::string> notes;
  for (const Offer& o : offers)
    if (!o.cost.APR || !o.cost.APRC) notes.push_back(o.name + ": " + o.cost.message);
  return notes;
}

std::vector<BalancePoint> ChartBalances(const std::vector<BalancePoint>& all) {
  const std::size_t n = all.size();
  if (n <= kMaxChartPoints) return all;
  // The step rounds up, so at most about kMaxChartPoints evenly spaced points are kept; the first
  // point is always kept, since 0 % step is 0.
  const std::size_t step = (n + kMaxChartPoints - 1) / kMaxChartPoints;
  // A jump is a change well beyond the average step of the whole line.
  const double jump = 3 * std::fabs(all.front().balance - all.back().balance) / static_cast<double>(n - 1);
  std::vector<BalancePoint> kept;
  kept.reserve(kMaxChartPoints + 16);
  for (std::size_t i = 0; i < n; ++i) {
    const bool jumpsHere = i > 0 && std::fabs(all[i].balance - all[i - 1].balance) > jump;
    const bool jumpsNext = i + 1 < n && std::fabs(all[i + 1].balance - all[i].balance) > jump;
    // Both sides of a jump are kept, so a lump-sum payment still shows as a sharp drop; the last
    // point is kept as well. Many jumps can take the count past the reserve.
    if (i % step == 0 || i + 1 == n || jumpsHere || jumpsNext) kept.push_back(all[i]);
  }
  return kept;
}

ChartSpec CompareChart(const std::vector<Offer>& offers) {
  ChartSpec c;
  c.title = "Balance over Time";
  c.lines = true;
  c.timeAxis = true;
  c.keyX = 60, c.keyY = 30;  // under the title, where the balances have fallen
  // Offers beyond kMaxOffers are left out of the chart.
  for (std::size_t k = 0; k < offers.size() && k < kMaxOffers; ++k) {
    ChartSeries s;
    s.key = offers[k].name;
    s.colour = kOfferLines[k].colour;
    s.style = kOfferLines[k].style;
    s.lineWidth = 2;
    std::vector<long> days;
    for (const BalancePoint& p : ChartBalances(offers[k].balances)) {
      days.push_back(p.day);
      s.values.push_back(p.balance);
    }
    c.series.push_back(std::move(s));
    // The days run parallel to the values, one per kept point.
    c.seriesDays.push_back(std::move(days));
  }
  return c;
}

PrintLayout ComparePrintout(const KvState& S, const std::vector<Offer>& offers) {
  PrintLayout L;
  const double move = AddPageHeader(S, L);
  const bool noHeader = S.display.Hdr.size() > 1 && S.display.Hdr[1] == "X";
  PrintText title;
  title.font = Times(14, true);
  title.lines = {"Offers Compared"};
  title.x = 0.6;
  // With the header marked "X" the title sits a unit higher; `move` is the shift that
  // AddPageHeader returns.
  title.y = (noHeader ? 1.5 : 2.5) + move;
  L.texts.push_back(title);

  PrintTable t;
  t.headingFont = Times(10, true);
  t.cellFont = Times(10);
  t.grid = true;
  t.rightAligned = true;
  t.x = 0.6;
  t.y = title.y + 0.5;
  t.headings = {""};
  // A wider first column holds the row labels, and each offer gets a column under its name.
  t.widths = {18};
  for (const Offer& o : offers) {
    t.headings.push_back(o.name);
    t.widths.push_back(14);
  }
  for (const CompareFigureRow& r : CompareFigureRows(S, offers)) {
    std::vector<std::string> cells{r.label};
    cells.insert(cells.end(), r.cells.begin(), r.cells.end());
    t.rows.push_back(std::move(cells));
  }
  L.tables.push_back(t);

  const std::vector<std::string> notes = CompareNotes(offers);
  if (!notes.empty()) {
    // The notes begin with one empty line.
    PrintText n{Times(10), {""}, 0.6, 0, 0, true};
    n.lines.insert(n.lines.end(), notes.begin(), notes.end());
    L.texts.push_back(n);
  }
  return L;
}

Outcome<> RoomForAnotherOffer(const std::vector<Offer>& offers) {
  Outcome<> out;
  // The refusal comes when the list already holds kMaxOffers offers.
  if (offers.size() >= kMaxOffers)
    out.Refuse(OutcomeKind::Refused,
               {"No more than four offers can be compared side by side. Remove one to add another.", "Compare Offers",
                kIconExclamation});
  return out;
}

Outcome<> AddOfferFromFile(const KvState& base, Platform& P, const std::string& path, std::vector<Offer>& offers) {
  Outcome<> out = RoomForAnotherOffer(offers);
  if (!out.accepted()) return out;
  // The file is loaded into a copy of `base`, so the state passed in is left unchanged.
  KvState S = base;
  S.sched.FileName1 = path;
  ScheduleSession session{S, P, {}};
  ScopedBusy busy(P);
  out = LoadDataFile(session);
  // When loading fails, the list of offers is left as it was.
  if (!out.accepted()) return out;
  // The offer is named by the file name only.
  offers.push_back(ScheduleOffer(S, FileNameOnly(path)));
  CompareWithFirst(offers);
  return out;
}

Outcome<> WriteComparisonExport(const KvState& S, const std::vector<Offer>& offers, ExportFormat f,
                                const std::string& path, const PdfMaker& pdf) {
  std::string bytes, error;
  bool built = false;
  switch (f) {
    case ExportFormat::Csv:
      bytes = CsvBytes(ComparisonExportTable(offers, S.intl));
      built = true;
      break;
    case ExportFormat::Xlsx:
      built = XlsxBytes(ComparisonExportTable(offers, S.intl), "Comparison", bytes, error);
      break;
    case ExportFormat::Pdf:
      if (pdf)
        built = pdf(ComparePrintout(S, offers), bytes, error);
      else
        error = "PDF documents cannot be written by this program.";
      break;
    default: error = "The comparison is written as CSV, XLSX or PDF only."; break;
  }
  Outcome<> out;
  // When building fails, the file is not written, and the message gives the path and the reason.
  if (!built || !WriteFileAtomically(path, bytes, &error))
    out.Refuse(OutcomeKind::FileError,
               {"The file could not be written:\r\n" + path + "\r\n" + error, "Export", kIconStop});
  return out;
}

void RemoveOffer(std::vector<Offer>& offers, std::size_t index) {
  // An index out of range is ignored; removing the first offer makes the next one the new
  // reference.
  if (index >= offers.size()) return;
  offers.erase(offers.begin() + static_cast<std::ptrdiff_t>(index));
  CompareWithFirst(offers);
}

}  // namespace kv

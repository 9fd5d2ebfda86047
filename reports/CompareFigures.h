#pragma once
// Offers compared as the Compare window, its printout and its exports show
// them: the figures as regional texts, one column per offer, the chart of
// their balances, the printout, and opening a data file as one more offer.

#include <functional>
#include <string>
#include <vector>

#include "core/Outcome.h"
#include "core/State.h"
#include "platform/Platform.h"
#include "reports/ChartData.h"
#include "reports/Compare.h"
#include "reports/ExportCommands.h"
#include "reports/PrintLayout.h"

namespace kv {

inline constexpr std::size_t kMaxOffers = 4;

// A rate with three decimals ("5.125 %" in the regional notation), or the
// words for an offer that has none.
std::string CompareRateText(const KvState& S, const std::optional<double>& percent);
inline constexpr const char* kNoRateText = "No rate";

struct CompareFigureRow {
  std::string label;
  std::vector<std::string> cells;  // one per offer
};

// Payment, term, APR, APRC, total of payments, total interest, fees, payoff
// date, and interest and months saved against the first offer.
std::vector<CompareFigureRow> CompareFigureRows(const KvState& S, const std::vector<Offer>& offers);

// "name: why" for every offer that has no rate.
std::vector<std::string> CompareNotes(const std::vector<Offer>& offers);

// The points of a balance line the chart draws: about kMaxChartPoints evenly
// spread, and both sides of every jump (a lumpsum), the first and the last;
// a line of fewer points whole. More points than pixels only cost drawing time.
inline constexpr std::size_t kMaxChartPoints = 600;
std::vector<BalancePoint> ChartBalances(const std::vector<BalancePoint>& all);

// One line per offer: its balance over time, keyed by its name.
ChartSpec CompareChart(const std::vector<Offer>& offers);

// The comparison on paper: the page header, a title, the figures as a table
// and the notes.
PrintLayout ComparePrintout(const KvState& S, const std::vector<Offer>& offers);

// Accepted while fewer than four offers are compared; refused with a message
// that says why otherwise.
Outcome<> RoomForAnotherOffer(const std::vector<Offer>& offers);

// Opens the data file at `path` into a copy of `base` and adds it as an offer
// named after the file; every offer is then measured against the first.
// A fifth offer is refused; a file that is not a sound data file gets the
// "Invalid File" message. The offers stay as they were unless accepted.
Outcome<> AddOfferFromFile(const KvState& base, Platform& P, const std::string& path, std::vector<Offer>& offers);

// Writes the comparison to `path` atomically: CSV and XLSX hold the export
// table, PDF what `pdf` makes of the printout. A failure says so and leaves
// an earlier file of that name as it was.
using PdfMaker = std::function<bool(const PrintLayout&, std::string& out, std::string& error)>;
Outcome<> WriteComparisonExport(const KvState& S, const std::vector<Offer>& offers, ExportFormat f,
                                const std::string& path, const PdfMaker& pdf);

// Removes the offer at `index` (ignored when there is none) and measures
// the rest against the new first.
void RemoveOffer(std::vector<Offer>& offers, std::size_t index);

}  // namespace kv

#pragma once
// The four schedule charts as data: their series, colours, bar placement, key
// texts and positions and titles, computed from the schedule. The chart
// windows draw exactly this.

#include <optional>
#include <string>
#include <vector>

#include "core/State.h"

namespace kv {

enum class ChartKind { AmortBar, AmortLine, PaymentsBar, CumPie };
constexpr int kChartKinds = 4;

// Chart window ids, Charts menu items of the schedule and switch items of the
// chart menu, and the chart of an item (none for an item of neither menu).
int ChartWindowId(ChartKind k);
int ChartSwitchItem(ChartKind k);
std::optional<ChartKind> ChartOfScheduleItem(int item);
std::optional<ChartKind> ChartOfSwitchItem(int item);

enum class LineStyle { Solid, Dashed, Dotted };

struct ChartSeries {
  std::vector<double> values;  // one per schedule row (pie: one per slice)
  int colour = 0;              // colour index of the program's palette
  std::string key;
  double offset = 0;  // bars: start within the category slot, 0..1
  double width = 0;   // bars: share of the slot
  LineStyle style = LineStyle::Solid;
  int lineWidth = 1;
};

struct KeyEntry {
  std::string text;
  int colour = -1;  // -1: a heading without a colour sample
};

struct ChartSpec {
  ChartKind kind = ChartKind::AmortBar;
  std::string title;
  double titlePoints = 14;
  int titleColour = 10;
  bool bars = false, lines = false, pie = false;
  std::vector<long> dates;  // category axis: one date per row
  // Lines over time instead: each series has its own days (seriesDays[k]
  // the day of every value of series k), and the axis spans them all with
  // evenly spaced dates.
  bool timeAxis = false;
  std::vector<std::vector<long>> seriesDays;
  std::vector<ChartSeries> series;
  // Pie: slice labels and the key's entries.
  std::vector<std::string> sliceLabels;
  std::vector<int> sliceColours;
  std::vector<KeyEntry> keyEntries;
  int background = -1;        // colour index, -1 the window's
  double keyX = 0, keyY = 0;  // key position in percent of the window
};

// The chart of the schedule in S. False (and no chart) for the pie when the
// interest or the principal total is not above 0.
bool BuildChart(const KvState& S, ChartKind kind, ChartSpec& out);

// Cumulative payments, the same shown only while the balance is positive,
// and cumulative principal, by schedule row (index 0 is row 1).
std::vector<double> CumulativePayments(const KvState& S);
std::vector<double> CumulativePaymentsWhileOwing(const KvState& S);
std::vector<double> CumulativePrincipal(const KvState& S);

// Every how many categories a date label is written so that at most
// `maxLabels` labels share the axis.
int LabelStep(std::size_t categories, int maxLabels);

}  // namespace kv

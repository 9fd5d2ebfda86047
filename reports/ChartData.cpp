#include "reports/ChartData.h"

#include "core/Pictures.h"
#include "core/ids/MenuItems.h"
#include "core/ids/ReportControls.h"
#include "reports/Summary.h"
#include "schedule/CalcBridge.h"
#include "schedule/Schedule.h"

namespace kv {

namespace {

std::size_t Rows(const KvState& S) { return HasRows(S) ? static_cast<std::size_t>(RowCount(S)) : 0; }

std::vector<double> Column(const KvState& S, const Numbers& a) {
  const std::size_t n = Rows(S);
  return std::vector<double>(a.begin() + 1, a.begin() + 1 + static_cast<std::ptrdiff_t>(n));
}

std::vector<double> Running(const KvState& S, const Numbers& a) {
  std::vector<double> v = Column(S, a);
  for (std::size_t q = 1; q < v.size(); ++q) v[q] += v[q - 1];
  return v;
}

std::string Money(const KvState& S, double v) { return FormatPicture(S, v, "$Intl(20)"); }

struct ChartIds {
  int window, scheduleItem, switchItem;
};
// In the order of ChartKind.
constexpr ChartIds kChartIds[kChartKinds] = {
    {kAmortBarChartWindow, kItemAmortBarChart, kItemChartAmortBar},
    {kAmortLineChartWindow, kItemAmortLineChart, kItemChartAmortLine},
    {kPaymentsBarChartWindow, kItemPaymentsBarChart, kItemChartPaymentsBar},
    {kPaymentsPieChartWindow, kItemPaymentsPieChart, kItemChartPaymentsPie},
};
const ChartIds& ChartIdsOf(ChartKind k) { return kChartIds[static_cast<int>(k)]; }

}  // namespace

int ChartWindowId(ChartKind k) { return ChartIdsOf(k).window; }
int ChartSwitchItem(ChartKind k) { return ChartIdsOf(k).switchItem; }
std::optional<ChartKind> ChartOfScheduleItem(int item) {
  for (int k = 0; k < kChartKinds; ++k)
    if (kChartIds[k].scheduleItem == item) return static_cast<ChartKind>(k);
  return std::nullopt;
}
std::optional<ChartKind> ChartOfSwitchItem(int item) {
  for (int k = 0; k < kChartKinds; ++k)
    if (kChartIds[k].switchItem == item) return static_cast<ChartKind>(k);
  return std::nullopt;
}

std::vector<double> CumulativePayments(const KvState& S) { return Running(S, S.sched.Payment); }

std::vector<double> CumulativePaymentsWhileOwing(const KvState& S) {
  std::vector<double> cp = CumulativePayments(S);
  // A balance that shows as 0.00 is paid off: the payments' cents can leave
  // a fraction of a cent behind.
  for (std::size_t q = 0; q < cp.size(); ++q)
    if (!(Cents(S.sched.Balance[q + 1]) > 0)) cp[q] = 0;
  return cp;
}

std::vector<double> CumulativePrincipal(const KvState& S) { return Running(S, S.sched.Principal); }

int LabelStep(std::size_t categories, int maxLabels) {
  if (maxLabels < 1) maxLabels = 1;
  const std::size_t m = static_cast<std::size_t>(maxLabels);
  return categories <= m ? 1 : static_cast<int>((categories + m - 1) / m);
}

bool BuildChart(const KvState& S, ChartKind kind, ChartSpec& c) {
  c = ChartSpec{};
  c.kind = kind;
  const auto& sc = S.sched;
  if (kind != ChartKind::CumPie) {
    for (std::size_t q = 1; q <= Rows(S); ++q) c.dates.push_back(static_cast<long>(sc.DateVal[q]));
  }
  switch (kind) {
    case ChartKind::AmortBar:
      c.title = "Amortization Chart";
      c.bars = true;
      c.series.push_back({Column(S, sc.Balance), 6, "Remaining Balance", 0, 0.48});
      c.series.push_back({CumulativePaymentsWhileOwing(S), 4, "Cumulative Payment", 0.52, 0.48});
      c.keyX = 60, c.keyY = 15;
      return true;
    case ChartKind::AmortLine:
      c.title = "Amortization Chart";
      c.lines = true;
      c.series.push_back({Column(S, sc.Balance), 6, "Rem. Balance", 0, 0, LineStyle::Solid, 2});
      c.series.push_back({CumulativePayments(S), 5, "Cum. Payment", 0, 0, LineStyle::Solid, 2});
      c.series.push_back({Column(S, sc.Cum_Int), 4, "     Cum. Int. Pmt.", 0, 0, LineStyle::Dotted, 1});
      c.series.push_back({CumulativePrincipal(S), 1, "     Cum. Prpl. Pmt.", 0, 0, LineStyle::Dashed, 1});
      c.keyX = 4, c.keyY = 6;
      return true;
    case ChartKind::PaymentsBar:
      c.title = "Payment Chart";
      c.bars = true;
      c.series.push_back({Column(S, sc.Interest), 4, "Interest Payment", 0.35, 0.30});
      c.series.push_back({Column(S, sc.Principal), 5, "Principal Payment", 0.70, 0.30});
      c.series.push_back({Column(S, sc.Payment), 6, S.settings.FreqStr + " Payments", 0, 0.30});
      c.keyX = 68, c.keyY = 40;
      return true;
    case ChartKind::CumPie: {
      double interest = 0, principal = 0;
      for (std::size_t q = 1; q <= Rows(S); ++q) {
        interest += sc.Interest[q];
        principal += sc.Principal[q];
      }
      if (!(interest > 0 && principal > 0)) return false;
      const double total = interest + principal;
      c.title = "Cumulative Payments for Selected Term";
      c.titlePoints = 18;
      c.pie = true;
      c.series.push_back({{interest, principal}, 4, "", 0, 0});
      c.sliceColours = {4, 6};
      c.sliceLabels = {PieShareText(S, interest, total, 2), PieShareText(S, principal, total, 2)};
      c.keyEntries = {{"Cum. Payments " + Money(S, total), -1},
                      {"Total Interest     " + Money(S, interest), 4},
                      {"Total Principal   " + Money(S, principal), 6}};
      c.background = 2;
      c.keyX = 2, c.keyY = 15;
      return true;
    }
  }
  return false;
}

}  // namespace kv

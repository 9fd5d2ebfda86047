// The Year End Report and the charts of the largest weekly schedule (50
// years, about 2,600 rows): computing the report, and building each chart as
// its window does, and drawing it once.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QChartView>
#include <QPixmap>
#include <memory>

#include "bench/support/LargestLoan.h"
#include "calc/LoanFormulas.h"
#include "core/DatePicture.h"
#include "core/Rounding.h"
#include "platform/Dates.h"
#include "platform/ScriptedPlatform.h"
#include "reports/ChartView.h"
#include "reports/YearEnd.h"
#include "schedule/Schedule.h"
#include "shell/Startup.h"

namespace kv {
namespace {

struct Largest {
  KvState S;
  ScriptedPlatform P;
  explicit Largest(double method) {
    InitializeVariables(S);
    P.UseLocale("en_US");
    InternationalVariables(S, P);
    bench::SetLargestLoan(S);
    S.settings.FreqStr = "Weekly";
    S.settings.ExactDayMode = CodeFromNumber<DayCount>(method);
    ScheduleSession session{S, P, {}};
    AmortSchedSetUp(session);
  }
};

QApplication& App() {
  static int argc = 1;
  static char name[] = "reports_bench";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QApplication> app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QApplication>(argc, argv);
  }();
  return *app;
}

void BM_YearEndReport(benchmark::State& state) {
  Largest l(static_cast<double>(state.range(0)));
  l.S.reports.LastDayMode = state.range(0) != 0;
  for (auto _ : state) {
    CalculateYearEndData(l.S);
    benchmark::DoNotOptimize(l.S.reports.EOY_Bal.data());
  }
  state.counters["rows"] = l.S.sched.LastN;
  state.counters["years"] = l.S.reports.YrNum;
}
BENCHMARK(BM_YearEndReport)->ArgName("method")->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

// Building the chart: its figures, the Qt chart and the view with its key.
void BM_BuildChart(benchmark::State& state) {
  App();
  Largest l(0);
  const auto kind = static_cast<ChartKind>(state.range(0));
  for (auto _ : state) {
    ChartSpec spec;
    BuildChart(l.S, kind, spec);
    KvChartView view(spec, l.S.intl.IntDateFmt, 14, 10);
    benchmark::DoNotOptimize(view.chart());
  }
  state.counters["rows"] = l.S.sched.LastN;
}
BENCHMARK(BM_BuildChart)->ArgName("chart")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Building and drawing the chart once at 1280 x 900, as it first appears.
void BM_BuildAndDrawChart(benchmark::State& state) {
  App();
  Largest l(0);
  const auto kind = static_cast<ChartKind>(state.range(0));
  for (auto _ : state) {
    ChartSpec spec;
    BuildChart(l.S, kind, spec);
    KvChartView view(spec, l.S.intl.IntDateFmt, 14, 10);
    view.resize(1280, 900);
    QPixmap pm = view.grab();
    benchmark::DoNotOptimize(pm.cacheKey());
  }
  state.counters["rows"] = l.S.sched.LastN;
}
BENCHMARK(BM_BuildAndDrawChart)->ArgName("chart")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kv

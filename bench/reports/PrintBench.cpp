// The PDF export of a weekly schedule of about 2,600 rows: the printout laid
// out and drawn into a PDF document in memory.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/support/LargestLoan.h"
#include "calc/LoanFormulas.h"
#include "core/Codes.h"
#include "core/Rounding.h"
#include "platform/Dates.h"
#include "platform/ScriptedPlatform.h"
#include "reports/PrintRender.h"
#include "schedule/CalcBridge.h"
#include "schedule/Schedule.h"
#include "shell/Startup.h"

namespace kv {
namespace {

void BM_PdfExport(benchmark::State& state) {
  KvState S;
  ScriptedPlatform P;
  ScheduleSession session{S, P, {}};
  InitializeVariables(S);
  P.UseLocale("en_US");
  InternationalVariables(S, P);
  bench::SetLargestLoan(S);
  AmortSchedSetUp(session);
  S.display.Hdr = {"", "X", "X", "N", "", "", ""};
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string out, error;
    if (!LayoutPdfBytes(SchedulePrintout(S, true, 0, 0), S, P, out, error)) state.SkipWithError(error.c_str());
    bytes = out.size();
  }
  state.counters["rows"] = S.sched.LastN;
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PdfExport)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kv

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

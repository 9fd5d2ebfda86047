// The Compare window with four weekly 50-year Exact Day #2 offers with fees
// (about 2,600 payments each): the four data files opened into the window
// and the main window drawn with the figures and the chart, as the user sees
// it. The goal is under 100 ms. Runs offscreen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <filesystem>
#include <memory>

#include "bench/support/LargestLoan.h"
#include "core/ids/MenuItems.h"
#include "platform/ScriptedPlatform.h"
#include "program/ProgramWindows.h"
#include "reports/CompareWindow.h"
#include "schedule/DataFile.h"
#include "schedule/Schedule.h"
#include "shell/GuiStartup.h"
#include "shell/Menus.h"
#include "shell/Startup.h"

namespace kv {
namespace {

struct CompareProgram {
  std::filesystem::path dir;
  ScriptedPlatform P;
  MainWindow main;
  std::unique_ptr<KvApplication> app;
  std::vector<std::string> files;

  CompareProgram() {
    dir = std::filesystem::temp_directory_path() / ("kv-compare-window-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    P.UseLocale("en_US");
    P.configFolder = dir.string() + "/";
    P.dataFolder = dir.string() + "/data/";
    app = std::make_unique<KvApplication>(P, main);
    InstallProgramWindows(*app);
    app->Start();
    main.resize(1280, 900);
    const double offers[][2] = {{6, 0}, {5.5, 2000}, {6.25, 1000}, {5.75, 3000}};
    for (const auto& [rate, fees] : offers) {
      KvState S;
      InitializeVariables(S);
      InternationalVariables(S, P);
      bench::SetLargestLoan(S, PayFreq::Weekly, 50, DayCount::ExactActual);
      S.settings.FreqStr = "Weekly";
      S.calc.IntRate = rate;
      S.calc.EIF = EquivInt(rate, PayFreq::Weekly, compounding::kAtPayment);
      S.calc.Pmt = 0.01 * Nearest(100 * PmtCalc(S.calc.PVal, S.calc.EIF, S.calc.NP, 0));
      S.calc.Fees = fees;
      ScheduleSession session{S, P, {}};
      if (!AmortSchedSetUp(session).accepted()) continue;
      S.sched.FileName1 = (dir / ("offer-" + std::to_string(files.size()) + ".kvp")).string();
      if (SaveProc(session).accepted()) files.push_back(S.sched.FileName1);
    }
    main.show();
    QCoreApplication::processEvents();
  }
  ~CompareProgram() {
    app->hooks.quit = [] {};
    std::filesystem::remove_all(dir);
  }
};

std::unique_ptr<CompareProgram> gProgram;

void BM_CompareWindowFourWeekly50YearOffers(benchmark::State& state) {
  if (!gProgram) gProgram = std::make_unique<CompareProgram>();
  CompareProgram& p = *gProgram;
  if (p.files.size() != 4) {
    state.SkipWithError("the four data files could not be made");
    return;
  }
  double payments = 0;
  for (auto _ : state) {
    p.app->menus->Choose("CalculatorFileMenu", kItemCalcCompareOffers);
    for (const std::string& f : p.files) {
      p.P.dialogPaths.push_back(f);
      p.app->menus->Choose("CompareMenu", kItemCompareAddOffer);
    }
    const QPixmap shown = p.main.grab();
    benchmark::DoNotOptimize(shown.cacheKey());
    auto* w = p.main.findChild<CompareWindow*>("formCompare");
    if (!w || w->Offers().size() != 4) {
      state.SkipWithError("the offers did not open");
      break;
    }
    payments = w->Offers().back().payments;
    state.PauseTiming();
    p.app->menus->Choose("CompareMenu", kItemCompareExit);
    QCoreApplication::processEvents();  // the closed window goes
    state.ResumeTiming();
  }
  state.counters["payments_per_offer"] = payments;
  state.counters["messages"] = static_cast<double>(p.P.messages.size());
}
BENCHMARK(BM_CompareWindowFourWeekly50YearOffers)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kv

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qapp(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  kv::gProgram.reset();
  benchmark::Shutdown();
  return 0;
}

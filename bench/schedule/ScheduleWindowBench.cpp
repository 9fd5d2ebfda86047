// The schedule window on the largest weekly schedule (50 years, Exact Day
// #2, about 2,600 rows): a payment typed into a cell until the sheet's model
// has announced the changed rows, opening the schedule's data file into the
// window, and each export of it. Runs offscreen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QTableView>
#include <cmath>
#include <filesystem>
#include <memory>

#include "platform/Dates.h"
#include "platform/ScriptedPlatform.h"
#include "program/ProgramWindows.h"
#include "reports/ExportBackendsGui.h"
#include "reports/ExportCommands.h"
#include "schedule/DataFile.h"
#include "schedule/ScheduleWindow.h"
#include "shell/GuiStartup.h"

namespace kv {
namespace {

struct WeeklyProgram {
  std::filesystem::path dir;
  ScriptedPlatform P;
  MainWindow main;
  std::unique_ptr<KvApplication> app;
  std::string file;

  WeeklyProgram() {
    dir = std::filesystem::temp_directory_path() / ("kv-window-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    P.UseLocale("en_US");
    P.configFolder = dir.string() + "/";
    P.dataFolder = dir.string() + "/data/";
    app = std::make_unique<KvApplication>(P, main);
    InstallProgramWindows(*app);
    app->Start();
    main.resize(1024, 768);
    auto& S = app->S;
    S.settings.FreqOfPmt = PayFreq::Weekly;
    S.settings.FreqStr = "Weekly";
    S.settings.K = compounding::kAtPayment;
    S.settings.ExactDayMode = DayCount::ExactActual;
    S.calc.PVal = 250000;
    S.calc.IntRate = 6.5;
    S.calc.IntRateStr = "6.500";
    S.calc.EIF = 0.065 / (365.0 / 7);
    S.calc.NP = std::round(50 * 365.0 / 7);
    S.calc.Pmt = std::round(100 * S.calc.PVal * S.calc.EIF / (1 - std::pow(1 + S.calc.EIF, -S.calc.NP))) / 100;
    S.calc.NumYears = 50;
    S.setup.StartDateVal = static_cast<double>(DayNumber(2005, 1, 1));
    S.setup.FirstPmtDateVal = static_cast<double>(DayNumber(2005, 1, 8));
    S.setup.EndOfChartSeln = ScheduleEnd::EndOfMortgage;
    app->amortSchedSetUp();
    file = (dir / "weekly.kvp").string();
    S.sched.FileName1 = file;
    SaveProc(app->schedule->Session());
    QCoreApplication::processEvents();
  }
  ~WeeklyProgram() {
    app->hooks.quit = [] {};
    std::filesystem::remove_all(dir);
  }
};

// Made by the first benchmark that needs it; ended in main, while the
// QApplication its windows belong to still exists.
std::unique_ptr<WeeklyProgram> gProgram;
WeeklyProgram& Program() {
  if (!gProgram) gProgram = std::make_unique<WeeklyProgram>();
  return *gProgram;
}

void BM_CellEditToChangedRows(benchmark::State& state) {
  WeeklyProgram& p = Program();
  ScheduleModel* model = p.app->schedule->Model();
  const int payment = model->ColumnOf(SheetColumn::Payment);
  long announced = 0;
  const auto counting = QObject::connect(
      model, &QAbstractItemModel::dataChanged, model,
      [&announced](const QModelIndex& a, const QModelIndex& b) { announced += b.row() - a.row() + 1; });
  const QModelIndex cell = model->index(1000, payment);
  bool high = false;
  for (auto _ : state) {
    model->setData(cell, high ? "900" : "850", Qt::EditRole);
    high = !high;
  }
  QObject::disconnect(counting);
  state.counters["rows"] = static_cast<double>(model->rowCount());
  state.counters["rows_announced_per_edit"] =
      static_cast<double>(announced) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_CellEditToChangedRows)->Unit(benchmark::kMillisecond);

void BM_OpenDataFileIntoWindow(benchmark::State& state) {
  WeeklyProgram& p = Program();
  for (auto _ : state) {
    if (!p.app->schedule->OpenFromCalculator(p.file)) state.SkipWithError("the data file did not open");
  }
  state.counters["rows"] = static_cast<double>(p.app->schedule->Model()->rowCount());
}
BENCHMARK(BM_OpenDataFileIntoWindow)->Unit(benchmark::kMillisecond);

// The same, and the main window then drawn with the sheet's first rows, as
// the user sees it.
void BM_OpenDataFileAndDrawWindow(benchmark::State& state) {
  WeeklyProgram& p = Program();
  p.main.show();
  QCoreApplication::processEvents();
  qint64 pixels = 0;
  for (auto _ : state) {
    if (!p.app->schedule->OpenFromCalculator(p.file)) state.SkipWithError("the data file did not open");
    const QPixmap shown = p.main.grab();
    pixels = static_cast<qint64>(shown.width()) * shown.height();
  }
  state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(BM_OpenDataFileAndDrawWindow)->Unit(benchmark::kMillisecond);

// Each export of the opened data file as the window's Export menu writes it:
// built in memory and written atomically, with the Excel 97 and PDF writers.
void BM_ExportOpenedDataFile(benchmark::State& state) {
  WeeklyProgram& p = Program();
  if (!p.app->schedule->OpenFromCalculator(p.file)) {
    state.SkipWithError("the data file did not open");
    return;
  }
  const auto format = static_cast<ExportFormat>(state.range(0));
  const std::string path = (p.dir / "export.").string() + FormatInfo(format).extension;
  const ExportBackends backends = FullExportBackends(p.app->S, p.P);
  for (auto _ : state) {
    std::string error;
    if (!WriteScheduleExport(p.app->S, p.P, format, path, backends, error)) state.SkipWithError(error.c_str());
  }
  state.SetLabel(FormatInfo(format).extension);
  state.counters["rows"] = p.app->S.sched.LastN;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_ExportOpenedDataFile)
    ->DenseRange(static_cast<int>(ExportFormat::Xls), static_cast<int>(ExportFormat::Pdf))
    ->Unit(benchmark::kMillisecond);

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

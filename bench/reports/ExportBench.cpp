// Each export of a weekly schedule of about 2,600 rows: written to a file
// (atomically and flushed to disk, as the program writes it), and the same
// file built in memory only, which leaves out the disk.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/support/LargestLoan.h"
#include "calc/LoanFormulas.h"
#include "core/Codes.h"
#include "core/Rounding.h"
#include "platform/Dates.h"
#include "platform/ScriptedPlatform.h"
#include "reports/ExportCommands.h"
#include "reports/ExportWriters.h"
#include "reports/XlsFile.h"
#include "schedule/CalcBridge.h"
#include "schedule/Schedule.h"
#include "schedule/TxtTable.h"
#include "shell/Startup.h"

namespace kv {
namespace {

struct Fixture {
  KvState S;
  ScriptedPlatform P;
  ScheduleSession session{S, P, {}};
  std::string folder;

  Fixture() {
    InitializeVariables(S);
    P.UseLocale("en_US");
    InternationalVariables(S, P);
    bench::SetLargestLoan(S);
    AmortSchedSetUp(session);
    S.sched.StartBalanceStr = MoneyText20(S, S.calc.PVal);
    folder = (std::filesystem::temp_directory_path() / "kv-export-bench").string();
    std::filesystem::create_directories(folder);
  }
  ~Fixture() { std::filesystem::remove_all(folder); }
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_Export(benchmark::State& state) {
  Fixture& f = Shared();
  const auto format = static_cast<ExportFormat>(state.range(0));
  ExportBackends b;
  b.xls = XlsBytes;
  const std::string path = f.folder + "/schedule." + FormatInfo(format).extension;
  for (auto _ : state) {
    std::string error;
    if (!WriteScheduleExport(f.S, f.P, format, path, b, error)) state.SkipWithError(error.c_str());
  }
  state.SetLabel(FormatInfo(format).extension);
  state.counters["rows"] = f.S.sched.LastN;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_Export)
    ->DenseRange(static_cast<int>(ExportFormat::Xls), static_cast<int>(ExportFormat::Xlsx))
    ->Unit(benchmark::kMillisecond);

void BM_ExportInMemory(benchmark::State& state) {
  Fixture& f = Shared();
  const auto format = static_cast<ExportFormat>(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string out, error;
    bool ok = true;
    if (format == ExportFormat::Txt) {
      out = TextLinesBytes(TxtTable(f.S));
    } else {
      const ExportTable t = ScheduleExportTable(f.S);
      switch (format) {
        case ExportFormat::Xls: ok = XlsBytes(t, "Amortization Schedule", out, error); break;
        case ExportFormat::Wks: ok = WksBytes(t, out, error); break;
        case ExportFormat::Csv: out = CsvBytes(t); break;
        case ExportFormat::Dbf: ok = DbfBytes(t, f.P.Today(), out, error); break;
        case ExportFormat::Xlsx: ok = XlsxBytes(t, "Amortization Schedule", out, error); break;
        default: break;
      }
    }
    if (!ok) state.SkipWithError(error.c_str());
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel(FormatInfo(format).extension);
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ExportInMemory)
    ->DenseRange(static_cast<int>(ExportFormat::Xls), static_cast<int>(ExportFormat::Xlsx))
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kv

// Building and recalculating the largest schedules the set-up allows, and
// saving and opening the largest as a data file.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "bench/support/LargestLoan.h"
#include "calc/LoanFormulas.h"
#include "core/DatePicture.h"
#include "core/Rounding.h"
#include "platform/AtomicFile.h"
#include "platform/Dates.h"
#include "platform/ScriptedPlatform.h"
#include "platform/VariableFile.h"
#include "schedule/DataFile.h"
#include "schedule/Edits.h"
#include "schedule/Schedule.h"
#include "shell/Startup.h"

namespace kv {
namespace {

struct Largest {
  PayFreq freq;
  double years;
};
// Daily for 5 years, weekly and bi-weekly for 50, monthly for 50.
constexpr Largest kLargest[] = {
    {PayFreq::Daily, 5}, {PayFreq::Weekly, 50}, {PayFreq::BiWeekly, 50}, {PayFreq::Monthly, 50}};

struct Fixture {
  KvState S;
  ScriptedPlatform P;
  ScheduleSession session{S, P, {}};

  Fixture(PayFreq freq, double years, DayCount method) {
    InitializeVariables(S);
    P.UseLocale("en_US");
    InternationalVariables(S, P);
    bench::SetLargestLoan(S, freq, years, method);
    S.settings.LDM = MonthEnd::SameDay;
  }
};

void BM_Build(benchmark::State& state) {
  const Largest l = kLargest[state.range(0)];
  Fixture f(l.freq, l.years, static_cast<DayCount>(state.range(1)));
  for (auto _ : state) {
    f.S.settings.DateValCorrFactor = 0;
    AmortSchedSetUp(f.session);
    benchmark::DoNotOptimize(f.S.sched.Balance.data());
  }
  state.counters["rows"] = f.S.sched.LastN;
}

void BM_Recalculate(benchmark::State& state) {
  const Largest l = kLargest[state.range(0)];
  Fixture f(l.freq, l.years, static_cast<DayCount>(state.range(1)));
  AmortSchedSetUp(f.session);
  for (auto _ : state) {
    f.S.sched.FillMode = PendingCalc::RowsChanged;
    Update(f.session);
    benchmark::DoNotOptimize(f.S.sched.Balance.data());
  }
  state.counters["rows"] = f.S.sched.LastN;
}

// An edit on the largest weekly schedule: a lumpsum on a row of its own in
// the middle, recalculated, then the same row deleted again and recalculated.
void BM_LumpsumRowAndDelete(benchmark::State& state) {
  Fixture f(PayFreq::Weekly, 50, static_cast<DayCount>(state.range(0)));
  AmortSchedSetUp(f.session);
  const long row = static_cast<long>(f.S.sched.LastN / 2);
  const std::string date = FormatDatePicture(static_cast<long>(f.S.sched.DateVal[row]) + 3, f.S.intl.IntDateFmt);
  for (auto _ : state) {
    LumpsumPaymentProc(f.session, 1, {"", date, false, ""});
    Update(f.session);
    DeleteSelectedRows(f.session, row + 1, row + 1);
  }
  state.counters["rows"] = f.S.sched.LastN;
}
BENCHMARK(BM_LumpsumRowAndDelete)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void Cases(benchmark::internal::Benchmark* b) {
  b->ArgNames({"size", "method"});
  for (int size = 0; size < 4; ++size)
    for (DayCount method : {DayCount::Days360, DayCount::Exact365, DayCount::ExactActual})
      b->Args({size, ToCode(method)});
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Build)->Apply(Cases);
BENCHMARK(BM_Recalculate)->Apply(Cases);

std::string BenchFile() { return (std::filesystem::temp_directory_path() / "kvplus-bench-schedule.kvp").string(); }

void BM_SaveLargest(benchmark::State& state) {
  Fixture f(PayFreq::Weekly, 50, DayCount::ExactActual);
  AmortSchedSetUp(f.session);
  for (auto _ : state) {
    f.S.sched.FileName1 = BenchFile();
    benchmark::DoNotOptimize(SaveProc(f.session));
  }
  state.counters["rows"] = f.S.sched.LastN;
}
BENCHMARK(BM_SaveLargest)->Unit(benchmark::kMillisecond);

void BM_OpenLargest(benchmark::State& state) {
  Fixture f(PayFreq::Weekly, 50, DayCount::ExactActual);
  AmortSchedSetUp(f.session);
  f.S.sched.FileName1 = BenchFile();
  SaveProc(f.session);
  for (auto _ : state) benchmark::DoNotOptimize(OpenDataFile(f.session, BenchFile()));
  state.counters["rows"] = f.S.sched.LastN;
  std::remove(BenchFile().c_str());
}
BENCHMARK(BM_OpenLargest)->Unit(benchmark::kMillisecond);

// The parts of opening: reading the bytes, the variables from them, and the
// checks of the rows.
void BM_OpenLargestParts(benchmark::State& state) {
  Fixture f(PayFreq::Weekly, 50, DayCount::ExactActual);
  AmortSchedSetUp(f.session);
  f.S.sched.FileName1 = BenchFile();
  SaveProc(f.session);
  std::string bytes;
  ReadWholeFile(BenchFile(), bytes, std::size_t{1} << 30, nullptr);
  std::vector<StoredVariable> stored;
  ParseVariableFile(bytes, stored, nullptr);
  for (auto _ : state) {
    switch (state.range(0)) {
      case 0: benchmark::DoNotOptimize(ReadWholeFile(BenchFile(), bytes, std::size_t{1} << 30, nullptr)); break;
      case 1: benchmark::DoNotOptimize(ParseVariableFile(bytes, stored, nullptr)); break;
      case 2: benchmark::DoNotOptimize(CheckDataFile(stored)); break;
      case 3: benchmark::DoNotOptimize(LoadDataFile(f.session)); break;
    }
  }
  std::remove(BenchFile().c_str());
}
BENCHMARK(BM_OpenLargestParts)->ArgName("read_parse_check_load")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kv

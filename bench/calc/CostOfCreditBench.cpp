// The cost of credit of the largest schedule: weekly over 50 years by Exact
// Day Method #2 (about 2,600 payments), with fees.

#include <benchmark/benchmark.h>

#include <span>

#include "bench/support/LargestLoan.h"
#include "calc/CostOfCredit.h"
#include "platform/ScriptedPlatform.h"
#include "schedule/Schedule.h"
#include "shell/Startup.h"

namespace kv {
namespace {

constexpr double kFees = 3750;

struct Largest {
  KvState S;
  ScriptedPlatform P;
  ScheduleSession session{S, P, {}};

  Largest() {
    InitializeVariables(S);
    P.UseLocale("en_US");
    InternationalVariables(S, P);
    bench::SetLargestLoan(S, PayFreq::Weekly, 50, DayCount::ExactActual);
    S.settings.LDM = MonthEnd::SameDay;
    AmortSchedSetUp(session);
  }

  ScheduleRowsInput Rows() const {
    const auto rows = static_cast<std::size_t>(S.sched.LastN);
    ScheduleRowsInput in;
    in.startDay = static_cast<long>(S.setup.StartDateVal);
    in.amount = S.sched.PresentValue;
    in.fees = kFees;
    in.dates = std::span<const double>(S.sched.DateVal).subspan(1, rows);
    in.payments = std::span<const double>(S.sched.Payment).subspan(1, rows);
    in.balanceOwing = S.sched.Balance[rows];
    return in;
  }
};

void BM_AprOfLargest(benchmark::State& state) {
  Largest l;
  const CashFlows flows = ScheduleCashFlows(l.Rows());
  for (auto _ : state) benchmark::DoNotOptimize(AnnualPercentageRate(flows));
  state.counters["payments"] = static_cast<double>(flows.payments.size());
}
BENCHMARK(BM_AprOfLargest)->Unit(benchmark::kMicrosecond);

void BM_AprcOfLargest(benchmark::State& state) {
  Largest l;
  const CashFlows flows = ScheduleCashFlows(l.Rows());
  for (auto _ : state) benchmark::DoNotOptimize(AnnualPercentageRateOfCharge(flows));
}
BENCHMARK(BM_AprcOfLargest)->Unit(benchmark::kMicrosecond);

// From the schedule's rows to every disclosure figure, as a window asks.
void BM_DisclosureOfLargest(benchmark::State& state) {
  Largest l;
  for (auto _ : state) benchmark::DoNotOptimize(CostOfCredit(ScheduleCashFlows(l.Rows())));
}
BENCHMARK(BM_DisclosureOfLargest)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kv

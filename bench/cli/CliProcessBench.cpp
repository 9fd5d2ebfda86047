// Whole-process cost of kvplus-cli: a bare calculation against the weekly
// 50-year Exact Day #2 schedule written as CSV. The schedule run should cost
// at most about twice the bare one. Each run is a new process writing to
// /dev/null; the counters give the children's CPU time per run, which shared
// machines disturb less than the wall time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

void RunCli(std::vector<std::string> args, benchmark::State& state) {
  args.insert(args.begin(), KVPLUS_CLI);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  double cpu = 0;
  for (auto _ : state) {
    pid_t pid;
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("kvplus-cli cannot be started");
      break;
    }
    int status = 0;
    struct rusage ru {};
    wait4(pid, &status, 0, &ru);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("kvplus-cli failed");
      break;
    }
    cpu += ru.ru_utime.tv_sec + ru.ru_utime.tv_usec * 1e-6 + ru.ru_stime.tv_sec + ru.ru_stime.tv_usec * 1e-6;
  }
  posix_spawn_file_actions_destroy(&fa);
  state.counters["cpu_ms_per_run"] = benchmark::Counter(cpu * 1e3 / static_cast<double>(state.iterations()));
}

void BM_CliBareCalc(benchmark::State& state) {
  RunCli({"--locale", "en_US", "calc", "--amount", "100000", "--rate", "6", "--years", "50", "--freq", "weekly"},
         state);
}
BENCHMARK(BM_CliBareCalc)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CliWeekly50YearExactDay2Csv(benchmark::State& state) {
  RunCli({"--locale", "en_US", "--format", "csv", "schedule", "--amount", "100000", "--rate", "6", "--years", "50",
          "--freq", "weekly", "--method", "exact2", "--start", "2004-01-01", "--first", "2004-01-08"},
         state);
}
BENCHMARK(BM_CliWeekly50YearExactDay2Csv)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// Whole-process cost of kvplus-cli: a bare calculation against the weekly
// 50-year Exact Day #2 schedule written as CSV (at most about twice the bare
// run), and against the comparison of four such schedules with fees opened
// from data files (within three times the bare run, measured as the ratio of
// runs taken in turns). Each run is a new process writing to /dev/null; the
// counters give the children's CPU time per run, which shared machines
// disturb less than the wall time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::vector<char*> Argv(std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return argv;
}

// Starts kvplus-cli with the arguments, its output to /dev/null; false when it
// could not be started or failed. `cpuSeconds` gets the child's CPU time.
bool SpawnCli(std::vector<std::string> args, double& cpuSeconds) {
  args.insert(args.begin(), KVPLUS_CLI);
  std::vector<char*> argv = Argv(args);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  const bool started = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&fa);
  if (!started) return false;
  int status = 0;
  struct rusage ru {};
  wait4(pid, &status, 0, &ru);
  cpuSeconds = ru.ru_utime.tv_sec + ru.ru_utime.tv_usec * 1e-6 + ru.ru_stime.tv_sec + ru.ru_stime.tv_usec * 1e-6;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void RunCli(const std::vector<std::string>& args, benchmark::State& state) {
  double cpu = 0;
  for (auto _ : state) {
    double seconds = 0;
    if (!SpawnCli(args, seconds)) {
      state.SkipWithError("kvplus-cli failed");
      break;
    }
    cpu += seconds;
  }
  state.counters["cpu_ms_per_run"] = benchmark::Counter(cpu * 1e3 / static_cast<double>(state.iterations()));
}

const std::vector<std::string> kBareCalc = {"--locale", "en_US",   "calc", "--amount", "100000", "--rate",
                                            "6",        "--years", "50",   "--freq",   "weekly"};

void BM_CliBareCalc(benchmark::State& state) { RunCli(kBareCalc, state); }
BENCHMARK(BM_CliBareCalc)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CliWeekly50YearExactDay2Csv(benchmark::State& state) {
  RunCli({"--locale", "en_US", "--format", "csv", "schedule", "--amount", "100000", "--rate", "6", "--years", "50",
          "--freq", "weekly", "--method", "exact2", "--start", "2004-01-01", "--first", "2004-01-08"},
         state);
}
BENCHMARK(BM_CliWeekly50YearExactDay2Csv)->Unit(benchmark::kMillisecond)->UseRealTime();

// Four weekly 50-year Exact Day #2 offers with fees, saved once into a
// folder of their own that is removed when the benchmark ends. Empty when
// they could not be made.
std::vector<std::string> FourOffers() {
  static std::vector<std::string> files;
  static std::string folder;
  if (!files.empty()) return files;
  std::string dir = (std::filesystem::temp_directory_path() / "kv-compare-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) return {};
  folder = dir;
  std::atexit([] { std::filesystem::remove_all(folder); });
  const char* offers[][2] = {{"6", "0"}, {"5.5", "2000"}, {"6.25", "1000"}, {"5.75", "3000"}};
  for (const auto& [rate, fees] : offers) {
    const std::string file = dir + "/offer-" + rate + ".kvp";
    std::vector<std::string> args = {KVPLUS_CLI, "--locale", "en_US",   "schedule",   "--amount", "100000",
                                     "--rate",   rate,       "--years", "50",         "--freq",   "weekly",
                                     "--method", "exact2",   "--start", "2004-01-01", "--first",  "2004-01-08",
                                     "--fees",   fees,       "--save",  file};
    std::vector<char*> argv = Argv(args);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int status = -1;
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&fa);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    files.push_back(file);
  }
  return files;
}

std::vector<std::string> CompareArgs() {
  std::vector<std::string> args = {"--locale", "en_US", "--format", "json", "compare"};
  const std::vector<std::string> files = FourOffers();
  if (files.size() != 4) return {};
  args.insert(args.end(), files.begin(), files.end());
  return args;
}

void BM_CliCompareFourWeekly50YearExactDay2(benchmark::State& state) {
  const std::vector<std::string> args = CompareArgs();
  if (args.empty()) {
    state.SkipWithError("the offers could not be saved");
    return;
  }
  RunCli(args, state);
}
BENCHMARK(BM_CliCompareFourWeekly50YearExactDay2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The goal itself, a ratio: bare runs and comparisons take turns, so that a
// slow spell of a shared machine weighs on both alike, and the ratio of each
// comparison to the bare run before it is summed up by its quartiles. That
// bare run follows another bare run: one that follows a comparison is slowed
// by it, which would flatter the ratio.
void BM_CliCompareOverBareCalc(benchmark::State& state) {
  const std::vector<std::string> args = CompareArgs();
  if (args.empty()) {
    state.SkipWithError("the offers could not be saved");
    return;
  }
  std::vector<double> ratios;
  for (auto _ : state) {
    double cpu = 0;
    const bool settled = SpawnCli(kBareCalc, cpu);
    const auto t0 = std::chrono::steady_clock::now();
    const bool bare = SpawnCli(kBareCalc, cpu);
    const auto t1 = std::chrono::steady_clock::now();
    const bool compared = SpawnCli(args, cpu);
    const auto t2 = std::chrono::steady_clock::now();
    if (!settled || !bare || !compared) {
      state.SkipWithError("kvplus-cli failed");
      return;
    }
    ratios.push_back(std::chrono::duration<double>(t2 - t1).count() / std::chrono::duration<double>(t1 - t0).count());
  }
  std::sort(ratios.begin(), ratios.end());
  state.counters["ratio_p25"] = ratios[ratios.size() / 4];
  state.counters["ratio_median"] = ratios[ratios.size() / 2];
  state.counters["ratio_p75"] = ratios[ratios.size() * 3 / 4];
}
BENCHMARK(BM_CliCompareOverBareCalc)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

}  // namespace

// Whole-process cost of kvplus-cli: a bare calculation against the weekly
// 50-year Exact Day #2 schedule written as CSV (at most about twice the bare
// run), and against the comparison of four such schedules with fees opened
// from data files (within three times the bare run). Each run is a new
// process writing to /dev/null; the counters give the children's CPU time
// per run, which shared machines disturb less than the wall time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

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

void RunCli(std::vector<std::string> args, benchmark::State& state) {
  args.insert(args.begin(), KVPLUS_CLI);
  std::vector<char*> argv = Argv(args);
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

void BM_CliCompareFourWeekly50YearExactDay2(benchmark::State& state) {
  std::vector<std::string> args = {"--locale", "en_US", "--format", "json", "compare"};
  const std::vector<std::string> files = FourOffers();
  if (files.size() != 4) {
    state.SkipWithError("the offers could not be saved");
    return;
  }
  args.insert(args.end(), files.begin(), files.end());
  RunCli(args, state);
}
BENCHMARK(BM_CliCompareFourWeekly50YearExactDay2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

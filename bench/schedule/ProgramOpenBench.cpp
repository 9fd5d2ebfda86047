// The program itself started with the largest data file, the weekly 50-year
// Exact Day #2 schedule (about 2,600 rows): each run is a whole process,
// launcher and runtime, offscreen, that starts, opens the file into the
// schedule window and ends (--startup-check). Counters: CPU time per run and
// the peak resident memory of the program with the file open.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs a program with its output in `out`; false unless it ended with status 0.
bool Run(std::vector<std::string> args, const std::string& out, struct rusage& ru) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  const bool started = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&fa);
  if (!started) return false;
  int status = 0;
  ru = {};
  wait4(pid, &status, 0, &ru);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Folder {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kv-open-bench-" + std::to_string(::getpid()));
  Folder() { std::filesystem::create_directories(dir / "config"); }
  ~Folder() { std::filesystem::remove_all(dir); }
  std::string File(const char* name) const { return (dir / name).string(); }
};

void BM_ProgramOpensLargestDataFile(benchmark::State& state) {
  Folder f;
  const std::string file = f.File("weekly.kvp");
  struct rusage ru {};
  if (!Run({KVPLUS_CLI, "--locale",   "en_US",   "schedule",   "--amount", "250000",   "--rate",
            "6.5",      "--years",    "50",      "--freq",     "weekly",   "--method", "exact2",
            "--start",  "2005-01-01", "--first", "2005-01-08", "--save",   file},
           f.File("cli.txt"), ru)) {
    state.SkipWithError("kvplus-cli could not write the data file");
    return;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  double cpu = 0, peak = 0;
  std::string report;
  for (auto _ : state) {
    if (!Run({KVPLUS_PROGRAM, "--startup-check", "--locale", "en_US", "--config-dir", f.File("config"), file},
             f.File("check.txt"), ru)) {
      state.SkipWithError("the program did not start");
      return;
    }
    cpu += ru.ru_utime.tv_sec + ru.ru_utime.tv_usec * 1e-6 + ru.ru_stime.tv_sec + ru.ru_stime.tv_usec * 1e-6;
    peak = std::max(peak, static_cast<double>(ru.ru_maxrss) / 1024);  // KB to MB
  }
  std::ifstream in(f.File("check.txt"));
  std::stringstream text;
  text << in.rdbuf();
  // The data file must have come up in the schedule window, titled with its name.
  if (text.str().find("weekly.kvp") == std::string::npos) state.SkipWithError("the data file did not open");
  state.counters["cpu_ms_per_run"] = benchmark::Counter(cpu * 1e3 / static_cast<double>(state.iterations()));
  state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_ProgramOpensLargestDataFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

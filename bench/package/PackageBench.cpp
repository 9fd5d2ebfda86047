#include <benchmark/benchmark.h>

#include "package/ModuleCatalog.h"
#include "package/ModuleRunner.h"
#include "package/Package.h"
#include "shell/Startup.h"

namespace kv {
namespace {

// A package the size of the program's: its 36 modules and 15 pictures of
// about the size the program's pictures have.
Bytes ProgramSizedPackage() {
  PackageContents contents;
  contents.launcher = Bytes(64, 0);
  contents.launcher[0] = 0x7F, contents.launcher[1] = 'E', contents.launcher[2] = 'L', contents.launcher[3] = 'F';
  contents.launcher[4] = 2, contents.launcher[5] = 1;
  for (const auto& name : ModuleNames()) contents.entries.push_back({name + ".vlx", *CompileProgramModule(name)});
  for (int i = 0; i < 15; ++i) {
    Bytes pic(60000, static_cast<std::uint8_t>(i));
    pic[0] = 'B', pic[1] = 'M';
    contents.entries.push_back({"pic" + std::to_string(i) + ".bmp", pic});
  }
  return *BuildPackage(contents, nullptr);
}

void BM_ReadPackage(benchmark::State& state) {
  const Bytes file = ProgramSizedPackage();
  for (auto _ : state) {
    PackageReader r;
    benchmark::DoNotOptimize(r.Parse(file));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ReadPackage);

void BM_CompileAllModules(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& name : ModuleNames()) benchmark::DoNotOptimize(CompileProgramModule(name));
}
BENCHMARK(BM_CompileAllModules);

// The module side of start-up: load, validate and run all modules from a
// package, with native procedures that do nothing.
void BM_RunStartupModules(benchmark::State& state) {
  PackageReader pkg;
  pkg.Parse(ProgramSizedPackage());
  ProcedureRegistry natives;
  for (const auto& step : StartupSteps()) natives.Register(step, [] {});
  for (auto _ : state) {
    ModuleRunner run(natives);
    run.SetLoader(PackageModuleLoader(pkg), "the package");
    if (!run.RunModule("kvp32")) state.SkipWithError(run.error().c_str());
  }
}
BENCHMARK(BM_RunStartupModules);

}  // namespace
}  // namespace kv

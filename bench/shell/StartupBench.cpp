// The logic part of start-up: defaults, regional settings and the settings file.
#include <benchmark/benchmark.h>

#include "platform/ScriptedPlatform.h"
#include "shell/Config.h"
#include "shell/Startup.h"
#include "tests/support/TempDir.h"

static void BM_StartupLogicWithSettingsFile(benchmark::State& state) {
  kv::test::TempDir dir;
  kv::ScriptedPlatform P;
  P.configFolder = dir.path() + "/";
  kv::KvState S;
  kv::InitializeVariables(S);
  kv::LoadConfig(S, P);  // the file exists from here on
  for (auto _ : state) {
    kv::InitializeVariables(S);
    kv::InternationalVariables(S, P);
    kv::LoadConfig(S, P);
    benchmark::DoNotOptimize(S.settings.K);
  }
}
BENCHMARK(BM_StartupLogicWithSettingsFile);

static void BM_SaveSettingsFile(benchmark::State& state) {
  kv::test::TempDir dir;
  kv::ScriptedPlatform P;
  P.configFolder = dir.path() + "/";
  kv::KvState S;
  kv::InitializeVariables(S);
  for (auto _ : state) benchmark::DoNotOptimize(kv::SaveConfig(S, P).accepted());
}
BENCHMARK(BM_SaveSettingsFile);

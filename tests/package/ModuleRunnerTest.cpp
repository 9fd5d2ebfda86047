#include <gtest/gtest.h>

#include "package/ModuleCatalog.h"
#include "package/ModuleRunner.h"
#include "shell/Startup.h"

namespace kv {
namespace {

Instruction I(std::uint8_t op, std::vector<std::int64_t> args = {}) { return MakeInstruction(op, std::move(args)); }

// Natives that record the order they are called in.
struct Recorder {
  ProcedureRegistry reg;
  std::vector<std::string> calls;
  void Provide(const std::string& name) {
    reg.Register(name, [this, name] { calls.push_back(name); });
  }
};

// Modules: the program's own, with some replaced or taken away.
struct Modules {
  std::map<std::string, std::optional<Bytes>> replaced;
  ModuleRunner::Loader Loader() {
    return [this](const std::string& name) -> std::optional<Bytes> {
      auto it = replaced.find(name);
      if (it != replaced.end()) return it->second;
      return BuiltInModuleLoader()(name);
    };
  }
};

TEST(ModuleRunner, TheMainModuleRunsTheStartUpSequenceAndEveryModuleInOrder) {
  Recorder rec;
  for (const auto& step : StartupSteps()) rec.Provide(step);
  ModuleRunner run(rec.reg);
  run.SetLoader(BuiltInModuleLoader(), "the test");
  ASSERT_TRUE(run.RunModule("kvp32")) << run.error();

  std::vector<std::string> expectCalls;
  for (const auto& step : StartupSteps())
    if (step != "RunFiles1" && step != "RunFiles2") expectCalls.push_back(step);
  EXPECT_EQ(rec.calls, expectCalls);  // RunFiles1 and RunFiles2 are the module's own code

  std::vector<std::string> expectModules{"kvp32"};
  for (const auto& m : RunFiles1Modules()) expectModules.push_back(m);
  for (const auto& m : RunFiles2Modules()) expectModules.push_back(m);
  EXPECT_EQ(run.modulesRun(), expectModules);
  EXPECT_TRUE(run.unprovided().empty());
  EXPECT_EQ(run.externals(),
            (std::vector<std::string>{"qtvstdxp!stdopen_xp", "qtvstdxp!stdsaveas_xp", "qtvstdxp!do_shell"}));
  EXPECT_TRUE(run.IsDeclared("makecmc"));
}

TEST(ModuleRunner, AMissingOrDamagedModuleStopsStartUpWithAClearMessage) {
  Bytes damaged = *CompileProgramModule("f8");
  damaged[0x46] ^= 0x55;
  struct Case {
    const char* module;
    std::optional<Bytes> bytes;
    const char* says;
  } cases[] = {{"cmc1", std::nullopt, "The module \"cmc1.vlx\" is missing from the test."},
               {"f8", damaged, "The module \"f8.vlx\" in the test is damaged: "},
               {"print", Bytes{}, "The module \"print.vlx\" in the test is damaged: "}};
  for (auto& c : cases) {
    Recorder rec;
    for (const auto& step : StartupSteps()) rec.Provide(step);
    Modules mods;
    mods.replaced[c.module] = c.bytes;
    ModuleRunner run(rec.reg);
    run.SetLoader(mods.Loader(), "the test");
    EXPECT_FALSE(run.RunModule("kvp32")) << c.module;
    EXPECT_EQ(run.error().rfind(c.says, 0), 0u) << run.error();
    // Nothing after the failing module ran.
    EXPECT_EQ(std::find(rec.calls.begin(), rec.calls.end(), "Makecmc"), rec.calls.end()) << c.module;
    EXPECT_FALSE(run.RunModule("kvp32"));  // and nothing runs after a failure
  }
}

TEST(ModuleRunner, ProceduresNeedADeclaringModule) {
  ModuleBuilder b;
  b.Add({I(0x73, {b.Sym("Nowhere"), 0})}, "Nowhere");
  Bytes bytes = *WriteModule(b.Finish(), nullptr);
  ProcedureRegistry reg;
  bool called = false;
  reg.Register("Nowhere", [&] { called = true; });
  ModuleRunner run(reg);
  run.SetLoader([&](const std::string&) { return std::optional<Bytes>(bytes); }, "the test");
  EXPECT_FALSE(run.RunModule("main"));
  EXPECT_FALSE(called);
  EXPECT_NE(run.error().find("\"Nowhere\""), std::string::npos);
}

TEST(ModuleRunner, DeclaredProceduresWithoutNativeCodeAreListed) {
  ModuleBuilder b;
  b.Add({I(0x73, {b.Sym("Later"), 0})}, "Later");
  b.Procedure("Later", {});
  ProcedureRegistry reg;
  ModuleRunner run(reg);
  Bytes bytes = *WriteModule(b.Finish(), nullptr);
  run.SetLoader([&](const std::string&) { return std::optional<Bytes>(bytes); }, "the test");
  ASSERT_TRUE(run.RunModule("main")) << run.error();
  EXPECT_EQ(run.unprovided(), std::vector<std::string>{"Later"});
}

// Counts to five in a loop, then calls Done when the count is right.
TEST(ModuleRunner, InterpretsVariablesArithmeticAndJumps) {
  ModuleBuilder b;
  const auto n = b.Sym("N");
  b.Add({I(0x21, {0}), I(0x30, {n, 0})}, "N = 0");
  b.Add({I(0x23, {n}), I(0x21, {1}), I(0x50), I(0x30, {n, 0})}, "N = N + 1");
  b.Add({I(0x23, {n}), I(0x21, {5}), I(0x90), I(0xA2, {0})}, "If N < 5 Then GoTo 2");
  b.Add({I(0x23, {n}), I(0x21, {5}), I(0x92), I(0xA1, {0})}, "If N = 5 Then");
  b.Add({I(0x73, {b.Sym("Done"), 0})}, "Done");
  b.Add({}, "End If");
  b.Procedure("Done", {});
  Module m = b.Finish();
  m.statements[2].code[3].args[0] = m.statements[1].offset;
  m.statements[3].code[3].args[0] = m.statements[5].offset;
  Bytes bytes = *WriteModule(m, nullptr);

  ProcedureRegistry reg;
  int done = 0;
  reg.Register("Done", [&] { ++done; });
  ModuleRunner run(reg);
  run.SetLoader([&](const std::string&) { return std::optional<Bytes>(bytes); }, "the test");
  ASSERT_TRUE(run.RunModule("main")) << run.error();
  EXPECT_EQ(done, 1);
}

// Native code may run a module while a statement of another is half done;
// the value that statement left on the stack must still be there after.
TEST(ModuleRunner, NativeCodeCanRunAModuleInTheMiddleOfAStatement) {
  ModuleBuilder mainMod;
  mainMod.Add({I(0x21, {7}), I(0x73, {mainMod.Sym("RunOther"), 0}), I(0x21, {7}), I(0x92), I(0xA1, {0})}, "");
  mainMod.Add({I(0x73, {mainMod.Sym("Good"), 0})}, "Good");
  mainMod.Add({}, "End If");
  mainMod.Procedure("RunOther", {});
  mainMod.Procedure("Good", {});
  Module m = mainMod.Finish();
  m.statements[0].code[4].args[0] = m.statements[2].offset;
  ModuleBuilder other;
  other.Add({I(0x21, {1}), I(0x21, {2}), I(0x36), I(0x36)}, "");
  const Bytes mainBytes = *WriteModule(m, nullptr), otherBytes = *WriteModule(other.Finish(), nullptr);

  ProcedureRegistry reg;
  ModuleRunner run(reg);
  int good = 0;
  reg.Register("RunOther", [&] { run.RunModule("other"); });
  reg.Register("Good", [&] { ++good; });
  run.SetLoader([&](const std::string& n) { return std::optional<Bytes>(n == "other" ? otherBytes : mainBytes); },
                "the test");
  ASSERT_TRUE(run.RunModule("main")) << run.error();
  EXPECT_EQ(good, 1);
  EXPECT_EQ(run.modulesRun(), (std::vector<std::string>{"main", "other"}));
}

TEST(ModuleRunner, RunawayModulesAreStopped) {
  struct Case {
    const char* what;
    std::function<Module()> make;
    const char* says;
  } cases[] = {
      {"endless loop",
       [] {
         ModuleBuilder b;
         b.Add({I(0xA0, {0})}, "GoTo 1");
         Module m = b.Finish();
         m.statements[0].code[0].args[0] = m.statements[0].offset;
         return m;
       },
       "does not finish"},
      {"endless recursion",
       [] {
         ModuleBuilder b;
         b.Add({I(0x73, {b.Sym("Again"), 0})}, "Again");
         b.Procedure("Again", {{I(0x73, {b.Sym("Again"), 0})}});
         return b.Finish();
       },
       "nested too deeply"},
      {"a module that runs itself",
       [] {
         ModuleBuilder b;
         b.Add({b.PushString("main"), I(0x1B, {0})}, "Run \"main\"");
         return b.Finish();
       },
       "run one another too deeply"},
      {"stack underflow",
       [] {
         ModuleBuilder b;
         b.Add({I(0x36)}, "");
         return b.Finish();
       },
       "Nothing to discard"},
      {"unsupported instruction",
       [] {
         ModuleBuilder b;
         b.Add({I(0x5A, {0x169})}, "");
         return b.Finish();
       },
       "not supported"},
      {"division by zero",
       [] {
         ModuleBuilder b;
         b.Add({I(0x21, {1}), I(0x21, {0}), I(0x55)}, "");
         return b.Finish();
       },
       "Division by zero"},
  };
  for (auto& c : cases) {
    Bytes bytes = *WriteModule(c.make(), nullptr);
    ProcedureRegistry reg;
    ModuleRunner run(reg);
    run.SetLoader([&](const std::string&) { return std::optional<Bytes>(bytes); }, "the test");
    EXPECT_FALSE(run.RunModule("main")) << c.what;
    EXPECT_NE(run.error().find(c.says), std::string::npos) << c.what << ": " << run.error();
  }
}

}  // namespace
}  // namespace kv

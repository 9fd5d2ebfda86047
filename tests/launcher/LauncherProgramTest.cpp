#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "package/Package.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace kv {
namespace {

namespace fs = std::filesystem;

struct Result {
  int code = -1;
  std::string out;
  std::string err;
};

// Runs a program with an argument vector and exactly the given environment.
Result RunProgram(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                  const test::TempDir& tmp) {
  const std::string outPath = tmp.File("stdout"), errPath = tmp.File("stderr");
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> args = argv, envs;
  for (const auto& [k, v] : env) envs.push_back(k + "=" + v);
  std::vector<char*> a, e;
  for (auto& s : args) a.push_back(s.data());
  for (auto& s : envs) e.push_back(s.data());
  a.push_back(nullptr);
  e.push_back(nullptr);
  pid_t pid = 0;
  Result r;
  if (posix_spawn(&pid, a[0], &fa, nullptr, a.data(), e.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&fa);
  r.out = test::ReadFileText(outPath);
  r.err = test::ReadFileText(errPath);
  return r;
}

void Copy(const std::string& from, const std::string& to) {
  fs::create_directories(fs::path(to).parent_path());
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
  fs::permissions(to, fs::perms::owner_all);
}

// A stand-in runtime that writes the arguments it gets, zero-separated.
void FakeRuntime(const std::string& path, const std::string& marker) {
  fs::create_directories(fs::path(path).parent_path());
  test::WriteFileText(path, "#!/bin/sh\nprintf '%s\\0' \"" + marker + "\" \"$0\" \"$@\" > \"$KV_ARGS_OUT\"\n");
  fs::permissions(path, fs::perms::owner_all);
}

std::vector<std::string> SplitZero(const std::string& s) {
  std::vector<std::string> v;
  std::size_t from = 0;
  for (std::size_t at; (at = s.find('\0', from)) != std::string::npos; from = at + 1)
    v.push_back(s.substr(from, at - from));
  return v;
}

TEST(Launcher, StartsTheInstalledRuntimeWithItsArgumentsUnchanged) {
  test::TempDir tmp;
  const std::string launcher = tmp.File("kv/bin/kvplus");
  Copy(KV_LAUNCHER, launcher);
  FakeRuntime(tmp.File("kv/lib/korvell-plus/VLXRUN30.RTS"), "installed");
  FakeRuntime(tmp.File("path/VLXRUN30.RTS"), "on path");
  const std::string longArg(5000, 'L');
  const std::vector<std::string> args{"", "two words", longArg, "; echo hacked", "--locale", "de_DE"};
  std::vector<std::string> argv{launcher};
  argv.insert(argv.end(), args.begin(), args.end());
  const std::string outFile = tmp.File("args");
  Result r = RunProgram(argv, {{"PATH", tmp.File("path")}, {"KV_ARGS_OUT", outFile}}, tmp);
  ASSERT_EQ(r.code, 0) << r.err;
  auto got = SplitZero(test::ReadFileText(outFile));
  ASSERT_EQ(got.size(), 3 + args.size());
  EXPECT_EQ(got[0], "installed");
  EXPECT_EQ(got[1], tmp.File("kv/lib/korvell-plus/VLXRUN30.RTS"));
  EXPECT_EQ(got[2], launcher);
  EXPECT_EQ(std::vector<std::string>(got.begin() + 3, got.end()), args);
}

TEST(Launcher, FallsBackToTheRuntimeOnPath) {
  test::TempDir tmp;
  const std::string launcher = tmp.File("kv/bin/kvplus");
  Copy(KV_LAUNCHER, launcher);
  FakeRuntime(tmp.File("path2/VLXRUN30.RTS"), "on path");
  const std::string outFile = tmp.File("args");
  Result r =
      RunProgram({launcher}, {{"PATH", tmp.File("path1") + ":" + tmp.File("path2")}, {"KV_ARGS_OUT", outFile}}, tmp);
  ASSERT_EQ(r.code, 0) << r.err;
  auto got = SplitZero(test::ReadFileText(outFile));
  ASSERT_EQ(got.size(), 3u);  // no arguments: nothing after the launcher's path
  EXPECT_EQ(got[0], "on path");
  EXPECT_EQ(got[1], tmp.File("path2/VLXRUN30.RTS"));
  EXPECT_EQ(got[2], launcher);
}

TEST(Launcher, SaysSoWhenTheRuntimeIsMissing) {
  test::TempDir tmp;
  const std::string launcher = tmp.File("kv/bin/kvplus");
  Copy(KV_LAUNCHER, launcher);
  Result r = RunProgram({launcher, "x"}, {{"PATH", tmp.File("nothing")}}, tmp);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "vlq30rts: Unable to find VlxRun30.RTS.\n");
}

// The program as built: launcher, package and runtime.
class Program : public ::testing::Test {
 protected:
  std::map<std::string, std::string> Env() {
    return {{"PATH", "/usr/bin:/bin"}, {"QT_QPA_PLATFORM", "offscreen"}, {"KVPLUS_CONFIG_DIR", tmp.File("cfg")},
            {"HOME", tmp.path()},      {"XDG_RUNTIME_DIR", tmp.path()},  {"KVPLUS_LOCALE", "en_US"}};
  }
  // A copy of the program in an installation of its own, with the real runtime.
  std::string Install(const Bytes& program) {
    const std::string exe = tmp.File("inst/bin/kvplus");
    fs::create_directories(tmp.File("inst/bin"));
    test::WriteFileText(exe, std::string(program.begin(), program.end()));
    fs::permissions(exe, fs::perms::owner_all);
    fs::create_directories(tmp.File("inst/lib/korvell-plus"));
    fs::create_symlink(KV_RUNTIME, tmp.File("inst/lib/korvell-plus/VLXRUN30.RTS"));
    return exe;
  }
  Bytes Built() {
    const std::string s = test::ReadFileText(KV_PROGRAM);
    return Bytes(s.begin(), s.end());
  }
  test::TempDir tmp;
};

TEST_F(Program, CarriesTheModulesAndPictures) {
  PackageReader pkg;
  ASSERT_TRUE(pkg.Open(KV_PROGRAM)) << pkg.error();
  std::set<std::string> modules, pictures;
  for (const auto& e : pkg.entries()) (e.name.ends_with(".vlx") ? modules : pictures).insert(e.name);
  EXPECT_EQ(modules.size(), 36u);
  for (const char* m : {"kvp32.vlx", "qtvstdxp3.vlx", "qtvstdxp6.vlx", "ldmdia.vlx", "splash.vlx", "cmc3d.vlx"})
    EXPECT_TRUE(modules.count(m)) << m;
  EXPECT_EQ(pkg.entries()[pkg.mainIndex()].name, "kvp32.vlx");
#ifdef KV_HAS_PICTURES
  const std::set<std::string> expect{"$bagsa.bmp",  "$bagsd.bmp",   "$bagsm.bmp",   "$bagsq.bmp",  "$bagsw.bmp",
                                     "arrow19.bmp", "cdnflag5.bmp", "usflag4.bmp",  "medblue.bmp", "kv4.bmp",
                                     "kv4big.bmp",  "kv64x64.bmp",  "kvbanner.bmp", "kvp.bmp",     "welc2kvp2.bmp"};
  EXPECT_EQ(pictures, expect);
#endif
  // The header points at the launcher's icon image: 32 x 32, 4 bits per pixel.
  const Bytes file = Built();
  const std::size_t icon = pkg.iconOffset();
  ASSERT_LT(icon + 744, pkg.packageStart());
  EXPECT_EQ(file[icon], 40);
  EXPECT_EQ(file[icon + 4], 32);
  EXPECT_EQ(file[icon + 8], 64);
  EXPECT_EQ(file[icon + 14], 4);

  Result list = RunProgram({KV_KVPACK, "list", KV_PROGRAM}, Env(), tmp);
  EXPECT_EQ(list.code, 0) << list.err;
  EXPECT_NE(list.out.find("kvp32.vlx"), std::string::npos);
  Result dis = RunProgram({KV_KVPACK, "disasm", KV_PROGRAM, "KVP32"}, Env(), tmp);
  EXPECT_EQ(dis.code, 0) << dis.err;
  EXPECT_NE(dis.out.find("RUNMODULE"), std::string::npos);
  EXPECT_NE(dis.out.find("CALLPROC InitializeVariables, 0"), std::string::npos);
}

TEST_F(Program, KvpackBuildsExtractsAndRefusesDamagedModules) {
  const std::string mods = tmp.File("mods"), out = tmp.File("kv");
  ASSERT_EQ(RunProgram({KV_KVPACK, "modules", mods}, Env(), tmp).code, 0);
  EXPECT_EQ(std::distance(fs::directory_iterator(mods), fs::directory_iterator()), 36);
  Result built = RunProgram({KV_KVPACK, "build", "--launcher", KV_LAUNCHER, "--out", out, mods}, Env(), tmp);
  ASSERT_EQ(built.code, 0) << built.err;
  // Module names are found whatever their letter case.
  ASSERT_EQ(RunProgram({KV_KVPACK, "extract", out, "AmortSU", tmp.File("amortsu.out")}, Env(), tmp).code, 0);
  EXPECT_EQ(test::ReadFileText(tmp.File("amortsu.out")), test::ReadFileText(mods + "/amortsu.vlx"));
  EXPECT_EQ(RunProgram({KV_KVPACK, "extract", out, "nosuch"}, Env(), tmp).code, 1);

  test::WriteFileText(mods + "/junk.vlx", "not a module");
  Result bad = RunProgram({KV_KVPACK, "build", "--launcher", KV_LAUNCHER, "--out", tmp.File("kv2"), mods}, Env(), tmp);
  EXPECT_EQ(bad.code, 1);
  EXPECT_NE(bad.err.find("junk.vlx: shorter than a module header"), std::string::npos) << bad.err;
  EXPECT_FALSE(fs::exists(tmp.File("kv2")));
}

TEST_F(Program, StartsThroughTheLauncher) {
  const std::string exe = Install(Built());
  Result r = RunProgram({exe, "--startup-check"}, Env(), tmp);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("title: Korvell Plus\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("modules run: 35\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("(package)"), std::string::npos) << r.out;
  if (r.out.find("not provided: Makecmc\n") == std::string::npos) {
    EXPECT_NE(r.out.find("window: formcmc\n"), std::string::npos) << r.out;
  }
}

TEST_F(Program, ADamagedOrMissingModuleGivesAClearMessage) {
  struct Case {
    const char* entry;
    bool rename;
    const char* says;
  } cases[] = {{"cmc2f.vlx", false, "The module \"cmc2f.vlx\" in "},
               {"f3.vlx", true, "The module \"f3.vlx\" is missing from "}};
  for (const auto& c : cases) {
    PackageReader pkg;
    ASSERT_TRUE(pkg.Open(KV_PROGRAM));
    Bytes file = Built();
    const PackageEntry* e = pkg.Find(c.entry);
    ASSERT_NE(e, nullptr);
    if (c.rename) {
      // Keep the directory sorted: "f3.vlx" becomes "f3.vlw".
      const auto at = std::search(file.begin() + static_cast<std::ptrdiff_t>(pkg.packageStart()), file.end(),
                                  e->name.begin(), e->name.end());
      *(at + static_cast<std::ptrdiff_t>(e->name.size()) - 1) = 'w';
    } else {
      file[e->offset + 0x50] ^= 0x5A;
    }
    fs::remove_all(tmp.File("inst"));
    const std::string exe = Install(file);
    Result r = RunProgram({exe, "--startup-check"}, Env(), tmp);
    EXPECT_EQ(r.code, 1) << c.entry;
    EXPECT_NE(r.err.find("Korvell Plus cannot start. " + std::string(c.says)), std::string::npos) << r.err;
  }
}

TEST_F(Program, ATruncatedProgramFileIsRefused) {
  Bytes file = Built();
  file.resize(file.size() - 100);
  const std::string exe = Install(file);
  Result r = RunProgram({exe, "--startup-check"}, Env(), tmp);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("kvplus\" is damaged: "), std::string::npos) << r.err;
}

}  // namespace
}  // namespace kv

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "launcher/Launcher.h"
#include "launcher/LauncherIcon.h"

namespace kv::launcher {
namespace {

TEST(CopyBounded, CopiesUpToTheLimitAndAlwaysTerminates) {
  struct Case {
    const char* src;
    std::size_t limit;
    const char* expect;
    std::size_t count;
  } cases[] = {{"VLXRUN30.RTS", 49, "VLXRUN30.RTS", 12},
               {"abcdef", 3, "abc", 3},
               {"abc", 3, "abc", 3},
               {"abc", 0, "", 0},
               {"", 5, "", 0},
               {"ab", 1, "a", 1}};
  for (const auto& c : cases) {
    char buf[64];
    std::memset(buf, 'Z', sizeof buf);
    EXPECT_EQ(CopyBounded(buf, c.src, c.limit), c.count) << c.src << "/" << c.limit;
    EXPECT_STREQ(buf, c.expect) << c.src << "/" << c.limit;
    EXPECT_EQ(buf[c.count + 1], 'Z') << "wrote past the zero";
  }
}

// A file system of executables given by their full paths.
Surroundings Env(std::set<std::string> files, std::string path, std::string self = "/opt/kv/bin/kvplus") {
  Surroundings e;
  e.selfPath = std::move(self);
  e.pathVar = std::move(path);
  e.cwd = "/home/u";
  e.isExecutable = [files = std::move(files)](const std::string& p) { return files.count(p) != 0; };
  return e;
}

TEST(FindRuntime, TheInstalledRuntimeWinsOverOneOnPath) {
  auto env = Env({"/opt/kv/lib/korvell-plus/VLXRUN30.RTS", "/usr/bin/VLXRUN30.RTS"}, "/usr/bin");
  EXPECT_EQ(FindRuntime(env), "/opt/kv/lib/korvell-plus/VLXRUN30.RTS");
}

TEST(FindRuntime, OnlyOnPathGivesItsFullPath) {
  struct Case {
    std::string path;
    std::set<std::string> files;
    std::string expect;
  } cases[] = {
      {"/a:/usr/bin", {"/usr/bin/VLXRUN30.RTS"}, "/usr/bin/VLXRUN30.RTS"},
      {"/a/:/b", {"/a/VLXRUN30.RTS", "/b/VLXRUN30.RTS"}, "/a/VLXRUN30.RTS"},
      {"tools:/x", {"/home/u/tools/VLXRUN30.RTS"}, "/home/u/tools/VLXRUN30.RTS"},
      // An empty entry would mean the current folder: never searched.
      {":/x", {"/home/u/VLXRUN30.RTS"}, ""},
      {"", {"/usr/bin/VLXRUN30.RTS"}, ""},
      {"/usr/bin", {"/usr/bin/vlxrun30.rts"}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FindRuntime(Env(c.files, c.path)), c.expect) << c.path;
}

TEST(FindRuntime, TheLibraryFolderFollowsTheLaunchersPlace) {
  EXPECT_EQ(InstalledRuntimePath("/usr/bin/kvplus"), "/usr/lib/korvell-plus/VLXRUN30.RTS");
  EXPECT_EQ(InstalledRuntimePath("/work/build/bin/kvplus"), "/work/build/lib/korvell-plus/VLXRUN30.RTS");
  EXPECT_EQ(InstalledRuntimePath("/bin/kvplus"), "/lib/korvell-plus/VLXRUN30.RTS");
}

TEST(QualifyIfExists, LongPathsAreNotCut) {
  const std::string dir = "/" + std::string(600, 'd');
  auto env = Env({dir + "/VLXRUN30.RTS"}, dir);
  EXPECT_EQ(QualifyIfExists("VLXRUN30.RTS", env), dir + "/VLXRUN30.RTS");
  EXPECT_EQ(QualifyIfExists(dir + "/VLXRUN30.RTS", env), dir + "/VLXRUN30.RTS");
  EXPECT_EQ(QualifyIfExists(dir + "/missing", env), "");
}

TEST(RuntimeArguments, RuntimeThenLauncherThenTheArgumentsUnchanged) {
  const std::string longArg(5000, 'x');
  const std::vector<std::string> args{"", "two words", longArg, "; rm -rf ~", "--locale"};
  auto argv = RuntimeArguments("/r/VLXRUN30.RTS", "/b/kvplus", args);
  ASSERT_EQ(argv.size(), 7u);
  EXPECT_EQ(argv[0], "/r/VLXRUN30.RTS");
  EXPECT_EQ(argv[1], "/b/kvplus");
  EXPECT_EQ(std::vector<std::string>(argv.begin() + 2, argv.end()), args);
  EXPECT_EQ(RuntimeArguments("/r", "/b", {}).size(), 2u);
}

TEST(WarningDialog, UsesADesktopToolOnlyWithADisplay) {
  auto env = Env({"/usr/bin/kdialog", "/usr/bin/xmessage"}, "/usr/bin");
  EXPECT_TRUE(WarningDialogCommand(kMissingText, kMissingCaption, env).empty());
  env.display = true;
  auto cmd = WarningDialogCommand(kMissingText, kMissingCaption, env);
  EXPECT_EQ(cmd, (std::vector<std::string>{"/usr/bin/kdialog", "--title", "vlq30rts", "--sorry",
                                           "Unable to find VlxRun30.RTS."}));
  auto none = Env({}, "/usr/bin");
  none.display = true;
  EXPECT_TRUE(WarningDialogCommand(kMissingText, kMissingCaption, none).empty());
}

// The icon is a Windows bitmap image: its palette entries are stored blue,
// green, red, zero, so the navy background and the red door keep their colours.
TEST(LauncherIcon, PaletteIsStoredBlueGreenRed) {
  constexpr auto icon = MakeIconImage();
  ASSERT_EQ(icon.size(), 744u);
  auto entry = [&icon](int i) {
    return std::vector<int>{icon[40 + 4 * i], icon[41 + 4 * i], icon[42 + 4 * i], icon[43 + 4 * i]};
  };
  EXPECT_EQ(entry(4), (std::vector<int>{0x80, 0, 0, 0}));      // navy
  EXPECT_EQ(entry(9), (std::vector<int>{0, 0, 0xFF, 0}));      // red
  EXPECT_EQ(entry(11), (std::vector<int>{0, 0xFF, 0xFF, 0}));  // yellow
  EXPECT_EQ(entry(15), (std::vector<int>{0xFF, 0xFF, 0xFF, 0}));
  // The top-left pixel (stored in the last row) is background.
  EXPECT_EQ(icon[104 + 31 * 16] >> 4, 4);
}

}  // namespace
}  // namespace kv::launcher

// A save killed at any moment leaves the whole old file or the whole new one,
// and any temporary it leaves is removed by the next save of that file.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>

#include "core/Codes.h"
#include "platform/AtomicFile.h"
#include "schedule/DataFile.h"
#include "shell/Config.h"
#include "tests/schedule/ScheduleFixture.h"
#include "tests/support/TempDir.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Runs `save` in a child process and kills it after `delay` (a negative
// delay lets it finish); false when the child could not be started.
bool SaveAndKill(const std::function<void()>& save, std::chrono::microseconds delay) {
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    save();
    _exit(0);
  }
  if (delay.count() > 0) usleep(static_cast<useconds_t>(delay.count()));
  if (delay.count() >= 0) kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  return true;
}

struct KillReport {
  int oldKept = 0, newWritten = 0, temporariesLeft = 0;
};

// Kills `save` at points spread over the time a whole save takes. After each
// kill the target must be exactly `oldBytes` or `newBytes`, and every other
// file in its folder a temporary of that target. `restore` puts the old file back.
KillReport KillAtManyPoints(const std::function<void()>& save, const std::function<void()>& restore,
                            const std::string& target, const std::string& oldBytes, const std::string& newBytes) {
  // The longest of a few whole saves, so that a busy machine still lets the
  // last kill points come after the file was replaced.
  std::chrono::microseconds whole{0};
  for (int run = 0; run < 3; ++run) {
    const auto start = Clock::now();
    EXPECT_TRUE(SaveAndKill(save, std::chrono::microseconds(-1)));  // runs to its end
    whole = std::max(whole, std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start));
    EXPECT_EQ(ReadFileText(target), newBytes);
    restore();
  }

  KillReport report;
  constexpr int kPoints = 60;
  const std::string folder = fs::path(target).parent_path().string();
  for (int k = 0; k < kPoints; ++k) {
    const auto delay = whole * k * 2 / (kPoints - 1);  // up to twice a whole save
    EXPECT_TRUE(SaveAndKill(save, delay));
    const std::string now = ReadFileText(target);
    if (now == oldBytes)
      ++report.oldKept;
    else if (now == newBytes)
      ++report.newWritten;
    else
      ADD_FAILURE() << "the target is neither the old nor the new file after a kill at " << delay.count() << " us";
    for (const auto& e : fs::directory_iterator(folder)) {
      const std::string name = e.path().filename().string();
      if (e.path() == fs::path(target)) continue;
      EXPECT_TRUE(IsSaveTemporaryOf(name, target)) << name;
      ++report.temporariesLeft;
    }
    if (now == newBytes) restore();
  }
  // The next save of the file clears whatever a killed one left.
  restore();
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{fs::path(target).filename().string()});
  return report;
}

class SaveKillTest : public ScheduleTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override { UseNamedTemporaryFilesOnly(GetParam()); }
  void TearDown() override { UseNamedTemporaryFilesOnly(false); }
  TempDir dir;
};

TEST_P(SaveKillTest, LargeDataFileIsAlwaysWholeOldOrWholeNew) {
  // The largest schedule the set-up offers: weekly for 50 years.
  Loan loan;
  loan.freq = ToCode(PayFreq::Weekly);
  loan.years = 50;
  loan.method = ToCode(DayCount::ExactActual);
  Build(loan);
  fs::create_directory(dir.File("data"));
  const std::string target = dir.File("data/large.kvp");
  S.sched.FileName1 = target;
  ASSERT_TRUE(SaveProc(session).accepted());
  const std::string oldBytes = ReadFileText(target);
  KvState oldState = S;

  loan.amount = 250000;
  Build(loan);
  S.sched.FileName1 = dir.File("new.kvp");
  ASSERT_TRUE(SaveProc(session).accepted());
  const std::string newBytes = ReadFileText(dir.File("new.kvp"));
  ASSERT_GT(newBytes.size(), 400000u);
  ASSERT_NE(oldBytes, newBytes);
  S.sched.FileName1 = target;

  const KillReport r =
      KillAtManyPoints([&] { SaveProc(session); }, [&] { ASSERT_TRUE(WriteFileAtomically(target, oldBytes, nullptr)); },
                       target, oldBytes, newBytes);
  // Kills landed both before and after the file was replaced.
  EXPECT_GT(r.oldKept, 0);
  EXPECT_GT(r.newWritten, 0);
  RecordProperty("temporaries_left_by_kills", r.temporariesLeft);
}

TEST_P(SaveKillTest, SettingsFileIsAlwaysWholeOldOrWholeNew) {
  fs::create_directory(dir.File("config"));
  P.configFolder = dir.File("config") + "/";
  S.handles.ConfigFile = "kv.cfg";
  const std::string target = ConfigPath(S, P);
  S.handles.ScreenWidth = 1000;
  S.handles.ScreenHeight = 800;
  P.window = {100, 80, 800, 600};
  ASSERT_TRUE(SaveConfig(S, P).accepted());
  const std::string oldBytes = ReadFileText(target);
  P.window = {0, 0, 900, 700};
  S.display.LineStr[4] = std::string(200000, 'x');  // a long splash line makes the save take a while
  ASSERT_TRUE(SaveConfig(S, P).accepted());
  const std::string newBytes = ReadFileText(target);
  ASSERT_TRUE(WriteFileAtomically(target, oldBytes, nullptr));

  KillAtManyPoints([&] { SaveConfig(S, P); }, [&] { ASSERT_TRUE(WriteFileAtomically(target, oldBytes, nullptr)); },
                   target, oldBytes, newBytes);
}

INSTANTIATE_TEST_SUITE_P(Temporaries, SaveKillTest, ::testing::Values(false, true),
                         [](const auto& test_param) { return test_param.param ? "Named" : "Unnamed"; });

}  // namespace
}  // namespace kv::test

/*
 * Tests ExitProc, which decides whether the program ends. It returns true only after calling
 * hooks.quit, and it rewrites kv.cfg only on that path. The ExitTest fixture loads the settings
 * and keeps their bytes, then moves the window so that any rewrite is visible. Its hooks answer
 * questions from P.answers, count quits and record each schedule save.
 */
#include <sys/stat.h>

#include <filesystem>

#include "tests/shell/ShellFixture.h"
#include "tests/support/ShownOutcome.h"

using namespace kv;
using kv::test::ShellTest;

namespace {

// The question asked when the schedule has unsaved changes, compared word for word.
const char* kSaveQuestion =
    "Save the present Amortization Schedule before closing Korvell Plus? Press the Cancel button if you do not want "
    "to quit yet.";

}  // namespace

class ExitTest : public ShellTest {
 protected:
  ExitTest() {
    LoadConfig(S, P);
    // The file as LoadConfig left it; CfgUnchanged compares against this.
    before = kv::test::ReadFileText(CfgPath());
    // A different window placement makes a rewritten kv.cfg visible.
    S.handles.ScreenWidth = 1000;
    S.handles.ScreenHeight = 800;
    P.window = {100, 80, 800, 600};
    hooks.tell = kv::test::Asker(P);
    hooks.quit = [this] { ++quits; };
    // Returns saveWorks, so a test can make the save fail.
    hooks.saveSchedule = [this](const std::string& name) {
      saved.push_back(name);
      return saveWorks;
    };
  }
  bool CfgUnchanged() { return kv::test::ReadFileText(CfgPath()) == before; }

  ShellHooks hooks;
  std::string before;
  int quits = 0;
  bool saveWorks = true;
  std::vector<std::string> saved;
};

// With ExitReminder set, No returns false with no quit and no write; Yes ends the program and
// rewrites the settings.
TEST_F(ExitTest, CloseBoxAsksBeforeEnding) {
  S.handles.ExitReminder = true;
  P.answers = {kAnswerNo};
  EXPECT_FALSE(ExitProc(S, P, hooks));
  ASSERT_EQ(P.messages.size(), 1u);
  EXPECT_EQ(P.messages[0].text, "Exit Korvell Plus?");
  EXPECT_EQ(P.messages[0].caption, "Korvell Plus");
  EXPECT_EQ(P.messages[0].buttons, kButtonsYesNo);
  EXPECT_EQ(P.messages[0].icon, kIconQuestion);
  EXPECT_EQ(quits, 0);
  EXPECT_TRUE(CfgUnchanged());

  P.answers = {kAnswerYes};
  EXPECT_TRUE(ExitProc(S, P, hooks));
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(CfgUnchanged());
}

TEST_F(ExitTest, ExitItemEndsWithoutAQuestion) {
  S.handles.ExitReminder = false;
  EXPECT_TRUE(ExitProc(S, P, hooks));
  EXPECT_TRUE(P.messages.empty());
  EXPECT_EQ(quits, 1);
  // A window at 100,80 on a 1000 by 800 screen is stored as 10 and 10 percent.
  EXPECT_EQ(std::get<Numbers>(FindStored(ReadCfg(), "ScreenPos")->value), (Numbers{0, 10, 10, 800, 600}));
}

TEST_F(ExitTest, CancelWithAnUnsavedScheduleChangesNothing) {
  // SaveWngMode marks unsaved changes; the save question comes whether or not the exit reminder is
  // on, and Cancel keeps everything as it was.
  S.sched.SaveWngMode = true;
  for (bool reminder : {false, true}) {
    S.handles.ExitReminder = reminder;
    P.answers = {kAnswerCancel};
    EXPECT_FALSE(ExitProc(S, P, hooks));
    EXPECT_EQ(P.LastMessage()->text, kSaveQuestion);
    EXPECT_EQ(P.LastMessage()->buttons, kButtonsYesNoCancel);
    EXPECT_EQ(P.LastMessage()->icon, kIconQuestion);
  }
  EXPECT_EQ(quits, 0);
  EXPECT_TRUE(saved.empty());
  EXPECT_TRUE(CfgUnchanged());
}

TEST_F(ExitTest, NoEndsWithoutSaving) {
  S.sched.SaveWngMode = true;
  P.answers = {kAnswerNo};
  EXPECT_TRUE(ExitProc(S, P, hooks));
  EXPECT_TRUE(saved.empty());
  EXPECT_EQ(quits, 1);
}

TEST_F(ExitTest, YesSavesToTheOpenFileThenEnds) {
  S.sched.SaveWngMode = true;
  // A schedule with a file name is saved there directly, without a file dialog.
  S.sched.FileName1 = "/home/u/loan.kvp";
  P.answers = {kAnswerYes};
  EXPECT_TRUE(ExitProc(S, P, hooks));
  EXPECT_EQ(saved, (std::vector<std::string>{"/home/u/loan.kvp"}));
  EXPECT_TRUE(P.dialogs.empty());
  EXPECT_EQ(quits, 1);
}

TEST_F(ExitTest, YesAsksForANameWhenTheScheduleHasNone) {
  S.sched.SaveWngMode = true;
  P.answers = {kAnswerYes};
  // With no file name, the save dialog asks for one; the chosen path becomes FileName1 and is then
  // saved to.
  P.dialogPaths = {"/home/u/new.kvp"};
  EXPECT_TRUE(ExitProc(S, P, hooks));
  ASSERT_EQ(P.dialogs.size(), 1u);
  EXPECT_TRUE(P.dialogs[0].save);
  EXPECT_EQ(P.dialogs[0].caption, "Save Korvell Plus Data File As");
  EXPECT_EQ(P.dialogs[0].defaultExt, "kvp");
  ASSERT_EQ(P.dialogs[0].filters.size(), 1u);
  EXPECT_EQ(P.dialogs[0].filters[0].pattern, "*.kvp");
  EXPECT_EQ(S.sched.FileName1, "/home/u/new.kvp");
  EXPECT_EQ(saved, (std::vector<std::string>{"/home/u/new.kvp"}));
}

// Answering Yes must never lose the schedule: a cancelled dialog or a failed
// save returns to the program instead of ending it.
TEST_F(ExitTest, YesNeverEndsWithoutASavedSchedule) {
  S.sched.SaveWngMode = true;
  P.answers = {kAnswerYes};
  // An empty path from the dialog stands for a cancelled dialog.
  P.dialogPaths = {""};
  EXPECT_FALSE(ExitProc(S, P, hooks));
  EXPECT_TRUE(saved.empty());

  // In the second case the dialog is not needed, but the save itself fails, so ExitProc returns
  // false.
  saveWorks = false;
  S.sched.FileName1 = "/readonly/loan.kvp";
  P.answers = {kAnswerYes};
  EXPECT_FALSE(ExitProc(S, P, hooks));
  EXPECT_EQ(saved.size(), 1u);

  EXPECT_EQ(quits, 0);
  EXPECT_TRUE(CfgUnchanged());
}

// A settings file that cannot be written is told, and the program still ends.
TEST_F(ExitTest, AFailedSettingsWriteIsToldAtExit) {
  std::filesystem::remove(CfgPath());
  // A folder holding the file's name makes the settings write fail; the failure is reported, and
  // quit is still called.
  std::filesystem::create_directories(CfgPath() + "/taken");  // a folder holds the file's name
  EXPECT_TRUE(ExitProc(S, P, hooks));
  ASSERT_EQ(P.messages.size(), 1u);
  // rfind from position 0 returns 0 only when the text begins with this sentence.
  EXPECT_EQ(P.messages[0].text.rfind("The settings could not be saved:\r\n", 0), 0u) << P.messages[0].text;
  EXPECT_EQ(P.messages[0].icon, kIconExclamation);
  EXPECT_EQ(quits, 1);
}

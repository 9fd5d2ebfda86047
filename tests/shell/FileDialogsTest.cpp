#include <gtest/gtest.h>

#include "platform/ScriptedPlatform.h"
#include "shell/DesktopPrograms.h"
#include "shell/FileDialogs.h"

using namespace kv;

TEST(FileDialogs, FilterTextBecomesDescriptionPatternPairs) {
  auto f = ParseFilterText("KV-Plus Files (*.kvp)|*.kvp|All Files (*.*)|*.*");
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].description, "KV-Plus Files (*.kvp)");
  EXPECT_EQ(f[0].pattern, "*.kvp");
  EXPECT_EQ(f[1].pattern, "*.*");
  f = ParseFilterText("*.csv");
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].description, "*.csv");
  EXPECT_EQ(f[0].pattern, "*.csv");
}

TEST(FileDialogs, SaveAsCutsTheExtensionAndAppendsItToABareName) {
  ScriptedPlatform P;
  P.dialogPaths = {"/home/u/loan", "/home/u/loan.txt", ""};
  EXPECT_EQ(my_StdSaveAs(P, "KV-Plus Files (*.kvp)|*.kvp", "Save Korvell Plus Data File As", "kvpx"),
            "/home/u/loan.kvp");
  ASSERT_EQ(P.dialogs.size(), 1u);
  EXPECT_TRUE(P.dialogs[0].save);
  EXPECT_EQ(P.dialogs[0].caption, "Save Korvell Plus Data File As");
  EXPECT_EQ(P.dialogs[0].defaultExt, "kvp");
  EXPECT_EQ(P.dialogs[0].initialPath, "*.kvp");
  EXPECT_EQ(my_StdSaveAs(P, "Text Files (*.TXT)|*.TXT|All Files (*.*)|*.*", "Save as a Text file", "txt"),
            "/home/u/loan.txt");
  // Cancel gives "" and no extension.
  EXPECT_EQ(my_StdSaveAs(P, "Text Files (*.TXT)|*.TXT", "Save as a Text file", "txt"), "");
}

TEST(FileDialogs, OpenReturnsThePathOrNothing) {
  ScriptedPlatform P;
  P.existingFiles["/data/loan.kvp"] = true;
  P.existingFiles["/data/loan"] = false;
  P.dialogPaths = {"/data/loan", "", "/data/other.kvp"};
  EXPECT_EQ(my_StdOpen(P, "KV-Plus Files (*.kvp)|*.kvp|All Files (*.*)|*.*", "Open Korvell Plus Data File", "kvp"),
            "/data/loan.kvp");
  EXPECT_EQ(my_StdOpen(P, "*.kvp", "Open Korvell Plus Data File", "kvp"), "");
  // Without a caption no default extension is handed over.
  EXPECT_EQ(my_StdOpen(P, "*.kvp", "", "kvp"), "/data/other.kvp");
  EXPECT_EQ(P.dialogs.back().defaultExt, "");
}

TEST(DesktopPrograms, StartsTheFirstInstalledProgramWithItsArguments) {
  ScriptedPlatform P;
  P.programsOnPath["abiword"] = "/usr/bin/abiword";
  P.programsOnPath["soffice"] = "/usr/bin/soffice";
  const Outcome<> started = StartAccessory(P, Accessory::Wordpad);
  EXPECT_TRUE(started.accepted());
  EXPECT_TRUE(started.messages.empty());
  ASSERT_EQ(P.started.size(), 1u);
  EXPECT_EQ(P.started[0].program, "/usr/bin/soffice");
  EXPECT_EQ(P.started[0].args, (std::vector<std::string>{"--writer"}));
  EXPECT_TRUE(P.messages.empty());
}

TEST(DesktopPrograms, TellsTheUserWhenNoneIsInstalled) {
  ScriptedPlatform P;
  const Outcome<> wordpad = StartAccessory(P, Accessory::Wordpad);
  EXPECT_EQ(wordpad.kind, OutcomeKind::FileError);
  ASSERT_EQ(wordpad.messages.size(), 1u);
  EXPECT_EQ(wordpad.messages[0].text, "Korvell was unable to find Wordpad in the usual location on your computer.");
  EXPECT_EQ(wordpad.messages[0].caption, "Cannot find Wordpad");
  EXPECT_EQ(wordpad.messages[0].buttons, 0);
  EXPECT_EQ(wordpad.messages[0].icon, 32);
  EXPECT_TRUE(P.messages.empty());  // shown by the window
  const Outcome<> calculator = StartAccessory(P, Accessory::Calculator);
  ASSERT_EQ(calculator.messages.size(), 1u);
  EXPECT_EQ(calculator.messages[0].caption, "Cannot find Calculator");
}

#pragma once
// Start-up, resizing and the exit dialog of the main window.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Outcome.h"
#include "core/Procedures.h"
#include "core/StartupSequence.h"
#include "core/State.h"
#include "platform/Platform.h"

namespace kv {

// What the windows and later parts of the program plug into the shell.
struct ShellHooks {
  // Tells the user what start-up found and asks the exit questions: a
  // message box in the program. Returns the answer.
  AskUser tell;
  // Resize handlers by name; ResizeAll calls them in the order of ResizeOrder().
  std::map<std::string, std::function<void()>> resize;
  // Saves the schedule to the file; true when it was saved.
  std::function<bool(const std::string& fileName)> saveSchedule;
  // Asks for a data file name to save to; "" when cancelled.
  std::function<std::string()> askSaveName;
  // Ends the program.
  std::function<void()> quit;
  // Runs a module by name (RunFiles1 and RunFiles2 of the start-up sequence).
  std::function<void(const std::string& module)> runModule;
  // Opens a data file in the schedule window: one given on the command line
  // once that window exists, or one chosen with the calculator's File, Open;
  // false when it could not be opened.
  std::function<bool(const std::string& fileName)> openDataFile;
};

// Minimum size of the main window in pixels.
constexpr int kMinWindowWidth = 640;
constexpr int kMinWindowHeight = 452;

void InitializeVariables(KvState& S);
void InternationalVariables(KvState& S, Platform& P);
void InitialScreenParams(KvState& S, Platform& P);
void CalculateFontSizeMultiplier(KvState& S, Platform& P);
void KVPSetup(KvState& S, Platform& P);
// Places the main window from ScreenPos, with the minimum size.
void PlaceMainWindow(KvState& S, Platform& P);

void RunFiles1(ShellHooks& hooks);
void RunFiles2(ShellHooks& hooks);

void ResizeAll(KvState& S, Platform& P, ShellHooks& hooks);

// The exit dialog, asked through hooks.tell. Returns true when the program
// ends (settings written), false when the user stays.
bool ExitProc(KvState& S, Platform& P, ShellHooks& hooks);

// Registers the start-up procedures that need no window.
void RegisterShellProcedures(ProcedureRegistry& reg, KvState& S, Platform& P, ShellHooks& hooks);
// Calls every start-up step that has a procedure; returns the steps that had none.
std::vector<std::string> RunStartup(const ProcedureRegistry& reg);

}  // namespace kv

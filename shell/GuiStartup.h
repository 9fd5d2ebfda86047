#pragma once
// The running program: shared state, platform, hooks, procedures and the main
// window, and the start-up sequence that builds the windows.

#include <QObject>
#include <QPointer>
#include <functional>
#include <string>

#include "core/Outcome.h"
#include "core/Procedures.h"
#include "core/State.h"
#include "package/ModuleRunner.h"
#include "platform/Platform.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"

class QMenuBar;

namespace kv {

class MenuSystem;
class HelpWindow;
class SplashWindow;
class CalculatorWindow;
class ScheduleWindow;

struct StartOptions {
  std::string localeName;  // "" for the system's
  std::string configDir;   // "" for the per-user folder
  std::string dataFile;    // a data file to open once the schedule window exists
  // Start-up failures are shown in a message box; off when the caller
  // reports them itself (a start-up check without a user).
  bool reportStartFailure = true;
  // The module run first; the package's header names it.
  std::string mainModule = "kvp32";
};

// Shows a message of the logic as the windows do: its beep, then the message
// box. Returns the answer.
int ShowMessage(Platform& P, const Message& m);
// Shows an outcome's messages in their order.
template <typename Field>
void ShowMessages(Platform& P, const Outcome<Field>& outcome) {
  for (const Message& m : outcome.messages) ShowMessage(P, m);
}
// The logic's questions, asked in message boxes.
AskUser AskInBoxes(Platform& P);

class KvApplication {
 public:
  KvApplication(Platform& platform, MainWindow& mainWindow, StartOptions options = {});
  ~KvApplication();
  KvApplication(const KvApplication&) = delete;
  KvApplication& operator=(const KvApplication&) = delete;

  KvState S;
  Platform& P;
  MainWindow& main;
  ShellHooks hooks;
  ProcedureRegistry procs;
  StartOptions options;
  // Runs the program's modules; by default they are compiled in memory,
  // the program sets the package's modules before Start().
  ModuleRunner modules{procs};

  // Runs the main module `kvp32`, whose statements are the start-up
  // sequence; the main window shows at its end. Returns the procedures the
  // modules called that no part of the program provides. A missing or
  // damaged module stops start-up: Failed() is then true and
  // StartError() says why.
  std::vector<std::string> Start();
  bool Failed() const { return modules.failed(); }
  const std::string& StartError() const { return modules.error(); }

  // Close requested from the window's close box or from an Exit item.
  bool RequestExit(bool fromCloseBox);
  bool Ended() const { return ended_; }

  // The splash window while the program starts.
  QWidget* splash = nullptr;
  // Every menu bar of the main window (built by CreateMenus).
  MenuSystem* menus = nullptr;
  HelpWindow* help = nullptr;
  SplashWindow* about = nullptr;  // the about screen while it is up
  CalculatorWindow* calculator = nullptr;
  ScheduleWindow* schedule = nullptr;  // built hidden at start-up (Makecmc2)
  // Refreshes the schedule window's status text after a Help item.
  std::function<void()> statusBarMessage;
  // Builds and shows the schedule once the setup dialog was accepted; the
  // schedule window installs it.
  std::function<void()> amortSchedSetUp;
  // Runs once the schedule window exists: the parts whose windows its
  // commands open plug into its command table here.
  std::function<void()> scheduleWindowBuilt;

 private:
  void RegisterWindowProcedures();
  bool ended_ = false;
};

}  // namespace kv

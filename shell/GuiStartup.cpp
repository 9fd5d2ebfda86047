#include "shell/GuiStartup.h"

#include <QApplication>
#include <QMenuBar>

#include "platform/qt/QtPlatform.h"
#include "calc/CalculatorWindow.h"
#include "calc/SetupDialogs.h"
#include "shell/ShellWindows.h"

namespace kv {

KvApplication::KvApplication(Platform& platform, MainWindow& mainWindow, StartOptions opts)
    : P(platform), main(mainWindow), options(std::move(opts)) {
  hooks.quit = [this] {
    ended_ = true;
    main.AllowClose();
    main.close();
    QApplication::quit();
  };
  main.onResize = [this] { ResizeAll(S, P, hooks); };
  main.onCloseRequested = [this] { RequestExit(true); };
  RegisterShellProcedures(procs, S, P, hooks);
  RegisterWindowProcedures();
  InstallShellWindows(*this);
}

bool KvApplication::RequestExit(bool fromCloseBox) {
  S.handles.ExitReminder = fromCloseBox ? 1 : 0;
  return ExitProc(S, P, hooks);
}

void KvApplication::RegisterWindowProcedures() {
  // Qt has no separate tool and status bars or built-in menus to hide, and no
  // printer state before a print dialog: those start-up steps have nothing to do.
  for (const char* nothing : {"InitializeToolStatusBars", "PrinterDefaults", "HideVeloxMenus"})
    procs.Register(nothing, [] {});
  procs.Register("DisplaySettings", [this] { P.SetMainWindowState(WindowState::Normal); });
  procs.Register("InstallAppProc", [this] {
    main.show();
  });
}

std::vector<std::string> KvApplication::Start() {
  auto missing = RunStartup(procs);
  ResizeAll(S, P, hooks);
  return missing;
}

void InstallShellWindows(KvApplication& app) {
  InstallShellMenusAndWindows(app);
  InstallCalculatorWindow(app);
  InstallSetupDialogs(app);
}

}  // namespace kv

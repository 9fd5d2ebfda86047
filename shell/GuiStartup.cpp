#include "shell/GuiStartup.h"

#include <QApplication>
#include <QMenuBar>
#include <QStackedWidget>

#include "platform/qt/QtPlatform.h"
#include "platform/qt/ScreenFit.h"
#include "shell/ShellWindows.h"

namespace kv {

int ShowMessage(Platform& P, const Message& m) {
  if (m.beep) P.Beep();
  return P.MessageBox(m.text, m.caption, m.buttons, m.icon);
}

AskUser AskInBoxes(Platform& P) {
  return [&P](const Message& question) { return ShowMessage(P, question); };
}

KvApplication::KvApplication(Platform& platform, MainWindow& mainWindow, StartOptions opts)
    : P(platform), main(mainWindow), options(std::move(opts)) {
  InstallScreenFit();
  hooks.tell = AskInBoxes(P);
  hooks.quit = [this] {
    ended_ = true;
    main.AllowClose();
    main.close();
    QApplication::quit();
  };
  main.onResize = [this] { ResizeAll(S, P, hooks); };
  main.onCloseRequested = [this] { RequestExit(true); };
  modules.SetLoader(BuiltInModuleLoader(), "the program");
  hooks.runModule = [this](const std::string& name) { modules.RunModule(name); };
  RegisterShellProcedures(procs, S, P, hooks);
  RegisterWindowProcedures();
  InstallShellMenusAndWindows(*this);
}

KvApplication::~KvApplication() {
  // The windows inside the main window show S and call back into this
  // object, and the main window may outlive both: they go first.
  main.onResize = nullptr;
  main.onCloseRequested = nullptr;
  main.onHelpKey = nullptr;
  QStackedWidget* stack = main.Stack();
  while (QWidget* w = stack->widget(0)) {
    stack->removeWidget(w);
    delete w;
  }
}

bool KvApplication::RequestExit(bool fromCloseBox) {
  S.handles.ExitReminder = fromCloseBox;
  return ExitProc(S, P, hooks);
}

void KvApplication::RegisterWindowProcedures() {
  // Qt has no separate tool and status bars or built-in menus to hide, and no
  // printer state before a print dialog: those start-up steps have nothing to do.
  for (const char* nothing : {"InitializeToolStatusBars", "PrinterDefaults", "HideVeloxMenus"})
    procs.Register(nothing, [] {});
  procs.Register("DisplaySettings", [this] { P.SetMainWindowState(WindowState::Normal); });
  procs.Register("InstallAppProc", [this] { main.show(); });
}

std::vector<std::string> KvApplication::Start() {
  if (!modules.RunModule(options.mainModule)) {
    P.SetBusy(false);
    if (options.reportStartFailure)
      P.MessageBox("Korvell Plus cannot start. " + modules.error(), "Korvell Plus", kButtonsOk, kIconStop);
    ended_ = true;
    return modules.unprovided();
  }
  if (modules.programEnded()) {
    ended_ = true;
    return modules.unprovided();
  }
  ResizeAll(S, P, hooks);
  if (!options.dataFile.empty() && hooks.openDataFile) hooks.openDataFile(options.dataFile);
  return modules.unprovided();
}

}  // namespace kv

#include "shell/ShellWindows.h"

#include <QApplication>
#include <QPointer>
#include <QStatusBar>

#include "core/ProgramFiles.h"
#include "platform/qt/QtPlatform.h"
#include "shell/DesktopPrograms.h"
#include "shell/FileDialogs.h"
#include "shell/GuiStartup.h"
#include "shell/HelpTopics.h"
#include "shell/HelpWindow.h"
#include "shell/Menus.h"
#include "shell/SplashWindow.h"
#include "shell/TextFileWindow.h"

namespace kv {

namespace {

void OpenTextDocument(KvApplication& app, const std::string& name) {
  const std::string path = FindShippedFile(app.P, "help", name);
  if (path.empty()) {
    app.P.MessageBox("The file " + name + " could not be found. Please reinstall Korvell Plus.", "Cannot find " + name,
                     kButtonsOk, kIconExclamation);
    return;
  }
  // An installed text editor (the Notepad accessory); without one the
  // handler the desktop chose for text files; without that, or when it
  // cannot open the file, the program's own text window.
  if (StartInstalledAccessory(app.P, Accessory::Notepad, {path})) return;
  QPointer<QWidget> parent = &app.main;
  auto own = [parent, path, name] {
    if (parent) ShowTextFile(parent, path, name);
  };
  if (!app.P.OpenWithDesktopHandler(path, own)) own();
}

void ShowBarOf(KvApplication& app, MenuBar bar) {
  if (app.menus) app.menus->ShowBar(bar);
}

}  // namespace

void ShowHelp(KvApplication& app, const std::string& topic) {
  if (!app.help) app.help = new HelpWindow(app.P, &app.main);
  app.help->ShowTopic(topic);
}

void KVHelpMenuProc(KvApplication& app, int id) {
  switch (id) {
    case kItemHelpContents: ShowHelp(app, ""); break;
    case kItemHelpCalcKeys:
    case kItemHelpCalcMenus:
    case kItemHelpSchedKeys:
    case kItemHelpSchedMenus:
    case kItemHelpEditing: ShowHelp(app, HelpTopicOfItem(id)); break;
    case kItemReadmeFile: OpenTextDocument(app, "kvreadme.txt"); break;
    case kItemInfoFile: OpenTextDocument(app, "kvp-info.txt"); break;
    case kItemHomePage: do_shell(app.P, HomePageAddress()); break;
    case kItemAbout: ShowAboutScreen(app); break;
    default: break;
  }
  if (app.statusBarMessage) app.statusBarMessage();
}

void ShowAboutScreen(KvApplication& app) {
  if (app.about) return;  // already up
  QWidget* before = app.main.Current();
  auto* about = new SplashWindow(app.S, app.P, &app.main);
  about->setObjectName("formAbout");
  app.about = about;
  about->AddOkButton([&app, before] {
    SplashWindow* w = app.about;
    app.about = nullptr;
    if (auto bar = BarOfSelectedForm(app.S.handles.SelectedForm)) ShowBarOf(app, *bar);
    if (before) app.main.ShowInside(before);
    if (w) {
      app.main.Stack()->removeWidget(w);
      w->deleteLater();
    }
  });
  ShowBarOf(app, MenuBar::About);
  app.main.ShowInside(about);
}

void InstallShellMenusAndWindows(KvApplication& app) {
  app.menus = new MenuSystem(app.main, app.S);
  MenuSystem* menus = app.menus;
  auto& procs = app.procs;

  procs.Register("SplashScreenMenu", [menus] { menus->ShowSplashBar(); });
  procs.Register("MakeSplash", [&app] {
    app.P.SetBusy(true);
    auto* w = new SplashWindow(app.S, app.P, &app.main);
    app.splash = w;
    app.main.ShowInside(w);
    app.main.show();
    QApplication::processEvents();
  });
  procs.Register("CloseSplashForm", [&app] {
    app.P.SetBusy(false);
    if (app.splash) {
      app.main.Stack()->removeWidget(app.splash);
      app.splash->deleteLater();
      app.splash = nullptr;
    }
  });
  procs.Register("CreateMenus", [menus] { menus->Create(); });
  const std::pair<const char*, MenuBar> bars[] = {{"CalculatorMenus", MenuBar::Calculator},
                                                  {"AmortSchedMenus", MenuBar::Schedule},
                                                  {"ChartAndFactsMenus", MenuBar::ChartAndFacts},
                                                  {"ChartMenus", MenuBar::Chart},
                                                  {"ReportMenus", MenuBar::SummaryReport},
                                                  {"YearEndReportMenus", MenuBar::YearEndReport},
                                                  {"HelpScreenMenus", MenuBar::About}};
  for (const auto& [name, bar] : bars) {
    const MenuBar b = bar;
    procs.Register(name, [menus, b] { menus->ShowBar(b); });
  }
  procs.Register("CheckAmortSheetFontMenuItem", [menus] { menus->CheckAmortSheetFontMenuItem(); });
  procs.Register("CheckAmortSheetColWidthMenuItem", [menus] { menus->CheckAmortSheetColWidthMenuItem(); });
  procs.Register("CheckYearEndSheetFontMenuItem", [menus] { menus->CheckYearEndSheetFontMenuItem(); });
  procs.Register("CheckYearEndSheetColWidthMenuItem", [menus] { menus->CheckYearEndSheetColWidthMenuItem(); });
  // F1 is the shortcut of the Help popup's Contents item, on every bar that shows Help.
  procs.Register("InstallHelpKey", [&app] { app.main.onHelpKey = [&app] { ShowHelp(app, ""); }; });
  procs.Register("AboutProc", [&app] { ShowAboutScreen(app); });
  menus->SetMenuProc("KVHelpMenu", [&app](int id) { KVHelpMenuProc(app, id); });
  // The schedule's Windows Applications submenu behaves as the calculator's.
  menus->SetMenuProc("ScheduleProgramsMenu", [&app](int id) {
    if (id == kItemSchedRunCalculator) ShowMessages(app.P, StartAccessory(app.P, Accessory::Calculator));
    if (id == kItemSchedRunNotepad) ShowMessages(app.P, StartAccessory(app.P, Accessory::Notepad));
    if (id == kItemSchedRunWordpad) ShowMessages(app.P, StartAccessory(app.P, Accessory::Wordpad));
  });
}

}  // namespace kv

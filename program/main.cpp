// Korvell Plus: the program. The launcher (kvplus) starts it with the path of
// the launcher file, which carries the package of modules and pictures, and
// then the launcher's own arguments.

#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>

#include "package/ModuleRunner.h"
#include "package/Package.h"
#include "package/PictureStore.h"
#include "platform/qt/QtPlatform.h"
#include "program/ProgramWindows.h"
#include "shell/GuiStartup.h"
#include "shell/MainWindow.h"

namespace {

const char* kUsage =
    "Usage: kvplus [--locale NAME] [--config-dir DIR] [DATAFILE.kvp]\n"
    "  --locale NAME      regional settings to use (en_US, de_DE, fr_FR, ...);\n"
    "                     default: KVPLUS_LOCALE, else the system's\n"
    "  --config-dir DIR   folder of kv.cfg; default: KVPLUS_CONFIG_DIR, else\n"
    "                     $XDG_CONFIG_HOME/korvell-plus\n";

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

// The launcher passes its own path first: a program file, never a data file.
bool IsProgramFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  char magic[4] = {};
  if (!in.read(magic, sizeof magic)) return false;
  return std::memcmp(magic,
                     "\x7f"
                     "ELF",
                     4) == 0 ||
         std::memcmp(magic, "MZ", 2) == 0;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
  std::string packagePath;
  if (argc > 1 && IsProgramFile(argv[1])) {
    packagePath = argv[1];
    for (int i = 1; i + 1 < argc; ++i) argv[i] = argv[i + 1];
    argv[--argc] = nullptr;
  }
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::cout << kUsage;
      return 0;
    }
  }

  QApplication qapp(argc, argv);  // takes Qt's own options out of the arguments
  QApplication::setApplicationName("Korvell Plus");
  QApplication::setQuitOnLastWindowClosed(false);

  kv::StartOptions opts;
  opts.localeName = EnvOr("KVPLUS_LOCALE", "");
  opts.configDir = EnvOr("KVPLUS_CONFIG_DIR", "");
  // Runs the start-up, reports on standard output and ends: for tests.
  bool startupCheck = false;
  const QStringList args = QApplication::arguments();
  for (int i = 1; i < args.size(); ++i) {
    const std::string a = args[i].toStdString();
    if ((a == "--locale" || a == "--config-dir") && i + 1 < args.size()) {
      (a == "--locale" ? opts.localeName : opts.configDir) = args[++i].toStdString();
    } else if (a == "--startup-check") {
      startupCheck = true;
    } else if (a.rfind("-", 0) == 0) {
      std::cerr << "kvplus: unknown option " << a << "\n" << kUsage;
      return 2;
    } else {
      opts.dataFile = a;
    }
  }
  opts.reportStartFailure = !startupCheck;

  kv::QtPlatform platform(opts.localeName, opts.configDir);
  auto failStart = [&](const std::string& why) {
    std::cerr << "kvplus: Korvell Plus cannot start. " << why << "\n";
    if (!startupCheck)
      static_cast<kv::Platform&>(platform).MessageBox("Korvell Plus cannot start. " + why, "Korvell Plus",
                                                      kv::kButtonsOk, kv::kIconStop);
    return 1;
  };

  auto package = std::make_shared<kv::PackageReader>();
  if (!packagePath.empty()) {
    if (!package->Open(packagePath))
      return failStart("The program file \"" + packagePath + "\" is damaged: " + package->error() + ".");
    kv::Pictures().UsePackage(package);
    opts.mainModule = package->entries()[package->mainIndex()].name;
    platform.SetProgramFolder(FolderOf(packagePath));
  } else {
#ifdef KV_BUILD_PICTURES_DIR
    kv::Pictures().SetFallbackFolder(KV_BUILD_PICTURES_DIR);
#endif
  }

  kv::MainWindow mainWindow;
  platform.SetMainWindow(&mainWindow);
  kv::KvApplication app(platform, mainWindow, opts);
  kv::InstallProgramWindows(app);
  if (!packagePath.empty()) app.modules.SetLoader(kv::PackageModuleLoader(*package), "\"" + packagePath + "\"");
  const auto unprovided = app.Start();
  if (app.Failed()) {
    std::cerr << "kvplus: Korvell Plus cannot start. " << app.StartError() << "\n";
    return 1;
  }
  if (startupCheck) {
    QWidget* current = mainWindow.Current();
    // The title as shown: the platform doubles a "[*]" of a file name for Qt.
    std::cout << "title: " << mainWindow.windowTitle().replace("[*][*]", "[*]").toStdString() << "\n"
              << "window: " << (current ? current->objectName().toStdString() : std::string()) << "\n"
              << "modules run: " << app.modules.modulesRun().size() << "\n"
              << "pictures: " << kv::Pictures().Names().size() << (kv::Pictures().HasPackage() ? " (package)" : "")
              << "\n";
    for (const auto& p : unprovided) std::cout << "not provided: " << p << "\n";
    return 0;
  }
  if (app.Ended()) return 0;
  return qapp.exec();
}

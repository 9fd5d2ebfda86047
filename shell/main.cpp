// Korvell Plus: the program.

#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "platform/qt/QtPlatform.h"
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

}  // namespace

int main(int argc, char** argv) {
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
  const QStringList args = QApplication::arguments();
  for (int i = 1; i < args.size(); ++i) {
    const std::string a = args[i].toStdString();
    if ((a == "--locale" || a == "--config-dir") && i + 1 < args.size()) {
      (a == "--locale" ? opts.localeName : opts.configDir) = args[++i].toStdString();
    } else if (a.rfind("-", 0) == 0) {
      std::cerr << "kvplus: unknown option " << a << "\n" << kUsage;
      return 2;
    } else {
      opts.dataFile = a;
    }
  }

  kv::QtPlatform platform(opts.localeName, opts.configDir);
  kv::MainWindow mainWindow;
  platform.SetMainWindow(&mainWindow);
  kv::KvApplication app(platform, mainWindow, opts);
  app.Start();
  if (app.Ended()) return 0;
  return qapp.exec();
}

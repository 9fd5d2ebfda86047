#include <QApplication>

#include <cstdlib>
#include <memory>

#include "reports/ExportBackendsGui.h"
#include "schedule/cli/CliExport.h"

namespace kv::cli {

bool ExportScheduleFile(KvState& S, Platform& P, const std::string& path, std::string& error) {
  const auto format = FormatOfPath(path);
  if (!format) {
    error = "unknown file type";
    return false;
  }
  // The PDF is the printout, drawn with Qt; no window is ever shown.
  std::unique_ptr<QApplication> app;
  if (*format == ExportFormat::Pdf && !QApplication::instance()) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "kvplus-cli";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QApplication>(argc, argv);
  }
  return WriteScheduleExport(S, P, *format, path, FullExportBackends(S, P), error);
}

}  // namespace kv::cli

// The exports of kvplus-cli-qt: every format, Excel 97 and PDF included.
#include <QApplication>

#include <cstdlib>
#include <memory>
#include <optional>

#include "reports/ExportBackendsGui.h"
#include "reports/ExportTables.h"
#include "schedule/cli/CliExport.h"

namespace kv::cli {

namespace {

// The format of `path`, with the Qt application a PDF printout is drawn in
// (no window is ever shown). None, with the reason, for an unknown type.
std::optional<ExportFormat> PrepareExport(const std::string& path, std::unique_ptr<QApplication>& app,
                                          std::string& error) {
  const auto format = FormatOfPath(path);
  if (!format) {
    error = "unknown file type";
    return std::nullopt;
  }
  if (*format == ExportFormat::Pdf && !QApplication::instance()) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "kvplus-cli";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QApplication>(argc, argv);
  }
  return format;
}

}  // namespace

bool ExportScheduleFile(KvState& S, Platform& P, const std::string& path, std::string& error) {
  std::unique_ptr<QApplication> app;
  const auto format = PrepareExport(path, app, error);
  return format && WriteScheduleExport(S, P, *format, path, FullExportBackends(S, P), error);
}

bool ExportYearEndFile(KvState& S, Platform& P, const std::string& path, std::string& error) {
  std::unique_ptr<QApplication> app;
  const auto format = PrepareExport(path, app, error);
  return format && WriteYearEndExport(S, P, YearEndHeaderOf(S), *format, path,
                                      FullExportBackends(S, P, YearEndPrintHeaderOf(S)), error);
}

}  // namespace kv::cli

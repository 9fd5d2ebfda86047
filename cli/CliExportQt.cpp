// The exports of kvplus-cli-qt: every format, Excel 97 and PDF included.
#include <QApplication>

#include <cstdio>
#include <memory>
#include <optional>

#include "cli/CliExport.h"
#include "reports/ExportBackendsGui.h"
#include "reports/ExportTables.h"

namespace kv::cli {

namespace {

// The command line speaks for itself: the toolkit's notes about its
// surroundings (no XDG_RUNTIME_DIR under cron or ssh, no display, fonts) are
// no concern of the user's, and a writer that fails says so through the
// program. Only the toolkit's critical errors are passed on.
void QuietToolkit(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "kvplus-cli: %s\n", qPrintable(message));
}

// The format of `path`, with the Qt application a PDF printout is drawn in
// (no window is ever shown). None, with the reason, for an unknown type.
std::optional<ExportFormat> PrepareExport(const std::string& path, std::unique_ptr<QApplication>& app,
                                          std::string& error) {
  const auto format = FormatOfPath(path);
  if (!format) {
    error = "unknown file type";
    return std::nullopt;
  }
  qInstallMessageHandler(QuietToolkit);
  if (*format == ExportFormat::Pdf && !QApplication::instance()) {
    // No window is ever shown: whatever display the environment names, the
    // printout is drawn off screen.
    static int argc = 3;
    static char name[] = "kvplus-cli", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    app = std::make_unique<QApplication>(argc, argv);
  }
  return format;
}

}  // namespace

bool ExportScheduleFile(KvState& S, Platform& P, const std::string& path, std::string& error) {
  std::unique_ptr<QApplication> app;
  const auto format = PrepareExport(path, app, error);
  Outcome<> said;
  const bool written = format && WriteScheduleExport(S, P, *format, path, FullExportBackends(S, P), error, &said);
  PrintMessages(P, said);
  return written;
}

bool ExportYearEndFile(KvState& S, Platform& P, const std::string& path, std::string& error) {
  std::unique_ptr<QApplication> app;
  const auto format = PrepareExport(path, app, error);
  Outcome<> said;
  const bool written = format && WriteYearEndExport(S, P, YearEndHeaderOf(S), *format, path,
                                                    FullExportBackends(S, P, YearEndPrintHeaderOf(S)), error, &said);
  PrintMessages(P, said);
  return written;
}

}  // namespace kv::cli

#include "cli/CliExport.h"

#include "reports/ExportTables.h"

namespace kv::cli {

bool IsExportFile(const std::string& path) { return FormatOfPath(path).has_value(); }

bool NeedsQtWriters(const std::string& path) {
  const auto format = FormatOfPath(path);
  return format && (*format == ExportFormat::Xls || *format == ExportFormat::Pdf);
}

bool IsPrintout(const std::string& path) { return FormatOfPath(path) == ExportFormat::Pdf; }

#ifndef KV_CLI_FULL_WRITERS
// Excel 97 and PDF files are written by kvplus-cli-qt, which the run was
// handed to before anything was computed.
namespace {

std::optional<ExportFormat> FormatOrError(const std::string& path, std::string& error) {
  const auto format = FormatOfPath(path);
  if (!format) error = "unknown file type";
  return format;
}

}  // namespace

bool ExportScheduleFile(KvState& S, Platform& P, const std::string& path, std::string& error) {
  const auto format = FormatOrError(path, error);
  return format && WriteScheduleExport(S, P, *format, path, ExportBackends{}, error);
}

bool ExportYearEndFile(KvState& S, Platform& P, const std::string& path, std::string& error) {
  const auto format = FormatOrError(path, error);
  return format && WriteYearEndExport(S, P, YearEndHeaderOf(S), *format, path, ExportBackends{}, error);
}
#endif

}  // namespace kv::cli
